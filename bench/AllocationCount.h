#pragma once

#include <cstdint>

// Counts the heap allocations of the benchmark process: the program replaces the global
// operator new, so every allocation of the game (and of the libraries it calls through new)
// is counted. Main thread only in what the benchmarks read.
class AllocationCount
{
public:
    // Allocations made since the process started.
    static std::uint64_t Now();
};
