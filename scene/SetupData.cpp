/*
 * Turns set-up text into a SetupData and falls back to the compiled-in copy whenever a file cannot
 * be used. Find chooses a path for Load, Load reads the text for Parse, and Parse builds the
 * object or gives nothing. The helpers report a bad value by throwing, and Parse turns the
 * exception's message into `problem`, which Load puts in its log line. A result is therefore
 * either wholly the file's or wholly the built-in one, never a mix of materials from both.
 */
#include "scene/SetupData.h"

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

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
    // Only whole pairs of digits pass: "#FF8000" has 7 characters and "#FF800080" has 9, while the
    // short form "#F80" has 4 and is refused.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // strtol gives no error for a bad digit, it just stops there ("G0" would read as 0), so the
    // digits are checked before any is converted.
    if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return std::nullopt;
    // Two hex digits give 0 to 255, scaled to 0 to 1: "80" is 128, about 0.502.
    auto channel = [&text](std::size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return Color(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
}

// Throws std::runtime_error with the member's path when the entry is malformed.
SetupData::MaterialEntry ParseMaterial(const json& entry, const std::string& where)
{
    if (!entry.is_object())
        throw std::runtime_error(where + " is not an object");
    SetupData::MaterialEntry material;
    // The description may be absent, but `at` below throws when there is no Color.
    material.Description = entry.value("Description", "");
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
    // Without merge keys the reel's own colour becomes the single key, so a parsed material has at
    // least one.
    if (material.MergeColors.empty())
        material.MergeColors.push_back(material.RopeColor);
    return material;
}

// An absent key gives the fallback and 0 is accepted; a negative number or a value that is not a
// number throws, which makes Parse refuse the whole document.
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
    const auto text = TextFile::Read(path, MaxFileBytes, problem);
    if (!text)
    {
        // Read's exact word "missing" is what keeps an absent file quiet; any other text is logged
        // as an error.
        if (problem != "missing")
            Log::Error("Set-up file " + Log::Quoted(path) + " " + problem + "; using the built-in set-up values");
        return BuiltIn();
    }
    // The move takes the content out of the optional; returning `*data` plainly would copy the
    // strings and the materials.
    if (auto data = Parse(*text, problem))
        return std::move(*data);
    Log::Error("Set-up file " + Log::Quoted(path) + " is malformed: " + problem + "; using the built-in set-up values");
    return BuiltIn();
}

SetupData SetupData::Find(const std::string& executableDirectory)
{
    const std::filesystem::path directory(executableDirectory);
    const std::filesystem::path beside = directory / FileName;
    // Folds the ".." away by text alone, so /usr/games becomes /usr/share/ropeline/setup.json,
    // which also reads better in the log line below.
    const std::filesystem::path shared = (directory / SharedDirectory / FileName).lexically_normal();
    // The first file that exists decides. If the one beside the executable is malformed, Load
    // answers with the built-in values and the shared file is not tried.
    for (const std::filesystem::path& path : {beside, shared})
    {
        // With an error code, a path that cannot be checked counts as absent instead of throwing.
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
    try
    {
        const json document = json::parse(text);
        if (!document.is_object())
            throw std::runtime_error("the file is not a JSON object");
        SetupData data;
        // The two material members are required, so `at` throws without them; the members read
        // with `value` have defaults.
        const json& materials = document.at("RopeReelMaterials");
        if (!materials.is_array() || materials.empty())
            throw std::runtime_error("RopeReelMaterials must be a list of at least one entry");
        // The index goes into the error text, so a bad third entry is reported as
        // "RopeReelMaterials[2] is not an object".
        for (std::size_t i = 0; i < materials.size(); ++i)
            data.RopeReelMaterials.push_back(ParseMaterial(materials[i], "RopeReelMaterials[" + std::to_string(i) + "]"));
        data.SpecialRopeReelMaterial = ParseMaterial(document.at("SpecialRopeReelMaterial"), "SpecialRopeReelMaterial");
        data.FreeAddRopeDisableTimeAfterUse = ParseSeconds(document, "FreeAddRopeDisableTimeAfterUse", 30);
        data.FreeMergeRopesDisableTimeAfterUse = ParseSeconds(document, "FreeMergeRopesDisableTimeAfterUse", 30);
        data.FreeIncomeDisableTimeAfterUse = ParseSeconds(document, "FreeIncomeDisableTimeAfterUse", 30);
        data.IsAddNewColorRopeCanShow = document.value("IsAddNewColorRopeCanShow", true);
        data.AdvertisingAppKey = document.value("AdvertisingAppKey", "");
        // Absent and empty differ: no key leaves the optional unset, while "" is stored as an
        // empty link.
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
        problem = error.what();
        return std::nullopt;
    }
}
