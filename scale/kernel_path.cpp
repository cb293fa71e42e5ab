#include "scale/kernel_path.h"

#include <cstdlib>
#include <string_view>

namespace scale {

bool WideKernelsAvailable() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

bool EightLaneSumsAvailable() {
  __builtin_cpu_init();
  return WideKernelsAvailable() && __builtin_cpu_supports("avx512f");
}

KernelPath DefaultKernelPath() {
  const char* setting = std::getenv("AMINOMAP_PORTABLE_SUMS");
  const bool forced = setting != nullptr && std::string_view(setting) == "1";
  return WideKernelsAvailable() && !forced ? KernelPath::Wide : KernelPath::Portable;
}

}  // namespace scale
