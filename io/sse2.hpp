// Whether the sixteen-bytes-at-a-time paths are built: where the compiler
// targets SSE2 (every x86-64 machine has it), unless the build is the portable
// one, which holds the paths that do without to the same tests. The one place
// that decides it: the reader's runs and the converter's blocks both ask here.
#pragma once

#if !defined(TARNWICK_PORTABLE) && (defined(__SSE2__) || defined(_M_X64))
#include <emmintrin.h>
#define TARNWICK_SSE2 1
#endif
