#pragma once

// Heap allocations counted per thread, for benchmarks that show how many allocations an operation makes. The
// executable must list common/AllocationCounter.cpp among its sources: it replaces the global operator new
// and delete (every form) of that executable with counting ones over malloc and free.

#include <cstdint>

namespace Corvella::Bench {

// Allocations made by the calling thread so far.
std::uint64_t ThreadAllocationCount() noexcept;

} // namespace Corvella::Bench
