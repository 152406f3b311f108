#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmor {

// Call first thing in the process. Pictures and sounds of a few megabytes come and go with the scenes (the
// room's animation strip, the radio's tracks): with a fixed threshold every such block gets a mapping of its
// own, handed back to the system when it is freed. glibc otherwise raises its threshold after the first
// such free and puts the next ones in the heap, which keeps their pages once they are freed.
inline void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace velmor
