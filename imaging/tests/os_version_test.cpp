#include "imaging/pixvane.h"

#include <gtest/gtest.h>

TEST(OsVersionTest, MajorVersionMatchesTheRunningSystem) {
  // Every system this program runs on is at least Windows XP (5.x). GetVersion can
  // only under-report (a missing manifest caps it), never report more.
  const int major = GetWin32MajorVersion();
  EXPECT_GE(major, 5);
  EXPECT_GE(major, static_cast<int>(LOBYTE(LOWORD(GetVersion()))));
}

TEST(OsVersionTest, IsReachableByItsUndecoratedExportName) {
  HMODULE pixvane = GetModuleHandleW(L"Pixvane.dll");
  ASSERT_NE(pixvane, nullptr);
  EXPECT_NE(GetProcAddress(pixvane, "GetWin32MajorVersion"), nullptr);
}
