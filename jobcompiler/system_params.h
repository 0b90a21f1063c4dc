// The codes of the library's two control exports: SetSystemParams takes a TSystemParam
// and a pointer-sized value (an integer, a flag, a handle or an address), GetSystemParams
// a TSystemQuery. ControlSurface is how the library's hosts (the main window, the
// plug-in) hold the two: the exports in the product, a recording fake in the tests.
#pragma once

#include <cstdint>

namespace tessaroxa::jobcompiler {

enum TSystemParam : std::int32_t {
  spHostWindow = 1,
  spTaskPriority = 2,
  spOriginMode = 3,
  spSystemDPI = 4,
  spBacklashAmend = 5,
  spStyle = 6,
  spRotate = 7,
  spSpeed = 8,
  spSteps = 9,
  spMirror = 10,
  spGrave = 11,
  spHandLocate = 12,
  spUnidirectional = 13,
  spSwapAxis = 14,
  spAdjustTest = 15,
  spStartNextJob = 16,
  spPauseResume = 17,
  spStop = 18,
  spMoveToOrigin = 19,
  spJobOffset = 20,
  spEngraveCount = 21,
  spLaserPower = 22,
  spDialogTexts = 23,
  spJobBitmap = 24,
  spBandsDone = 25,
  spHPGLFile = 26,
  spHPGLSize = 27,
  spRunEgvFile = 28,
  spEgvOutputFile = 29,
  spBandBuffer = 30,
  spMainboardModel = 31,
  spRunInTest = 32,
  spHome = 33,
  spReturnToOrigin = 34,
  spUnlockMotors = 35,
  spCompilerMode = 36,
  spSendAfterCompile = 37,
  spClearJobs = 38,
  spJobName = 39,
  spLocateMode = 40,
  spOutBoundsLine = 41,
  spCuttingNearest = 42,
  spSmartSkipBlank = 43,
  spCornerSpeedRatio = 44,
  spAutoUnlockMoto = 45,
  spCuttingJoinGap = 46,
  spCuttingOrder = 47,
  spAntiDisturb = 48,
  spJobScale = 49,
  spRawCommand = 100,
  spLocateFrame = 200,  // 201-207: frame kind = code - 200
};

inline constexpr std::int32_t kFirstLocateFrameCode = spLocateFrame + 1;
inline constexpr std::int32_t kLastLocateFrameCode = spLocateFrame + 7;

enum TSystemQuery : std::int32_t {
  gqDeviceOpen = 0,  // also the answer to any code not listed
  gqCompiling = 1,
  gqTransferring = 2,
  gqJobRunning = 3,
  gqPaused = 4,
  gqCommandBusy = 5,
  gqJobCount = 6,
  gqOrigin = 7,
};

// The library's control surface: one setter and one query, each with a pointer-sized
// value, as the two exports take them. Numbers passed by address are copied by the
// library during the call.
class ControlSurface {
 public:
  virtual ~ControlSurface() = default;
  virtual std::intptr_t Set(std::int32_t code, std::intptr_t value) = 0;
  virtual std::intptr_t Get(std::int32_t code) = 0;

  template <typename T>
  std::intptr_t SetAddress(std::int32_t code, const T* address) {
    return Set(code, reinterpret_cast<std::intptr_t>(address));
  }
};

}  // namespace tessaroxa::jobcompiler
