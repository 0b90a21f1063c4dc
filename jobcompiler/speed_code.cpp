#include "jobcompiler/speed_code.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "jobcompiler/qeltrace.h"

namespace tessaroxa::jobcompiler {
namespace {

// Clock factor of each board model. The controllers hold it in single precision, and
// the codes depend on that: 22.1184f makes a base of 0.49999998703..., not 0.5.
constexpr float kClockFactor[kMainboardModelCount] = {22.1184f,  22.1184f,  134.0375f, 22.1184f,
                                                      134.0375f, 134.0375f, 268.075f};
constexpr double kClockNumerator = 265.4208;
constexpr double kSlowModeFactor = 12.0;
constexpr double kSlowModeBelow = 7.0;         // mm/s, board models 5 and 6
constexpr double kFastCutLimit = 240.0;        // mm/s; faster cutting runs at
constexpr double kFastCutReplacement = 19.05;  // this speed
constexpr double kDelayNumerator = 25400000.0;
constexpr double kAutomaticCornerRatio = 0.79289322;
constexpr std::int64_t kMaxCornerSteps = 128;

bool IsCuttingOrSwapped(const TJobSettings& job) {
  return job.Style != kStyleRaster || job.SwapAxis;
}

std::int32_t GearOf(double speed, const TJobSettings& job) {
  // The controllers compare with 25.4 held above double precision, which puts a double
  // of exactly 25.4 (the default speed) in gear 1; comparing doubles agrees with that.
  std::int32_t gear = 1;
  if (speed > 320.0) {
    gear = 4;
  } else if (speed >= 127.0) {
    gear = 3;
  } else if (speed > 25.4) {
    gear = 2;
  }
  if (gear > 1 && speed > 60.0 && IsCuttingOrSwapped(job)) gear = std::min(4, gear + 1);
  return gear;
}

std::uint32_t GearOffset(std::int32_t model, std::int32_t gear, bool slow) {
  constexpr std::uint32_t kFastBoards[4] = {5120, 5120, 5632, 6144};
  constexpr std::uint32_t kOtherBoards[4] = {784, 784, 896, 1024};
  if (model == 2 || model == 4 || model == 5) return slow ? 8 : kFastBoards[gear - 1];
  return kOtherBoards[gear - 1];
}

void AppendUnsignedParts(std::string& text, std::uint32_t value) {
  text += ThreeDigits(static_cast<std::int32_t>(value >> 8));
  text += ThreeDigits(static_cast<std::int32_t>(value & 255));
}

}  // namespace

bool SpeedCodeInputsValid(const TJobSettings& job, const SpeedCodeDevice& device) {
  return job.Speed > 0.0 && std::isfinite(job.Speed) && device.SystemDPI > 0 &&
         device.MainboardModel >= 0 && device.MainboardModel < kMainboardModelCount &&
         device.CornerSpeedRatio >= 0;
}

std::optional<std::string> EncodeSpeed(TJobSettings& job, const SpeedCodeDevice& device) {
  if (!SpeedCodeInputsValid(job, device)) return std::nullopt;
  const std::int32_t model = device.MainboardModel;

  const bool slow = model >= 5 && job.Speed < kSlowModeBelow;
  job.SlowMode = slow;
  double base = kClockNumerator / (static_cast<double>(kClockFactor[model]) * 24.0);
  if (slow) base *= kSlowModeFactor;

  if (IsCuttingOrSwapped(job) && job.Speed > kFastCutLimit) job.Speed = kFastCutReplacement;
  const double speed = job.Speed;

  const double v = base * speed * device.SystemDPI;
  const std::int64_t d = Trunc(kDelayNumerator / v);
  const std::int32_t gear = GearOf(speed, job);
  job.Gear = gear;

  // Very low speeds make d exceed 65536; h then wraps as the controller's 32-bit word.
  const auto h = static_cast<std::uint32_t>(65536 - static_cast<std::uint64_t>(d)) -
                 GearOffset(model, gear, slow);
  std::string code;
  AppendUnsignedParts(code, h);
  code += static_cast<char>('0' + gear);

  if (model >= 3 && job.Style != kStyleRaster) {
    const double ratio =
        device.CornerSpeedRatio == 0 ? kAutomaticCornerRatio : device.CornerSpeedRatio / 100000.0;
    if (ratio < 1.0) {
      const std::int64_t whole_speed = Trunc(speed);
      const std::int64_t r = whole_speed >= kMaxCornerSteps ? kMaxCornerSteps : whole_speed + 1;
      const std::int64_t t = Trunc(kDelayNumerator / (v * ratio));
      const std::int64_t u = (t - d) / r;
      code += ThreeDigits(static_cast<std::int32_t>(r));
      AppendUnsignedParts(code, static_cast<std::uint32_t>(u));
      if (slow) code += 'C';
    }
  }
  return code;
}

}  // namespace tessaroxa::jobcompiler
