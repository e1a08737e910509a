#include "engine/core/RoutineFramePool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ROPELINE_FRAMES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROPELINE_FRAMES_FROM_HEAP 1
#endif
#endif

#ifndef ROPELINE_FRAMES_FROM_HEAP
namespace
{
// Frames are rounded up to a multiple of Granule; bigger ones than the largest class are
// not kept.
constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 32;

struct FreeFrame
{
    FreeFrame* Next;
};

// The kept frames of each size class, most recently freed first. They are never given back:
// what is kept is at most the most frames of a size that were ever alive at once.
std::array<FreeFrame*, Classes> freeFrames{};

std::size_t ClassOf(std::size_t size)
{
    return (size + Granule - 1) / Granule - 1;
}
} // namespace
#endif

void* RoutineFramePool::Allocate(std::size_t size)
{
#ifndef ROPELINE_FRAMES_FROM_HEAP
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass < Classes)
    {
        if (FreeFrame* frame = freeFrames[sizeClass])
        {
            freeFrames[sizeClass] = frame->Next;
            return frame;
        }
        return ::operator new((sizeClass + 1) * Granule);
    }
#endif
    return ::operator new(size);
}

void RoutineFramePool::Release(void* frame, std::size_t size) noexcept
{
#ifndef ROPELINE_FRAMES_FROM_HEAP
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass < Classes)
    {
        freeFrames[sizeClass] = new (frame) FreeFrame{freeFrames[sizeClass]};
        return;
    }
#else
    (void)size;
#endif
    ::operator delete(frame);
}
