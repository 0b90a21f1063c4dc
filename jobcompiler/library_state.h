// The library-wide values of the job compiler besides the live job record. The host
// window lives in the library's status sink; the job queue and the command slots come
// with the sender that serves them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "jobcompiler/job_picture.h"
#include "jobcompiler/job_settings.h"
#include "jobcompiler/points.h"

namespace tessaroxa::jobcompiler {

inline constexpr std::int32_t kNoDevice = -1;

// The texts of the library's own boxes, set by the host in one call.
struct DialogTexts {
  std::u16string RetryCaption;
  std::u16string RetryText;
  std::u16string NextJobCaption;
  std::u16string NextJobText;
};

struct TLibraryState {
  TJobSettings Live;  // filled by the host; its StartX, StartY are the target position
  std::int32_t ThreadPriority = 0;  // 0-5, of the compile and job-send threads
  std::int32_t OriginMode = 0;      // OrgPosition * 2 + VertLaserHead
  std::int32_t SystemDPI = 1000;
  std::int32_t BacklashAmend = 0;  // steps
  bool AdjustTest = false;
  bool AntiDisturb = false;
  bool Closing = false;
  std::int32_t CornerSpeedRatio = 0;  // thousandths of a percent; 0 = automatic
  std::int32_t MainboardModel = 1;
  DialogTexts Texts;
  TFPoint Origin;       // mm
  TPoint HeadPosition;  // steps
  JobPicture Picture;   // its width and height are also set for plotter-file jobs
  std::u16string HpglFileName;
  std::u16string EgvOutputFileName;
  std::string JobText;  // the job being compiled
  std::int32_t DeviceIndex = kNoDevice;
};

}  // namespace tessaroxa::jobcompiler
