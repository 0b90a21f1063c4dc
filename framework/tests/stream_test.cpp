/*
 * Checks TMemoryStream's position rules. Reads stop short at the end, and a seek before the start
 * or past the 64-bit range fails with -1 and keeps the position. Writing past the end zero-fills
 * the gap, while sizes that cannot be held fail with nothing written. Copying counts from the
 * source's position, and loading takes its whole content.
 */
#include "framework/stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace tessaroxa::framework {
namespace {

TEST(MemoryStreamTest, WriteSeekAndReadBack) {
  TMemoryStream stream;
  EXPECT_EQ(stream.Write("abcdef", 6), 6u);
  EXPECT_EQ(stream.Position(), 6);
  // Seek returns the new position: 6 − 4 = 2.
  EXPECT_EQ(stream.Seek(-4, TSeekOrigin::End), 2);
  char buffer[8] = {};
  EXPECT_EQ(stream.Read(buffer, 8), 4u);  // short read at the end
  EXPECT_STREQ(buffer, "cdef");
  EXPECT_EQ(stream.Read(buffer, 1), 0u);
  EXPECT_FALSE(stream.ReadBuffer(buffer, 1));
}

TEST(MemoryStreamTest, SeekBeforeTheStartFailsAndKeepsThePosition) {
  TMemoryStream stream(std::vector<uint8_t>{1, 2, 3});
  stream.SetPosition(2);
  EXPECT_EQ(stream.Seek(-3, TSeekOrigin::Current), -1);
  EXPECT_EQ(stream.Position(), 2);
  // The maximum plus the size of 3 would overflow, so this seek fails too.
  EXPECT_EQ(stream.Seek(std::numeric_limits<int64_t>::max(), TSeekOrigin::End), -1);
  EXPECT_EQ(stream.Position(), 2);
}

TEST(MemoryStreamTest, WritingPastTheEndFillsTheGapWithZeros) {
  TMemoryStream stream;
  stream.Seek(3, TSeekOrigin::Beginning);
  stream.Write("x", 1);
  EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{0, 0, 0, 'x'}));
}

TEST(MemoryStreamTest, ImpossibleSizesFailCleanly) {
  TMemoryStream stream;
  EXPECT_FALSE(stream.SetSize(-1));
  EXPECT_FALSE(stream.SetSize(std::numeric_limits<int64_t>::max()));
  // A write at half the maximum would need a buffer that large, so Write returns 0 and the size
  // stays 0.
  stream.Seek(std::numeric_limits<int64_t>::max() / 2, TSeekOrigin::Beginning);
  EXPECT_EQ(stream.Write("x", 1), 0u);
  EXPECT_EQ(stream.Size(), 0);
}

TEST(MemoryStreamTest, SetSizeCutsAndClampsThePosition) {
  TMemoryStream stream(std::vector<uint8_t>{1, 2, 3, 4});
  stream.Seek(0, TSeekOrigin::End);
  // Cutting to 2 moves the position from 4 back to the new end.
  EXPECT_TRUE(stream.SetSize(2));
  EXPECT_EQ(stream.Position(), 2);
  EXPECT_EQ(stream.Size(), 2);
}

TEST(MemoryStreamTest, CopyFromTakesACountOrTheWholeSource) {
  TMemoryStream source(std::vector<uint8_t>{1, 2, 3, 4, 5});
  source.SetPosition(1);
  TMemoryStream part;
  EXPECT_EQ(part.CopyFrom(source, 2), 2);
  EXPECT_EQ(part.Bytes(), (std::vector<uint8_t>{2, 3}));
  TMemoryStream whole;
  // A count of 0 copies the whole source from its start, 5 bytes, although its position stood at 3
  // after the copy above.
  EXPECT_EQ(whole.CopyFrom(source, 0), 5);
  EXPECT_EQ(whole.Bytes(), source.Bytes());
  TMemoryStream tooMuch;
  source.SetPosition(4);
  // From position 4 one byte is left, so asking for 10 copies 1.
  EXPECT_EQ(tooMuch.CopyFrom(source, 10), 1);
}

TEST(MemoryStreamTest, LoadAndSaveMoveTheWholeContent) {
  TMemoryStream source(std::vector<uint8_t>{9, 8, 7});
  source.SetPosition(2);
  TMemoryStream copy;
  ASSERT_TRUE(copy.LoadFromStream(source));
  EXPECT_EQ(copy.Bytes(), source.Bytes());
  // LoadFromStream ignores the source's position of 2, and the copy starts at position 0.
  EXPECT_EQ(copy.Position(), 0);
  TMemoryStream target;
  ASSERT_TRUE(copy.SaveToStream(target));
  EXPECT_EQ(target.Bytes(), source.Bytes());
}

}  // namespace
}  // namespace tessaroxa::framework
