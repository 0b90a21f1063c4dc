#include "jobcompiler/status_report.h"

#include <algorithm>
#include <cstdint>

namespace tessaroxa::jobcompiler {
namespace {

constexpr std::int64_t kMaxDuration = (std::int64_t{1} << 20) - 1;
constexpr std::int64_t kRateBits = 0xFFF;     // the report keeps the low 12 bits
constexpr std::int64_t kMaxErrorRate = 2047;  // bit 11 of the rate would be bit 31
constexpr std::int64_t kRateScale = 300000;   // hundredths of a percent, 30 bytes a packet
constexpr std::int64_t kRateWhenRounded = 100;

std::int64_t ReportedDuration(std::int64_t seconds) {
  if (seconds > 50) seconds -= 10;
  return std::clamp<std::int64_t>(seconds, 1, kMaxDuration);
}

std::int64_t ReportedErrorRate(std::int64_t resent_packets, std::int64_t job_bytes) {
  if (resent_packets <= 0 || job_bytes <= 0) return 0;
  // Below 2^63 / 300000 resent packets the product is exact; no transfer comes near
  // that, and beyond it the largest rate is reported rather than an overflow.
  if (resent_packets > INT64_MAX / kRateScale) return kMaxErrorRate;
  const std::int64_t rate = resent_packets * kRateScale / job_bytes;
  if (rate == 0) return kRateWhenRounded;
  // Only the low 12 bits reach the report. Where they would set bit 31 the value would
  // read as "still waiting"; those rates are reported as the largest that fits.
  return std::min(rate & kRateBits, kMaxErrorRate);
}

}  // namespace

std::int32_t JobFinishedValue(std::int64_t seconds, std::int64_t resent_packets,
                              std::int64_t job_bytes) {
  const std::int64_t value =
      ReportedDuration(seconds) | (ReportedErrorRate(resent_packets, job_bytes) << 20);
  return static_cast<std::int32_t>(value);
}

std::int32_t JobWaitingValue(std::int64_t polls) {
  return static_cast<std::int32_t>(-std::clamp<std::int64_t>(polls / 100, 1, INT32_MAX));
}

void ReportDevicePresence(StatusSink& sink, bool open) {
  sink.PostStatus(eskDevice, open ? 1 : 0);
  if (open) sink.PostStatus(eskReady, 1);
}

}  // namespace tessaroxa::jobcompiler
