/*
 * Turns the set-up JSON into a SetupData value, from a file on disk or from the text compiled in.
 * Find picks a path, Load reads it, and Parse builds the whole result through the helpers below.
 * The helpers throw on bad data, and Parse turns each exception into a problem text, so a text is
 * taken whole or not at all. Keys nobody reads are no error: they gather in one list that is
 * passed down through the helpers, and Load logs them. When reading or parsing fails, Load gives
 * the built-in values.
 */
#include "scene/SetupData.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "economy/GameConfigManager.h"
#include "engine/core/JsonNesting.h"
#include "engine/platform/Log.h"
#include "engine/platform/TextFile.h"
#include "engine/platform/UrlOpener.h"

namespace
{
using nlohmann::json;

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(const std::string& text)
{
    // The sizes count the '#': 7 is three channels, 9 adds alpha. Checking the size first keeps
    // text[0] and the substr calls below within the string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // strtol alone would not refuse bad digits: it takes signs and leading spaces, so "+F" would
    // read as 15, and it turns "GG" into 0.
    if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return std::nullopt;
    // Two hex digits starting at `at`, scaled from 0..255 to 0..1: in "#FF8000" channel(3) reads
    // "80", which is 128 / 255, about 0.502.
    auto channel = [&text](std::size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return Color(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
}

// Adds to `unknown` each key of `object` that is not among `known`, by its path in the file:
// the reader ignores it, and a misspelt one would otherwise change nothing without a word.
void NoteUnknownKeys(const json& object, std::initializer_list<std::string_view> known, const std::string& where,
                     std::vector<std::string>& unknown)
{
    for (const auto& [key, value] : object.items())
    {
        // An empty `where` means the document itself, so its keys stand without a leading dot;
        // deeper ones read like "Maps[1].RopeReelMaterials[0].Colour".
        if (std::find(known.begin(), known.end(), key) == known.end())
            unknown.push_back(where.empty() ? key : where + "." + key);
    }
}

// Throws std::runtime_error with the member's path when the entry is malformed.
SetupData::MaterialEntry ParseMaterial(const json& entry, const std::string& where, std::vector<std::string>& unknown)
{
    if (!entry.is_object())
        throw std::runtime_error(where + " is not an object");
    NoteUnknownKeys(entry, {"Description", "Color", "MergeColor"}, where, unknown);
    SetupData::MaterialEntry material;
    material.Description = entry.value("Description", "");
    // Color is the one required member: at() throws when it is absent, while Description and
    // MergeColor fall back to empty.
    const std::string colorText = entry.at("Color").get<std::string>();
    const auto color = ParseColor(colorText);
    if (!color)
        throw std::runtime_error(where + ".Color '" + colorText + "' is not a colour #RRGGBB");
    material.RopeColor = *color;
    for (const json& key : entry.value("MergeColor", json::array()))
    {
        const auto mergeColor = ParseColor(key.get<std::string>());
        if (!mergeColor)
            throw std::runtime_error(where + ".MergeColor has '" + key.get<std::string>() +
                                     "', which is not a colour #RRGGBB");
        material.MergeColors.push_back(*mergeColor);
    }
    // Keeps MergeColors from ever being empty in a parsed entry: without keys of its own, the
    // merge gradient is the plain rope colour.
    if (material.MergeColors.empty())
        material.MergeColors.push_back(material.RopeColor);
    return material;
}

std::vector<SetupData::MaterialEntry> ParseMaterials(const json& list, const std::string& where,
                                                     std::vector<std::string>& unknown)
{
    if (!list.is_array() || list.empty())
        throw std::runtime_error(where + " must be a list of at least one entry");
    std::vector<SetupData::MaterialEntry> materials;
    // The index becomes part of the path, so an error in the third entry names
    // "RopeReelMaterials[2]". The first malformed entry throws and ends the whole parse.
    for (std::size_t i = 0; i < list.size(); ++i)
        materials.push_back(ParseMaterial(list[i], where + "[" + std::to_string(i) + "]", unknown));
    return materials;
}

// Map 0's colours are the top-level table; each later map has a table of its own, as long,
// so that a level is a level on every map and only its colour tells the map. A list of
// another length than the game's maps costs one error line: a map it lacks is named "MAP n"
// and drawn in map 0's colours, as every map is in a file without "Maps", and an entry past
// the last map is not read.
std::vector<SetupData::MapEntry> ParseMaps(const json& document, std::size_t levels, std::vector<std::string>& unknown)
{
    // Sized to the game's maps and given default names before the file is looked at, so the result
    // has one entry per map however long "Maps" is.
    std::vector<SetupData::MapEntry> maps(SetupData::MapCount);
    for (std::size_t i = 0; i < maps.size(); ++i)
        maps[i].Name = GameConfigManager::DefaultMapName(static_cast<int>(i));
    if (!document.contains("Maps"))
        return maps;
    const json& list = document.at("Maps");
    if (!list.is_array())
        throw std::runtime_error("Maps must be a list of maps");
    // The smaller of the two sizes bounds both vectors: a short list leaves the later defaults
    // standing, and a long one is never indexed past the last map.
    for (std::size_t i = 0; i < std::min(list.size(), maps.size()); ++i)
    {
        const std::string where = "Maps[" + std::to_string(i) + "]";
        if (!list[i].is_object())
            throw std::runtime_error(where + " is not an object");
        // Map 0 draws with the top-level table: a table of its own here would be ignored.
        NoteUnknownKeys(list[i], i == 0 ? std::initializer_list<std::string_view>{"Name"}
                                        : std::initializer_list<std::string_view>{"Name", "RopeReelMaterials"},
                        where, unknown);
        maps[i].Name = list[i].at("Name").get<std::string>();
        if (maps[i].Name.empty())
            throw std::runtime_error(where + ".Name is empty");
        // Map 0's own table stays empty here, so whoever draws map 0 has to take the top-level
        // RopeReelMaterials.
        if (i == 0)
            continue;
        maps[i].RopeReelMaterials = ParseMaterials(list[i].at("RopeReelMaterials"), where + ".RopeReelMaterials", unknown);
        if (maps[i].RopeReelMaterials.size() != levels)
            throw std::runtime_error(where + ".RopeReelMaterials has " + std::to_string(maps[i].RopeReelMaterials.size()) +
                                     " entries; it needs " + std::to_string(levels) + ", as many as RopeReelMaterials");
    }
    // Said once the entries it has are known to be sound: a malformed list is refused whole.
    if (list.size() < SetupData::MapCount)
    {
        // Starts at the first map the list did not reach, whose names are still the defaults set
        // above; with a list of one entry that is map 1 onwards.
        std::string missing;
        for (std::size_t i = list.size(); i < maps.size(); ++i)
            missing += (missing.empty() ? "" : ", ") + maps[i].Name;
        Log::Error("Set-up Maps lists " + std::to_string(list.size()) + " of the game's " +
                   std::to_string(SetupData::MapCount) +
                   " maps; the others take their default names and map 0's colours: " + missing);
    }
    else if (list.size() > SetupData::MapCount)
        Log::Error("Set-up Maps lists " + std::to_string(list.size()) + " maps; the game has " +
                   std::to_string(SetupData::MapCount) + ", and the others are not read");
    return maps;
}

// The fallback serves only when the key is absent; a value that is not a number throws. Zero is
// accepted, and a fraction is cut off, so 29.9 gives 29.
int ParseSeconds(const json& document, const char* key, int fallback)
{
    const int value = document.value(key, fallback);
    if (value < 0)
        throw std::runtime_error(std::string(key) + " is negative");
    return value;
}
} // namespace

SetupData SetupData::BuiltIn()
{
    std::string problem;
    // The built-in copy is checked by the tests; it always parses.
    return Parse(BuiltInJson, problem).value_or(SetupData{});
}

SetupData SetupData::Load(const std::string& path)
{
    std::string problem;
    // `problem` has two writers: the read here and, once there is text, Parse below. Each message
    // uses the one from the step that failed.
    const auto text = TextFile::Read(path, MaxFileBytes, problem);
    if (!text)
    {
        // Silence hangs on this exact word; any other problem text is logged as an error.
        if (problem != "missing")
            Log::Error("Set-up file " + Log::Quoted(path) + " " + problem + "; using the built-in set-up values");
        return BuiltIn();
    }
    if (auto data = Parse(*text, problem))
    {
        for (const std::string& key : data->UnknownKeys)
            Log::Error("Set-up file " + Log::Quoted(path) + ": the key " + Log::Quoted(key) +
                       " is not one the game reads; ignored");
        // Dereferencing the optional gives an lvalue, so without the move the tables would be
        // copied.
        return std::move(*data);
    }
    Log::Error("Set-up file " + Log::Quoted(path) + " is malformed: " + problem + "; using the built-in set-up values");
    return BuiltIn();
}

SetupData SetupData::Find(const std::string& executableDirectory)
{
    const std::filesystem::path directory(executableDirectory);
    const std::filesystem::path beside = directory / FileName;
    // Normalising works on the text of the path alone: from /usr/games it gives
    // /usr/share/ropeline/setup.json, which also reads better in the log line below.
    const std::filesystem::path shared = (directory / SharedDirectory / FileName).lexically_normal();
    for (const std::filesystem::path& path : {beside, shared})
    {
        // With an error code, exists() returns false instead of throwing, so a place that cannot
        // be examined counts as absent. The first file found decides: if it is malformed, Load
        // gives the built-in values and the shared file is not tried.
        std::error_code error;
        if (std::filesystem::exists(path, error))
            return Load(path.string());
    }
    Log::Info("No set-up file at " + Log::Quoted(beside.string()) + " or " + Log::Quoted(shared.string()) +
              "; using the built-in set-up values");
    return BuiltIn();
}

std::optional<SetupData> SetupData::Parse(std::string_view text, std::string& problem)
{
    if (!JsonNesting::IsWithin(text, MaxNesting))
    {
        problem = "nested deeper than " + std::to_string(MaxNesting) + " levels";
        return std::nullopt;
    }
    // Both the JSON library's exceptions and the helpers' runtime_errors derive from
    // std::exception and end in the one catch below; the half-filled `data` is dropped with them.
    try
    {
        const json document = json::parse(text);
        if (!document.is_object())
            throw std::runtime_error("the file is not a JSON object");
        SetupData data;
        // A key newly read below must be added to this list too, or Load will report it as ignored
        // although it is used.
        NoteUnknownKeys(document,
                        {"RopeReelMaterials", "Maps", "SpecialRopeReelMaterial", "FreeAddRopeDisableTimeAfterUse",
                         "FreeMergeRopesDisableTimeAfterUse", "FreeIncomeDisableTimeAfterUse", "IsAddNewColorRopeCanShow",
                         "AdvertisingAppKey", "RateUsLink"},
                        "", data.UnknownKeys);
        data.RopeReelMaterials = ParseMaterials(document.at("RopeReelMaterials"), "RopeReelMaterials", data.UnknownKeys);
        // Has to follow the line above: the length of the top-level table is the number of levels
        // each later map's table must match.
        data.Maps = ParseMaps(document, data.RopeReelMaterials.size(), data.UnknownKeys);
        data.SpecialRopeReelMaterial =
            ParseMaterial(document.at("SpecialRopeReelMaterial"), "SpecialRopeReelMaterial", data.UnknownKeys);
        // The fallbacks repeat the member defaults in the header, so a changed default has to be
        // changed in both places.
        data.FreeAddRopeDisableTimeAfterUse = ParseSeconds(document, "FreeAddRopeDisableTimeAfterUse", 30);
        data.FreeMergeRopesDisableTimeAfterUse = ParseSeconds(document, "FreeMergeRopesDisableTimeAfterUse", 30);
        data.FreeIncomeDisableTimeAfterUse = ParseSeconds(document, "FreeIncomeDisableTimeAfterUse", 30);
        data.IsAddNewColorRopeCanShow = document.value("IsAddNewColorRopeCanShow", true);
        data.AdvertisingAppKey = document.value("AdvertisingAppKey", "");
        // Absent and empty differ: without the key RateUsLink stays unset, while "" is stored as a
        // set but empty link. Reading it with a default of "" would merge the two.
        if (document.contains("RateUsLink"))
        {
            const std::string link = document.at("RateUsLink").get<std::string>();
            if (!link.empty() && !UrlOpener::IsLink(link))
                throw std::runtime_error("RateUsLink " + Log::Quoted(link) + " is not a link (scheme://...) or empty");
            data.RateUsLink = link;
        }
        return data;
    }
    catch (const std::exception& error)
    {
        // what() belongs to the exception, which ends with this block, so its text is copied into
        // the caller's string.
        problem = error.what();
        return std::nullopt;
    }
}
