#include "engine/base/memory.h"

#include <malloc.h>

void ReturnFreeMemory() { malloc_trim(0); }

void ReturnLargeBlocksAtOnce() {
  // Left to itself, the heap raises this bound to the size of the largest block freed so far, and a level's
  // pages freed on the way home then stay with the process.
  constexpr int kLargeBlockBytes = 256 << 10;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}
