#include "engine/render/PngWriter.h"

#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels)
{
    // The picture is made in memory and written here, where every failure is seen: stb's own
    // file writer checks neither its writes nor the closing flush, so a full disk passed.
    std::vector<char> png;
    const auto append = [](void* context, void* data, int size) {
        auto& bytes = *static_cast<std::vector<char>*>(context);
        const auto* begin = static_cast<const char*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4) == 0)
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    file.close();
    return !file.fail();
}
