// Preloaded into the 32-bit Wine that runs under the user-mode emulator.
//
// Wine's i386 fault handlers tell an access violation, a guard-page hit, a stack
// overflow and a division by zero apart by the trap number the kernel puts into the
// signal context. The emulator leaves a stale value there (usually -1), so every fault
// would be reported as an illegal instruction and guard pages, which grow the thread
// stacks, would never work. This shim wraps the handlers Wine installs for SIGSEGV,
// SIGBUS and SIGFPE and writes the trap number the processor would have given, derived
// from the signal's code, before Wine's handler reads it.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stddef.h>
#include <ucontext.h>

enum {
  kTrapDivide = 0,
  kTrapProtection = 13,
  kTrapPageFault = 14,
  kTrapFloatingPoint = 16,
  kTrapAlignment = 17,
};

typedef void (*InfoHandler)(int, siginfo_t*, void*);
typedef int (*SigactionFn)(int, const struct sigaction*, struct sigaction*);

static volatile InfoHandler wrapped[_NSIG];

static int IsWrapped(int sig) { return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE; }

static int TrapNumber(int sig, const siginfo_t* info) {
  switch (sig) {
    case SIGSEGV:
      return info->si_code == SEGV_MAPERR || info->si_code == SEGV_ACCERR ? kTrapPageFault
                                                                          : kTrapProtection;
    case SIGBUS:
      return info->si_code == BUS_ADRALN ? kTrapAlignment : kTrapProtection;
    default:
      return info->si_code == FPE_INTDIV || info->si_code == FPE_INTOVF ? kTrapDivide
                                                                        : kTrapFloatingPoint;
  }
}

static void SupplyTrapNumber(int sig, siginfo_t* info, void* context) {
  ucontext_t* uc = (ucontext_t*)context;
  uc->uc_mcontext.gregs[REG_TRAPNO] = TrapNumber(sig, info);
  // A page fault's error code says whether the access was a write (bit 1); the emulator
  // keeps it, a general protection fault from the kernel carries none.
  if (sig != SIGSEGV || uc->uc_mcontext.gregs[REG_TRAPNO] != kTrapPageFault)
    uc->uc_mcontext.gregs[REG_ERR] = 0;
  const InfoHandler handler = wrapped[sig];
  if (handler) handler(sig, info, context);
}

static SigactionFn RealSigaction(void) {
  static SigactionFn real;
  if (!real) real = (SigactionFn)dlsym(RTLD_NEXT, "sigaction");
  return real;
}

int sigaction(int sig, const struct sigaction* act, struct sigaction* old) {
  const SigactionFn real = RealSigaction();
  if (!real) return -1;
  if (sig <= 0 || sig >= _NSIG || !IsWrapped(sig)) return real(sig, act, old);
  const InfoHandler before = wrapped[sig];
  int result;
  if (act && (act->sa_flags & SA_SIGINFO) && act->sa_sigaction != SupplyTrapNumber) {
    struct sigaction ours = *act;
    wrapped[sig] = act->sa_sigaction;
    ours.sa_sigaction = SupplyTrapNumber;
    result = real(sig, &ours, old);
    if (result != 0) wrapped[sig] = before;
  } else {
    result = real(sig, act, old);
  }
  // The caller sees its own handler, as without the shim.
  if (result == 0 && old && (old->sa_flags & SA_SIGINFO) && old->sa_sigaction == SupplyTrapNumber)
    old->sa_sigaction = before;
  return result;
}
