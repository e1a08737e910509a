/*
 * Lets a test read back the order in which components had their hooks called: every instance
 * appends to one list owned by the caller, so the calls of several objects stand in it as they
 * happened.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// Records its hooks, prefixed with its name, into a shared list: "A.Awake", "A.Update".
class Recorder : public Component
{
public:
    Recorder(std::string name, std::vector<std::string>& calls) : name(std::move(name)), calls(calls) {}

    void Record(const std::string& what) { calls.push_back(name + "." + what); }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    std::string name;
    // Must outlive the recorder, since OnDestroy still writes to it.
    std::vector<std::string>& calls;
};
