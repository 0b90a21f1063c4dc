// Loading a library that links the seal model starts no thread; its explicit start makes
// the anti-aliasing manager and its finalisation ends it.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

namespace {

// The snapshot lists threads of every process, so only entries owned by this process are counted;
// -1 means no snapshot could be taken.
int ThreadsOfThisProcess() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  CloseHandle(snapshot);
  return count;
}

TEST(SealModelLibraryTest, LoadingStartsNothingAndFinalizingEndsTheManager) {
  // Take the count before loading, so that any thread started while the library loads shows up as
  // a difference from this baseline.
  const int before = ThreadsOfThisProcess();
  HMODULE library = LoadLibraryW(L"sealmodel_probe_library.dll");
  ASSERT_NE(library, nullptr);
  using Query = BOOL (*)();
  using Stop = void (*)();
  // GetProcAddress returns a generic procedure pointer; casting through void* turns it into the
  // typed function pointer without a direct cast between unrelated function types.
  const auto running = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(library, "ProbeManagerRunning")));
  const auto start = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(library, "ProbeStart")));
  const auto stop = reinterpret_cast<Stop>(reinterpret_cast<void*>(GetProcAddress(library, "ProbeStop")));
  ASSERT_TRUE(running && start && stop);
  EXPECT_FALSE(running());
  EXPECT_EQ(ThreadsOfThisProcess(), before);
  ASSERT_TRUE(start());
  // Starting is expected to add exactly one thread, and stopping must remove it again before the
  // library is freed.
  EXPECT_EQ(ThreadsOfThisProcess(), before + 1);
  stop();
  EXPECT_FALSE(running());
  EXPECT_EQ(ThreadsOfThisProcess(), before);
  FreeLibrary(library);
}

}  // namespace
