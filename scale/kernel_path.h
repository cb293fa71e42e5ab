#pragma once

namespace scale {

// Which kernels sum the pairs: the wide ones (AVX2 with FMA, four pairs at a
// time) or the portable ones. Each gives the same bytes for any thread count;
// the two differ from each other in the last bits.
enum class KernelPath { Wide, Portable };

bool WideKernelsAvailable();

// Whether the wide path may run its sums in 512-bit registers (AVX-512F):
// the same bits, eight pairs at a time.
bool EightLaneSumsAvailable();

// Wide where the processor has it, unless the environment variable
// AMINOMAP_PORTABLE_SUMS is "1".
KernelPath DefaultKernelPath();

}  // namespace scale
