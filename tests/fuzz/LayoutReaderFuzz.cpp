// libFuzzer target for the reel layout reader: any bytes in InputReelSave<n>.json must give
// a layout or "no layout", never a crash; a layout read back writes and reads again the same.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "economy/SaveSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::null_sink_mt>()));
        return true;
    }();
    (void)quiet;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto layout = Utility::SaveSystem::FromJson(text);
    if (!layout)
        return 0;
    const auto again = Utility::SaveSystem::FromJson(Utility::SaveSystem::ToJson(*layout));
    if (!again || again->ReelLevels() != layout->ReelLevels())
        std::abort();
    for (const int level : layout->ReelLevels())
    {
        if (!Utility::SaveSystem::IsPossibleReelLevel(level))
            std::abort();
    }
    return 0;
}
