#pragma once

#include <span>
#include <string_view>
#include <variant>

// The key-value preference store: integer and real values under string keys, a default on
// read; a real is a double, kept in all its 8 bytes. A key holds one kind of value; reading
// it as the other kind returns the default.
// Every write is committed at once. A write returns whether its value is kept as this store
// keeps values: committed, or, in a store that keeps nothing beyond the run (in memory, or
// opened only for reading), held for the run. False when it could not be written (a full
// disk): the store holds the value for the run all the same, its file keeps the value it had,
// and the next write of the key that succeeds stores the whole of its new value.
class IPrefsStore
{
public:
    virtual ~IPrefsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual double GetDouble(std::string_view key, double defaultValue) = 0;
    virtual bool SetDouble(std::string_view key, double value) = 0;
    // One value of a write of several keys: an integer or a real under its key.
    struct Entry
    {
        std::string_view Key;
        std::variant<int, double> Value;
    };
    // Writes every entry in one commit: a crash at any moment leaves the file with all of
    // them or with none. Returns what a single write returns; false when the commit could not
    // be made, the file then keeping every value it had (the store holds the new ones for the
    // run all the same, as it holds a failed single write).
    virtual bool SetAll(std::span<const Entry> entries) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    // Folds the write-ahead log into the main file (at quit and when the app goes to the
    // background). No effect on a store without one.
    virtual void Checkpoint() = 0;
};
