/*
 * Walks the text once with a depth counter, using no recursion itself, and answers no at the first
 * bracket outside a string that goes past maxDepth.
 */
#include "engine/core/JsonNesting.h"

bool JsonNesting::IsWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // The character after a backslash, a quote included, is part of the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            // With maxDepth 2, "[[1]]" passes and "[[[" fails at its third bracket.
            if (++depth > maxDepth)
                return false;
        }
        else if ((c == ']' || c == '}') && --depth < 0)
        {
            return true;
        }
    }
    return true;
}
