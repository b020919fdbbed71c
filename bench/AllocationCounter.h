#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made through operator new since the program started. The benchmark program
// replaces the global operator new to count them.
uint64_t AllocationCount();

}  // namespace bench
