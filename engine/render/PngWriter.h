#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes RGBA pixels (top row first) as a PNG file. False when the file cannot be written
// whole (a full disk included; what was written of it is left).
class PngWriter
{
public:
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels);
};
