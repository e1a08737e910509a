#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/PrefUtility.h"
#include "engine/core/Color.h"

// The set-up values a designer tunes: the rope reel materials table and the values set on
// components in the scene. They live in setup.json beside the executable (the build copies
// assets/setup.json there) or, for an installed game, in the shared data directory
// ../share/ropeline next to the executable's own; the same file is compiled in as the
// built-in default.
class SetupData
{
public:
    struct MaterialEntry
    {
        std::string Description;
        Color RopeColor{1.0f};
        // Keys of the merge gradient, evenly spaced from 0 to 1.
        std::vector<Color> MergeColors;
    };

    // One map: its short name and, for every map after the first, its own materials table,
    // exactly as long as RopeReelMaterials (map 0 draws with RopeReelMaterials itself).
    struct MapEntry
    {
        std::string Name;
        std::vector<MaterialEntry> RopeReelMaterials;
    };

    static constexpr std::string_view FileName = "setup.json";
    // Where an installed game's data lives, from the directory of its executable (/usr/games
    // or /usr/bin to /usr/share/ropeline; the same inside an unpacked package).
    static constexpr std::string_view SharedDirectory = "../share/ropeline";
    static constexpr std::size_t MaxFileBytes = 256 * 1024;
    // The document, its maps list, a map, its materials list, a material, its merge colours;
    // a text that nests deeper is refused before it is parsed.
    static constexpr int MaxNesting = 6;
    // The game's maps; "Maps" lists this many (one of another length costs an error line, and
    // a map it lacks its defaults).
    static constexpr std::size_t MapCount = Utility::PrefUtility::MapCount;

    std::vector<MaterialEntry> RopeReelMaterials;
    MaterialEntry SpecialRopeReelMaterial;
    // Index = map, one per map of the game. A map the file does not list is named "MAP n" and
    // draws with map 0's colours.
    std::vector<MapEntry> Maps;
    int FreeAddRopeDisableTimeAfterUse = 30;
    int FreeMergeRopesDisableTimeAfterUse = 30;
    int FreeIncomeDisableTimeAfterUse = 30;
    // Whether the bonus manager may show the new-colour rope's button.
    bool IsAddNewColorRopeCanShow = true;
    // The ad network's application key (the advertising manager's setting).
    std::string AdvertisingAppKey;
    // Where the rate-us button goes (a link, or empty for nowhere); absent, the build's own
    // default (RateUs::DefaultLink).
    std::optional<std::string> RateUsLink;
    // The keys of the text that the game does not read (a misspelt "Mapz"), each by its path
    // there ("RopeReelMaterials[2].Descripton"): ignored, and named by Load in one error line each.
    std::vector<std::string> UnknownKeys;

    // The compiled-in copy of assets/setup.json.
    static SetupData BuiltIn();
    // Reads the file at `path`. A missing file gives the built-in values quietly; one that
    // cannot be read or is malformed costs one error line naming the file and the problem,
    // and gives the built-in values. Each key the game does not read costs one error line
    // naming the file and the key; the rest of the file serves.
    static SetupData Load(const std::string& path);
    // Loads the set-up file beside the executable in `executableDirectory`, or else the one in
    // its shared data directory. When neither is there, one line names both places and the
    // built-in values serve.
    static SetupData Find(const std::string& executableDirectory);
    // Nothing, with `problem` set, when the text is not valid set-up data.
    static std::optional<SetupData> Parse(std::string_view json, std::string& problem);

private:
    static const std::string_view BuiltInJson;
};
