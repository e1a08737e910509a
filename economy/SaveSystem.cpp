/*
 * Keeps each rope system's reel layout in a JSON file of its own and ties it to the run in which
 * it was written. Saving stamps a copy with the current run, builds the text by hand and passes it
 * to FileSystemHelper. Reading goes the other way through FromJson, which checks the nesting, the
 * shape and the levels, and then compares the file's run with the stored one. PrefUtility's run
 * number is thus what makes an old layout count as empty after a reset.
 */
#include "economy/SaveSystem.h"

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/FileSystemHelper.h"
#include "economy/PrefUtility.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Log.h"

namespace Utility
{
namespace
{
using nlohmann::json;

// The members the reader needs must have the right kind; absent lists are empty.
bool IsListOrAbsent(const json& object, const char* member)
{
    // A member that is present but null is not an array, so it fails the check instead of counting
    // as absent.
    return !object.contains(member) || object[member].is_array();
}

// The list under `member`, or an empty one when it is absent: the one in the document, never
// a copy (which recurses through whatever the list holds).
const json& ListOrEmpty(const json& object, const char* member)
{
    // Static because the function returns a reference, which has to outlive the call.
    static const json empty = json::array();
    const auto found = object.find(member);
    return found != object.end() ? *found : empty;
}
} // namespace

std::string SaveSystem::FileName(int levelIndex)
{
    return "InputReelSave" + std::to_string(levelIndex) + ".json";
}

bool SaveSystem::SaveInputReels(int levelIndex, const DataRopeSystem& data)
{
    const std::string fileName = FileName(levelIndex);
    if (!IsSaveAllowed)
    {
        Log::Info("Save disabled SYSTEM NOT INITIALIZED");
        return true;
    }
    // The run is set on a copy: the caller's data is const, and whatever Run it carries is not
    // what gets written.
    DataRopeSystem ofRun = data;
    ofRun.Run = PrefUtility::GetRun();
    return FileSystemHelper::Save(ToJson(ofRun), fileName);
}

std::optional<DataRopeSystem> SaveSystem::ReadRopeSystemInputReels(int levelIndex)
{
    const std::string fileName = FileName(levelIndex);
    const std::optional<std::string> text = FileSystemHelper::Read(fileName);
    // An empty file holds nothing worth keeping, so it leaves here, before the step that moves a
    // file aside.
    if (text && text->empty())
        return std::nullopt;
    std::optional<DataRopeSystem> data = text ? FromJson(*text) : std::nullopt;
    // A file that gives no layout is kept, not replaced by the first layout change of the run.
    if (!data)
        FileSystemHelper::MoveAside(fileName);
    else if (const int run = PrefUtility::GetRun(); data->Run < run)
    {
        Log::Info(fileName + " holds the ring of run " + std::to_string(data->Run) + ", which a reset ended; run " +
                  std::to_string(run) + " starts with an empty ring");
        // An empty layout, not nullopt, tells the caller that the file was read. A file without a
        // Run counts as run 0, so after the first reset 0 < 1 brings it here.
        return DataRopeSystem{};
    }
    return data;
}

std::string SaveSystem::ToJson(const DataRopeSystem& data)
{
    std::string text = "{\"InputReelGroups\":[";
    for (std::size_t g = 0; g < data.InputReelGroups.size(); ++g)
    {
        const DataInputReelGroup& group = data.InputReelGroups[g];
        text += g == 0 ? "" : ",";
        text += "{\"Index\":" + std::to_string(group.Index) + ",\"InputReels\":[";
        for (std::size_t r = 0; r < group.InputReels.size(); ++r)
        {
            const DataInputReel& reel = group.InputReels[r];
            text += r == 0 ? "" : ",";
            text += "{\"ReelLevel\":" + std::to_string(reel.ReelLevel) + ",\"RotY\":" + NumberText::Shortest(reel.RotY) + "}";
        }
        text += "]}";
    }
    text += "]";
    // Run 0 writes none, so the files of a game that never reset are as they always were.
    if (data.Run != 0)
        text += ",\"Run\":" + std::to_string(data.Run);
    return text + "}";
}

std::optional<DataRopeSystem> SaveSystem::FromJson(std::string_view text)
{
    if (!JsonNesting::IsWithin(text, MaxNesting))
    {
        Log::Error("ReadRopeSystemInputReels ERROR: nested deeper than a layout's " + std::to_string(MaxNesting) +
                   " levels");
        return std::nullopt;
    }
    // With exceptions switched off, bad JSON comes back as a discarded value. The typed reads
    // further down would still throw on a wrong kind, which is why each follows a check of its
    // kind.
    const json document = json::parse(text, nullptr, false);
    bool valid = !document.is_discarded() && document.is_object() && IsListOrAbsent(document, "InputReelGroups");
    DataRopeSystem data;
    if (valid && document.contains("InputReelGroups"))
    {
        for (const json& group : document["InputReelGroups"])
        {
            if (!group.is_object() || !IsListOrAbsent(group, "InputReels"))
            {
                valid = false;
                break;
            }
            DataInputReelGroup record;
            if (group.contains("Index") && group["Index"].is_number_integer())
                record.Index = group["Index"].get<int>();
            for (const json& reel : ListOrEmpty(group, "InputReels"))
            {
                if (!reel.is_object() || !reel.contains("ReelLevel") || !reel["ReelLevel"].is_number_integer())
                {
                    // The break leaves just the loop over the reels; the test of `valid` after it
                    // ends the loop over the groups.
                    valid = false;
                    break;
                }
                // Read in 64 bits so that the range is checked before the value is narrowed:
                // 4294967296 is refused here, where a cast to int first would commonly make it 0.
                const auto level = reel["ReelLevel"].get<long long>();
                if (!IsPossibleReelLevel(level))
                {
                    Log::Error("ReadRopeSystemInputReels: a reel of level " + std::to_string(level) +
                               " cannot exist; it is left out");
                    // An impossible level costs this one reel, while a reel with no integer level
                    // at all makes the whole layout invalid.
                    continue;
                }
                // RotY is not read: the ring seats its reels itself.
                record.InputReels.push_back({static_cast<int>(level), 0.0f});
            }
            if (!valid)
                break;
            data.InputReelGroups.push_back(std::move(record));
        }
    }
    // A bad Run leaves `valid` alone, so the reels survive the parse. The upper bound keeps the
    // narrowing to int exact.
    if (valid && document.contains("Run"))
    {
        if (document["Run"].is_number_integer() && document["Run"].get<long long>() >= 0 &&
            document["Run"].get<long long>() <= std::numeric_limits<int>::max())
            data.Run = document["Run"].get<int>();
        else
            Log::Error("ReadRopeSystemInputReels: a Run that is no count; the layout is taken for run 0's");
    }
    if (!valid)
    {
        Log::Error("ReadRopeSystemInputReels ERROR");
        return std::nullopt;
    }
    return data;
}
bool SaveSystem::IsPossibleReelLevel(long long level)
{
    // Both ends count: 10000 passes and 10001 does not.
    return level >= 0 && level <= MaxReelLevel;
}
} // namespace Utility
