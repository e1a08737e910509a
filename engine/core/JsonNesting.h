#pragma once

#include <string_view>

// How deeply a JSON text nests its lists and objects, found by a scan of the text before it
// is parsed. Every reader of outside JSON refuses a text that nests deeper than its format
// needs: nlohmann::json copies, compares and prints a value by recursion, and a file of a few
// kilobytes of brackets takes that recursion past the end of the stack.
class JsonNesting
{
public:
    // Whether no list or object in `text` lies more than `maxDepth` levels deep (the top-level
    // value is level 1). Brackets inside strings do not count. When the answer is yes, no
    // parse of `text` builds a value deeper than that: the scan reads the text as the parser
    // does up to where the parser would stop, and it stops too at a closing bracket with
    // nothing open, which the parser refuses on the spot.
    static bool IsWithin(std::string_view text, int maxDepth);
};
