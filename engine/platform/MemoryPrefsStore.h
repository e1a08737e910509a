#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/platform/IPrefsStore.h"

// The preference store kept in memory: the test backend, and the fallback when the data
// directory cannot hold the database. Forgets everything when destroyed.
class MemoryPrefsStore : public IPrefsStore
{
public:
    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override;
    void Checkpoint() override {}

private:
    std::map<std::string, std::variant<int, float>, std::less<>> values;
};
