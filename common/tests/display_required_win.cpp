// Linked into every window-test program: without a display (Wine with no X server) the
// platform makes no windows, and each test would go on to fail in ways that hide why,
// some with an access violation. The program stops before its first test instead, with
// one line that says so.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace tessaroxa::test_support {
namespace {

// Whether the platform makes a top-level window: a hidden one, made and destroyed.
bool WindowsCanBeMade() {
  const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
  if (probe == nullptr) return false;
  DestroyWindow(probe);
  return true;
}

class DisplayRequired : public testing::Environment {
 public:
  // A failure here would still run every test, each skipped with a line of its own.
  void SetUp() override {
    if (WindowsCanBeMade()) return;
    std::fputs("no display: window tests need one (Xvfb)\n", stderr);
    std::fflush(stdout);
    std::exit(EXIT_FAILURE);
  }
};

[[maybe_unused]] testing::Environment* const display_required =
    testing::AddGlobalTestEnvironment(new DisplayRequired);

}  // namespace
}  // namespace tessaroxa::test_support
