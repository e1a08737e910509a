#pragma once

#include <vector>

#include "engine/platform/IDataFiles.h"
#include "support/StoreWrite.h"

// Data files that hand everything to others and note each change that succeeded (a write, an
// append, a move) in a shared list, in order; a refused one changes nothing, so it is not noted.
// A write, append or rename that the fault names fails as on a full disk: nothing changes.
class RecordingDataFiles : public IDataFiles
{
public:
    RecordingDataFiles(IDataFiles& inner, std::vector<StoreWrite>& writes, const StoreFault& fault)
        : inner(inner), writes(writes), fault(fault)
    {
    }

    std::string PathOf(std::string_view fileName) const override { return inner.PathOf(fileName); }
    std::optional<std::string> Read(std::string_view fileName, std::size_t maxBytes) override
    {
        return inner.Read(fileName, maxBytes);
    }
    bool IsReadOnly() const override { return inner.IsReadOnly(); }
    bool Exists(std::string_view fileName) const override { return inner.Exists(fileName); }
    bool Write(std::string_view fileName, std::string_view text) override
    {
        return !Fails(fileName, text, StoreWrite::eKind::SET) &&
               Note(inner.Write(fileName, text), fileName, text, StoreWrite::eKind::SET);
    }
    bool Append(std::string_view fileName, std::string_view text) override
    {
        return !Fails(fileName, text, StoreWrite::eKind::APPEND) &&
               Note(inner.Append(fileName, text), fileName, text, StoreWrite::eKind::APPEND);
    }
    std::optional<std::string> MoveAside(std::string_view fileName) override
    {
        std::optional<std::string> aside = inner.MoveAside(fileName);
        if (aside)
            Note(true, fileName, *aside, StoreWrite::eKind::RENAME);
        return aside;
    }
    bool RenameIfAtLeast(std::string_view fileName, std::string_view newName, std::size_t bytes) override
    {
        return !Fails(fileName, newName, StoreWrite::eKind::RENAME) &&
               Note(inner.RenameIfAtLeast(fileName, newName, bytes), fileName, newName,
                    StoreWrite::eKind::RENAME);
    }

private:
    // Only a change the directory would allow can fail for want of room.
    bool Fails(std::string_view fileName, std::string_view value, StoreWrite::eKind kind) const
    {
        return fault && !inner.IsReadOnly() && fault({std::string(fileName), std::string(value), kind});
    }

    bool Note(bool done, std::string_view fileName, std::string_view value, StoreWrite::eKind kind)
    {
        if (done)
            writes.push_back({std::string(fileName), std::string(value), kind});
        return done;
    }

    IDataFiles& inner;
    std::vector<StoreWrite>& writes;
    const StoreFault& fault;
};
