#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "economy/DataRopeSystem.h"

namespace Utility
{
// The reel layout files: "InputReelSave<index>.json" in the data directory, the compact JSON
// of a DataRopeSystem, members in declared order:
//   {"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0,"RotY":37.5}]}]}
// and, from the first reset of the golden spools on, the run it was written in after them:
//   {"InputReelGroups":[...],"Run":1}
// A layout of a run before the one stored is the ring of a run that has ended: it reads as an
// empty ring, so that a reset needs no write of the files.
class SaveSystem
{
public:
    // Rope levels grow by one per merge or new-colour bonus; a saved level beyond this can
    // only come from a damaged or edited file.
    static constexpr int MaxReelLevel = 10000;
    // A level the game can make: 0 to MaxReelLevel. The tuning has no say: a reel whose gain
    // overflows under it is kept and earns the most a gain can (Formulas::MaxAmount).
    static bool IsPossibleReelLevel(long long level);

    static std::string FileName(int levelIndex);

    // Set by the game manager once the start-up sequence has started the game, and cleared
    // with it: until then a layout change is the start-up's own rebuild, not the player's.
    static inline bool IsSaveAllowed = false;

    // Writes the layout, of the run played (its Run set so), while IsSaveAllowed; before that it logs "Save disabled SYSTEM NOT
    // INITIALIZED" and writes nothing. False only when the write failed (a full disk): a
    // layout not written by design (the start-up's own rebuild, a run read only) is no loss.
    static bool SaveInputReels(int levelIndex, const DataRopeSystem& data);
    // The saved layout, or nothing when there is none ("READ ERROR"), the file is empty, or
    // it is not JSON of this shape ("ReadRopeSystemInputReels ERROR"). A reel whose level no
    // game could make (IsPossibleReelLevel) is left out with one error line.
    // A file that is there and gives no layout (it cannot be read, or is not one) is moved
    // aside to "<name>.corrupt-<time>" with one error line, so that the first layout change
    // does not write over it; in a data directory the game may not change it stays as it is.
    // A layout of an earlier run than the one stored reads as an empty one (one info line),
    // its file left for the first layout change to replace.
    static std::optional<DataRopeSystem> ReadRopeSystemInputReels(int levelIndex);

    // The compact JSON text of `data` (RotY in its shortest form that reads back exactly).
    static std::string ToJson(const DataRopeSystem& data);
    // A layout nests five levels deep (document, groups, group, reels, reel); a text that
    // nests deeper is refused before it is parsed.
    static constexpr int MaxNesting = 5;
    // Nothing (after "ReadRopeSystemInputReels ERROR") when `text` is not a layout.
    static std::optional<DataRopeSystem> FromJson(std::string_view text);
};
} // namespace Utility
