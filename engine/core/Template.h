#pragma once

#include <functional>
#include <string>
#include <utility>

class GameObject;

// A template ("prefab"): a named recipe that fills a fresh root object with components and
// children. Only Scene::Instantiate runs it, inside a construction scope, so every component
// of the new hierarchy wakes after the whole hierarchy exists.
class Template
{
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder) : name(std::move(name)), builder(std::move(builder)) {}

    const std::string& Name() const { return name; }
    bool IsSet() const { return static_cast<bool>(builder); }
    void Build(GameObject& root) const
    {
        if (builder)
            builder(root);
    }

private:
    std::string name;
    Builder builder;
};
