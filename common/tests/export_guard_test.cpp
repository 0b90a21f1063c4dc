/*
 * Checks that Guarded returns its callable's result, or the given failure value when the callable
 * throws, whether a standard exception, bad_alloc or a plain int.
 */
#include "common/export_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace tessaroxa {
namespace {

TEST(ExportGuardTest, AnswersTheBodysResultOrItsFailureValueWhateverIsThrown) {
  EXPECT_EQ(Guarded([] { return 7; }, -1), 7);
  EXPECT_EQ(Guarded([]() -> int { throw std::runtime_error("broken"); }, -1), -1);
  EXPECT_EQ(Guarded([]() -> int { throw std::bad_alloc(); }, -1), -1);
  EXPECT_EQ(Guarded([]() -> int { throw 42; }, -1), -1);
}

// Without a failure value a throwing body yields null or false here, and a void body still runs
// exactly once before its throw is swallowed.
TEST(ExportGuardTest, WithoutAFailureValueAnswersZeroAndSwallowsWhatAVoidBodyThrows) {
  EXPECT_EQ(Guarded([]() -> const char* { throw std::logic_error("broken"); }), nullptr);
  EXPECT_FALSE(Guarded([]() -> bool { throw std::bad_alloc(); }));
  int steps = 0;
  Guarded([&] {
    ++steps;
    throw std::runtime_error("broken");
  });
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace tessaroxa
