/*
 * Checks the plain-value behaviour of the job settings record and of the library state. It covers
 * which fields of a fresh record are non-zero, that copying a record gives an independent value
 * down to its name array, and the defaults a new library state holds. Whole records are compared
 * with their equality operators.
 */
#include "jobcompiler/job_settings.h"

#include <gtest/gtest.h>

#include "jobcompiler/library_state.h"

namespace tessaroxa::jobcompiler {
namespace {

TEST(JobSettingsTest, LiveValuesStartAtZeroExceptSpeedAndScales) {
  TJobSettings job;
  // These three are the only fields a default record starts non-zero; the comparison below shows
  // every other field starts at zero.
  EXPECT_EQ(job.Speed, 25.4);
  EXPECT_EQ(job.ScaleX, 1.0);
  EXPECT_EQ(job.ScaleY, 1.0);
  // With those three cleared, the record equals one whose every field was written 0.
  job.Speed = job.ScaleX = job.ScaleY = 0;
  TJobSettings zero;
  // Every field is written explicitly, so the expected record does not depend on the defaults
  // being tested.
  zero.Style = zero.SourceKind = zero.EngraveCount = zero.LaserPower = zero.LocateMode = 0;
  zero.Rotate = zero.Gear = zero.Steps = zero.CuttingOrder = 0;
  zero.Speed = zero.CuttingJoinGap = zero.ScaleX = zero.ScaleY = 0;
  zero.Mirror = zero.Grave = zero.Unidirectional = zero.SwapAxis = zero.HandLocate = false;
  zero.CompilerMode = zero.SendAfterCompile = zero.EngraveToFile = zero.OutBoundsLine = false;
  zero.CuttingNearest = zero.SmartSkipBlank = zero.AutoUnlock = zero.SlowMode = false;
  zero.OffsetX = zero.OffsetY = zero.StartX = zero.StartY = zero.EndX = zero.EndY = 0;
  zero.JobName.fill(u'\0');
  EXPECT_EQ(job, zero);
}

TEST(JobSettingsTest, CopiesAreIndependent) {
  TJobSettings live;
  live.JobName[0] = u'A';
  // Assignment copies the JobName array by value, so the later writes to live leave the snapshot's
  // name and its default speed untouched.
  TJobSettings snapshot = live;
  live.JobName[0] = u'B';
  live.Speed = 100;
  EXPECT_EQ(snapshot.JobName[0], u'A');
  EXPECT_EQ(snapshot.Speed, 25.4);
}

TEST(JobSettingsTest, LibraryStateStartsWithTheDefaultDeviceAndNoEngraver) {
  const TLibraryState state;
  EXPECT_EQ(state.SystemDPI, 1000);
  EXPECT_EQ(state.MainboardModel, 1);
  EXPECT_EQ(state.DeviceIndex, kNoDevice);
  EXPECT_EQ(state.ThreadPriority, 0);
  EXPECT_EQ(state.OriginMode, 0);
  EXPECT_EQ(state.BacklashAmend, 0);
  EXPECT_EQ(state.CornerSpeedRatio, 0);
  EXPECT_FALSE(state.AdjustTest || state.AntiDisturb || state.Closing);
  EXPECT_EQ(state.Origin, (TFPoint{0, 0}));
  EXPECT_EQ(state.HeadPosition, (TPoint{0, 0}));
  // The live settings equal a default-constructed record, so the library starts with the same job
  // defaults as TJobSettings itself.
  EXPECT_EQ(state.Live, TJobSettings{});
  EXPECT_TRUE(state.Texts.RetryCaption.empty() && state.Texts.NextJobText.empty());
  EXPECT_TRUE(state.JobText.empty() && state.Picture.Bits.empty());
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
