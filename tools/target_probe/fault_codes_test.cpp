// Faults reach the exception handlers with the codes and details Windows gives them. A
// crashing test program then reports what happened (an access violation at an address,
// a stack overflow) rather than an illegal instruction, and guard pages work. Under the
// i386 emulator this holds only with the trap-number shim the 32-bit stage preloads
// (deps/wine32/trap_number_shim.c).
#include <windows.h>

#include <gtest/gtest.h>

namespace {

struct FaultSeen {
  DWORD code = 0;
  ULONG_PTR access = 0;   // ExceptionInformation[0] of an access violation: 0 read, 1 write
  ULONG_PTR address = 0;  // ExceptionInformation[1]
};

DWORD faultingThread = 0;
FaultSeen seen;

void ExitFaultingThread() { ExitThread(1); }

// Records the fault of the probe's thread and ends that thread where the fault was.
LONG CALLBACK RecordAndLeave(EXCEPTION_POINTERS* pointers) {
  if (GetCurrentThreadId() != faultingThread) return EXCEPTION_CONTINUE_SEARCH;
  const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
  seen.code = record.ExceptionCode;
  if (record.NumberParameters >= 2) {
    seen.access = record.ExceptionInformation[0];
    seen.address = record.ExceptionInformation[1];
  }
  CONTEXT& context = *pointers->ContextRecord;
#ifdef _WIN64
  context.Rsp = (context.Rsp & ~DWORD64{15}) - 8;  // as after a call
  context.Rip = reinterpret_cast<DWORD64>(&ExitFaultingThread);
#else
  context.Eip = reinterpret_cast<DWORD>(&ExitFaultingThread);
#endif
  return EXCEPTION_CONTINUE_EXECUTION;
}

volatile int zero = 0;
int* volatile lowAddress = reinterpret_cast<int*>(16);

DWORD WINAPI WriteLowAddress(void*) {
  *lowAddress = 1;
  return 0;
}

DWORD WINAPI ReadLowAddress(void*) { return static_cast<DWORD>(*lowAddress); }

DWORD WINAPI DivideByZero(void*) { return static_cast<DWORD>(100 / zero); }

int Descend(int depth) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  return depth > 0 ? Descend(depth - 1) + frame[0] : frame[0];
}

DWORD WINAPI OverflowStack(void*) { return static_cast<DWORD>(Descend(1 << 30)); }

char* volatile guardPage = nullptr;

DWORD WINAPI TouchGuardPage(void*) {
  guardPage[0] = 1;
  return 0;
}

FaultSeen RunOnProbeThread(LPTHREAD_START_ROUTINE body, DWORD* exitCode) {
  seen = FaultSeen{};
  void* handler = AddVectoredExceptionHandler(1, RecordAndLeave);
  HANDLE thread =
      CreateThread(nullptr, 256 * 1024, body, nullptr,
                   CREATE_SUSPENDED | STACK_SIZE_PARAM_IS_A_RESERVATION, &faultingThread);
  if (thread) {
    ResumeThread(thread);
    WaitForSingleObject(thread, 30000);
    GetExitCodeThread(thread, exitCode);
    CloseHandle(thread);
  }
  RemoveVectoredExceptionHandler(handler);
  return seen;
}

struct FaultCase {
  const char* name;
  LPTHREAD_START_ROUTINE body;
  DWORD code;
  ULONG_PTR access;
  ULONG_PTR address;
};

TEST(FaultCodesTest, FaultsReachHandlersWithTheirWindowsCodes) {
  guardPage = static_cast<char*>(
      VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE | PAGE_GUARD));
  ASSERT_NE(guardPage, nullptr);
  const FaultCase cases[] = {
      {"write to a low address", WriteLowAddress, EXCEPTION_ACCESS_VIOLATION, 1, 16},
      {"read of a low address", ReadLowAddress, EXCEPTION_ACCESS_VIOLATION, 0, 16},
      {"integer division by zero", DivideByZero, EXCEPTION_INT_DIVIDE_BY_ZERO, 0, 0},
      {"endless recursion", OverflowStack, EXCEPTION_STACK_OVERFLOW, 0, 0},
      {"first touch of a guard page", TouchGuardPage, STATUS_GUARD_PAGE_VIOLATION, 0, 0},
  };
  for (const FaultCase& fault : cases) {
    SCOPED_TRACE(fault.name);
    DWORD exitCode = STILL_ACTIVE;
    const FaultSeen result = RunOnProbeThread(fault.body, &exitCode);
    EXPECT_EQ(exitCode, 1u) << "the thread did not end at its fault";
    EXPECT_EQ(result.code, fault.code) << std::hex << result.code;
    if (fault.code == EXCEPTION_ACCESS_VIOLATION) {
      EXPECT_EQ(result.access, fault.access);
      EXPECT_EQ(result.address, fault.address);
    }
  }
  // The touch took the guard away: the page is an ordinary one now.
  DWORD exitCode = STILL_ACTIVE;
  EXPECT_EQ(RunOnProbeThread(TouchGuardPage, &exitCode).code, 0u);
  EXPECT_EQ(exitCode, 0u);
  VirtualFree(guardPage, 0, MEM_RELEASE);
}

}  // namespace
