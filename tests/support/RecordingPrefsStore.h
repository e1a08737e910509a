#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/IPrefsStore.h"
#include "support/StoreWrite.h"

// A preference store that hands everything to another and notes each write in a shared list,
// in order: the fixture that shows what a purchase stores when. A write that the fault names
// fails as the preference database's does on a full disk: the other store, standing for the
// values held in memory, takes it, and it is not noted, as it never reached the file.
class RecordingPrefsStore : public IPrefsStore
{
public:
    RecordingPrefsStore(IPrefsStore& inner, std::vector<StoreWrite>& writes, const StoreFault& fault)
        : inner(inner), writes(writes), fault(fault)
    {
    }

    int GetInt(std::string_view key, int defaultValue) override { return inner.GetInt(key, defaultValue); }
    bool SetInt(std::string_view key, int value) override
    {
        return Note({std::string(key), value}, inner.SetInt(key, value));
    }
    double GetDouble(std::string_view key, double defaultValue) override
    {
        return inner.GetDouble(key, defaultValue);
    }
    bool SetDouble(std::string_view key, double value) override
    {
        return Note({std::string(key), value}, inner.SetDouble(key, value));
    }
    // Noted as one write, which a crash leaves whole or not at all.
    bool SetAll(std::span<const Entry> entries) override
    {
        StoreWrite commit{"", 0, StoreWrite::eKind::COMMIT, {}};
        for (const Entry& entry : entries)
        {
            commit.Name += (commit.Name.empty() ? "" : "+") + std::string(entry.Key);
            if (const int* whole = std::get_if<int>(&entry.Value))
                commit.Parts.push_back({std::string(entry.Key), *whole});
            else
                commit.Parts.push_back({std::string(entry.Key), std::get<double>(entry.Value)});
        }
        return Note(std::move(commit), inner.SetAll(entries));
    }
    bool HasKey(std::string_view key) override { return inner.HasKey(key); }
    void Checkpoint() override { inner.Checkpoint(); }

private:
    bool Note(StoreWrite write, bool kept)
    {
        if (fault && fault(write))
            return false;
        writes.push_back(std::move(write));
        return kept;
    }

    IPrefsStore& inner;
    std::vector<StoreWrite>& writes;
    const StoreFault& fault;
};
