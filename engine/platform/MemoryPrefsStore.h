#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/IPrefsStore.h"

// The preference store kept in memory: the test backend, the fallback when the data
// directory cannot hold the database, and the SQLite store's copy of its file. Forgets
// everything when destroyed.
class MemoryPrefsStore : public IPrefsStore
{
public:
    int GetInt(std::string_view key, int defaultValue) override;
    bool SetInt(std::string_view key, int value) override;
    double GetDouble(std::string_view key, double defaultValue) override;
    bool SetDouble(std::string_view key, double value) override;
    bool SetAll(std::span<const Entry> entries) override;
    bool HasKey(std::string_view key) override;
    void Checkpoint() override {}

private:
    // Orders keys by length first: a lookup then compares characters only with keys of its
    // own length, and the game reads its levels several times a physics step.
    struct ShorterFirst
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const
        {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        }
    };

    void Store(std::string_view key, std::variant<int, double> value);

    std::map<std::string, std::variant<int, double>, ShorterFirst> values;
};
