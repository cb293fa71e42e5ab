#include "system_call_faults.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace fault_test {

namespace {

#if defined(__x86_64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArchitecture = 0;
#endif

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the filter reads the low half of a 64-bit argument first");

constexpr unsigned kNumber = offsetof(struct seccomp_data, nr);
constexpr unsigned kArchitectureField = offsetof(struct seccomp_data, arch);
constexpr unsigned kOpenatFlags = offsetof(struct seccomp_data, args[2]);
// O_TMPFILE holds O_DIRECTORY too: the bit of its own is what tells it.
constexpr unsigned kUnnamedBit = O_TMPFILE & ~O_DIRECTORY;

constexpr sock_filter Load(unsigned offset) { return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset); }
constexpr sock_filter Return(unsigned action) { return BPF_STMT(BPF_RET | BPF_K, action); }
// Goes on with the next statement when the loaded word equals value, else
// skips skip statements.
constexpr sock_filter IfEqual(unsigned value, unsigned char skip) {
  return BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, skip);
}
constexpr sock_filter IfAnyBit(unsigned bits, unsigned char skip) {
  return BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, bits, 0, skip);
}

}  // namespace

bool SystemCallFaultsAvailable() { return kArchitecture != 0; }

bool InstallSystemCallFaults(const SystemCallFaults& faults) {
  if (!SystemCallFaultsAvailable()) return false;
  constexpr unsigned kAllow = SECCOMP_RET_ALLOW;
  const unsigned flush = faults.killAtFlush ? SECCOMP_RET_KILL_PROCESS : kAllow;
  const unsigned unnamed =
      faults.noUnnamedFiles ? SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA) : kAllow;
  // A call of another architecture's table is left alone: it jumps to the
  // last statement.
  sock_filter program[] = {
      Load(kArchitectureField),
      IfEqual(kArchitecture, 7),
      Load(kNumber),
      IfEqual(__NR_fsync, 1),
      Return(flush),
      IfEqual(__NR_openat, 3),
      Load(kOpenatFlags),
      IfAnyBit(kUnnamedBit, 1),
      Return(unnamed),
      Return(kAllow),
  };
  const sock_fprog filter = {static_cast<unsigned short>(sizeof program / sizeof program[0]),
                             program};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

}  // namespace fault_test
