// Plotter files from anywhere: the reader, rescaling, job scaling and the cutting compile
// of what it reads must neither crash nor allocate without bound.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "jobcompiler/hpgl_graphic.h"

namespace {

class NoReports : public tessaroxa::jobcompiler::StatusSink {
 public:
  bool PostStatus(tessaroxa::jobcompiler::TEngraverStatusKind, std::intptr_t) override {
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaroxa::jobcompiler;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::int32_t style = size > 0 ? data[0] % 3 : 0;
  THPGLGraphic graphic(style, 1.0);
  if (!graphic.LoadFromText(text)) return 0;
  graphic.Rescale(size > 1 ? 0.25 + data[1] % 8 * 0.25 : 1.0);
  graphic.ApplyJobScale(1.5, 0.75);
  // Compiling large drawings is slow, not wrong: keep the fuzzer fast.
  if (std::int64_t{graphic.Width()} * graphic.Height() > (1 << 22)) return 0;
  TJobSettings job;
  job.Style = kStyleCutDrawnLines;
  job.Steps = 1;
  job.CuttingOrder = size > 2 ? data[2] % 6 : 1;
  job.CuttingJoinGap = 0.2;
  NoReports sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  std::string out;
  graphic.ToPaths(job, SpeedCodeDevice{}, progress, sink, out);
  return 0;
}
