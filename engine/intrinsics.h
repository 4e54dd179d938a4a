// The processor's intrinsics. GCC 12 reports the AVX-512 intrinsics' deliberately undefined registers as
// maybe uninitialised inside the header once they are inlined into our code (a false positive of that
// release): the header is read with that warning off, our code keeps it.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#else
#include <immintrin.h>
#endif
