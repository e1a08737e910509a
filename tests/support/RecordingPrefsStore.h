#pragma once

#include <vector>

#include "engine/platform/IPrefsStore.h"
#include "support/StoreWrite.h"

// A preference store that hands everything to another and notes each write in a shared list,
// in order: the fixture that shows what a purchase stores when.
class RecordingPrefsStore : public IPrefsStore
{
public:
    RecordingPrefsStore(IPrefsStore& inner, std::vector<StoreWrite>& writes) : inner(inner), writes(writes) {}

    int GetInt(std::string_view key, int defaultValue) override { return inner.GetInt(key, defaultValue); }
    void SetInt(std::string_view key, int value) override
    {
        inner.SetInt(key, value);
        writes.push_back({std::string(key), value});
    }
    float GetFloat(std::string_view key, float defaultValue) override
    {
        return inner.GetFloat(key, defaultValue);
    }
    void SetFloat(std::string_view key, float value) override
    {
        inner.SetFloat(key, value);
        writes.push_back({std::string(key), value});
    }
    bool HasKey(std::string_view key) override { return inner.HasKey(key); }
    void Checkpoint() override { inner.Checkpoint(); }

private:
    IPrefsStore& inner;
    std::vector<StoreWrite>& writes;
};
