#include "session/HeapPolicy.h"

#include <cstdlib> // defines __GLIBC__ where it is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace session {

void FitHeapTo(std::uint64_t pixels)
{
#if defined(__GLIBC__)
    static bool fitted = false;
    if (pixels >= kLargePicturePixels && !fitted)
        fitted = mallopt(M_MMAP_THRESHOLD, 4 << 20) == 1;
#else
    (void)pixels;
#endif
}

} // namespace session
