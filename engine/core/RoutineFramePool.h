#pragma once

#include <cstddef>

// Where routine frames live. Freed frames are kept by size and handed out again, so a routine
// that awaits another (a pulse that awaits its scale animations, a breathing button's endless
// grow and shrink) makes no heap allocation once the game has run a moment. Main thread only,
// like the routines themselves. Under AddressSanitizer every frame comes from the heap, so a
// frame used after its end is still caught.
class RoutineFramePool
{
public:
    static void* Allocate(std::size_t size);
    // `size` is the one the frame was allocated with.
    static void Release(void* frame, std::size_t size) noexcept;
};
