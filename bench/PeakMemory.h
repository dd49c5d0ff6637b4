#pragma once

#include <cstdint>

// Heap use of the benchmark executable that links PeakMemory.cpp, which
// counts every allocation through operator new: the peak of the bytes
// allocated at once since the last reset, above what was live then.
namespace bench {

void ResetPeakHeap();
std::int64_t PeakHeapBytes();

} // namespace bench
