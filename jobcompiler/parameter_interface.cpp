/*
 * Routes every host Set and Get code to the state, queue, link or compile it affects. Set sends
 * the host window, the job bitmap and the command codes to their own handlers first, then takes
 * the queue lock for all other settings. Those settings split into compile settings, which are
 * refused with 0 while a compile runs, and job settings, which are applied at any time. Each value
 * is read as the code needs it: an integer, a flag, or the address of ints, doubles or
 * zero-terminated UTF-16 text. Bitmap and band jobs become a JobPicture, which StartCompile stores
 * before starting the compile.
 */
#include "jobcompiler/parameter_interface.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "common/numeric.h"
#include "jobcompiler/laser_path_jobs.h"

namespace tessaroxa::jobcompiler {
namespace {

constexpr char16_t kTextSeparator = u'|';
// These bounds guard spTaskPriority, spStyle and spRotate in SetJobSetting; a value outside them
// is ignored, yet the call still returns 1.
constexpr std::int32_t kHighestPriority = 5;
constexpr std::int32_t kMinStyle = kStyleRaster, kMaxStyle = kStyleCutDrawnLines;
constexpr std::int32_t kMaxQuarterTurn = 3;

bool Flag(std::intptr_t value) { return value != 0; }
std::int32_t Int(std::intptr_t value) { return static_cast<std::int32_t>(value); }

// The value is taken as the address of the numbers; each caller checks it for null before
// indexing, and the count read (one or two) depends on the code.
const std::int32_t* Ints(std::intptr_t value) {
  return reinterpret_cast<const std::int32_t*>(value);
}
const double* Doubles(std::intptr_t value) { return reinterpret_cast<const double*>(value); }

// A zero-terminated UTF-16 text at the address; empty for none.
std::u16string Text(std::intptr_t value) {
  const auto* text = reinterpret_cast<const char16_t*>(value);
  return text == nullptr ? std::u16string() : std::u16string(text);
}

// Both StoredRotation and StoredMirror depend on this test, so in origin modes 0, 3, 5 and 6 both
// conversions apply together.
bool MirrorKeptAsAsked(std::int32_t origin_mode) {
  return origin_mode == 0 || origin_mode == 3 || origin_mode == 5 || origin_mode == 6;
}

// Set sends these codes to SetCompileSetting, which is refused while compiling; spRunEgvFile,
// spRunInTest and the locate-frame range are dispatched to RunCommand earlier in Set, so this test
// decides nothing for them there.
bool KeepsCompileSettings(std::int32_t code) {
  switch (code) {
    case spOriginMode:
    case spSystemDPI:
    case spBacklashAmend:
    case spAdjustTest:
    case spBandsDone:
    case spHPGLFile:
    case spHPGLSize:
    case spRunEgvFile:
    case spEgvOutputFile:
    case spBandBuffer:
    case spMainboardModel:
    case spRunInTest:
      return true;
    default:
      return code >= kFirstLocateFrameCode && code <= kLastLocateFrameCode;
  }
}

}  // namespace

// Splits at most four pieces at the bars; text after a fourth bar is dropped. For example, "a|b"
// gives RetryCaption "a" and NextJobText "b", leaving RetryText and NextJobCaption empty, and an
// empty input leaves all four empty.
DialogTexts SplitDialogTexts(std::u16string_view joined) {
  constexpr std::size_t kParts = 4;
  std::vector<std::u16string_view> pieces;
  std::size_t from = 0;
  while (pieces.size() < kParts) {
    const std::size_t bar = joined.find(kTextSeparator, from);
    // A count of npos makes substr take the rest of the text, so the piece after the last bar runs
    // to the end.
    pieces.push_back(joined.substr(from, bar == std::u16string_view::npos ? bar : bar - from));
    if (bar == std::u16string_view::npos) break;
    from = bar + 1;
  }
  DialogTexts texts;
  std::u16string* const parts[kParts] = {&texts.RetryCaption, &texts.RetryText,
                                         &texts.NextJobCaption, &texts.NextJobText};
  // The last part found is always the next-job text; the ones before fill from the first.
  parts[kParts - 1]->assign(pieces.back());
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) parts[i]->assign(pieces[i]);
  return texts;
}

// Example: origin mode 3 with rotate 1 stores 2, while origin mode 1 with rotate 1 stores 1; turns
// 0 and 3 are never changed.
std::int32_t StoredRotation(std::int32_t rotate, std::int32_t origin_mode) {
  if (!MirrorKeptAsAsked(origin_mode)) return rotate;
  if (rotate == 1) return 2;
  if (rotate == 2) return 1;
  return rotate;
}

// Example: origin mode 1 with asked true and no swap stores false; the same with swap_axis true
// stores true.
bool StoredMirror(bool asked, std::int32_t origin_mode, bool swap_axis) {
  const bool mirror = MirrorKeptAsAsked(origin_mode) ? asked : !asked;
  return mirror != swap_axis;
}

// Command codes and the job bitmap are dispatched before the queue lock is taken here, because
// their handlers take that lock themselves only around the compile check.
std::intptr_t ParameterInterface::Set(std::int32_t code, std::intptr_t value) {
  switch (code) {
    case spHostWindow:
      t_.Host.SetHostWindow(value);
      // Right after the window is set, the sink is told whether the engraver is open.
      ReportDevicePresence(t_.Sink, t_.Link.EngraverOpen());
      return 1;
    case spJobBitmap:
      return TakeJobBitmap(value);
    case spStartNextJob:
    case spPauseResume:
    case spStop:
    case spMoveToOrigin:
    case spRunEgvFile:
    case spRunInTest:
    case spHome:
    case spReturnToOrigin:
    case spUnlockMotors:
    case spClearJobs:
    case spRawCommand:
      return RunCommand(code, value);
    default:
      break;
  }
  if (code >= kFirstLocateFrameCode && code <= kLastLocateFrameCode) return RunCommand(code, value);
  // The lock stays held for the rest of Set, so both setting paths, and any StartCompile they
  // reach, run under it.
  std::lock_guard lock(t_.Queue.Lock());
  // While a compile runs, a compile setting returns 0 and is not stored.
  if (KeepsCompileSettings(code)) return Compiling() ? 0 : SetCompileSetting(code, value);
  return SetJobSetting(code, value);
}

// Returns 1 when the value is stored or the code is unknown, and 0 for a null address, a refused
// size or a compile that does not start.
std::intptr_t ParameterInterface::SetCompileSetting(std::int32_t code, std::intptr_t value) {
  TLibraryState& state = t_.State;
  switch (code) {
    case spOriginMode:
      state.OriginMode = Int(value);
      return 1;
    case spSystemDPI:
      state.SystemDPI = Int(value);
      return 1;
    case spBacklashAmend:
      state.BacklashAmend = Int(value);
      return 1;
    case spAdjustTest:
      state.AdjustTest = Flag(value);
      return 1;
    case spMainboardModel:
      state.MainboardModel = Int(value);
      return 1;
    // The call's result is the address that bands_.Allocate returns for the two ints read at
    // value.
    case spBandBuffer: {
      const std::int32_t* size = Ints(value);
      if (size == nullptr) return 0;
      return reinterpret_cast<std::intptr_t>(bands_.Allocate(size[0], size[1]));
    }
    // A null address releases the band buffer and returns 1; otherwise Finish uses the two ints,
    // and only a finished picture starts a compile.
    case spBandsDone: {
      const std::int32_t* size = Ints(value);
      if (size == nullptr) {
        bands_.Release();
        return 1;
      }
      std::optional<JobPicture> picture = bands_.Finish(size[0], size[1]);
      return picture ? StartCompile(std::move(*picture)) : 0;
    }
    // A null or empty name returns 0 and leaves the stored name and source kind unchanged.
    case spHPGLFile: {
      std::u16string name = Text(value);
      if (name.empty()) return 0;
      state.HpglFileName = std::move(name);
      state.Live.SourceKind = kSourceHpglFile;
      return t_.Compile.StartCompile() ? 1 : 0;
    }
    case spHPGLSize: {
      const double* size = Doubles(value);
      if (size == nullptr) return 0;
      // Sizes in mm are converted at the current SystemDPI, so spSystemDPI must be set first.
      // Results below 0 or above the int32 maximum are refused, which keeps the casts below from
      // wrapping.
      const std::int64_t width = MmToSteps(size[0], state.SystemDPI);
      const std::int64_t height = MmToSteps(size[1], state.SystemDPI);
      if (width < 0 || height < 0 || width > std::numeric_limits<std::int32_t>::max() ||
          height > std::numeric_limits<std::int32_t>::max()) {
        return 0;
      }
      state.Picture = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), {}};
      return 1;
    }
    case spEgvOutputFile:
      // A null address gives an empty name, and that turns engraving to file off.
      state.EgvOutputFileName = Text(value);
      state.Live.EngraveToFile = !state.EgvOutputFileName.empty();
      return 1;
    default:
      return 1;
  }
}

// Only a null address or an offset that overflows returns 0; ignored out-of-range values still
// return 1.
std::intptr_t ParameterInterface::SetJobSetting(std::int32_t code, std::intptr_t value) {
  TLibraryState& state = t_.State;
  TJobSettings& live = state.Live;
  switch (code) {
    case spTaskPriority:
      if (value >= 0 && value <= kHighestPriority) state.ThreadPriority = Int(value);
      return 1;
    case spStyle:
      if (value >= kMinStyle && value <= kMaxStyle) live.Style = Int(value);
      return 1;
    case spRotate:
      if (value >= 0 && value <= kMaxQuarterTurn) {
        // The conversion uses the origin mode current at this call, so a later spOriginMode does
        // not convert a rotation that is already stored.
        live.Rotate = StoredRotation(Int(value), state.OriginMode);
      }
      return 1;
    case spSpeed:
      if (Doubles(value) == nullptr) return 0;
      live.Speed = *Doubles(value);
      return 1;
    case spSteps:
      live.Steps = Int(value);
      return 1;
    case spMirror:
      live.Mirror = StoredMirror(Flag(value), state.OriginMode, live.SwapAxis);
      return 1;
    case spGrave:
      live.Grave = Flag(value);
      return 1;
    case spHandLocate:
      live.HandLocate = Flag(value);
      return 1;
    case spUnidirectional:
      live.Unidirectional = Flag(value);
      return 1;
    // Changing the swap inverts the stored mirror, which keeps StoredMirror's rule. Example: in
    // mode 0 an asked mirror is stored true with no swap, and setting the swap makes it false,
    // which equals StoredMirror(true, 0, true).
    case spSwapAxis:
      if (Flag(value) != live.SwapAxis) {
        live.SwapAxis = Flag(value);
        live.Mirror = !live.Mirror;
      }
      return 1;
    case spJobOffset: {
      const std::int32_t* offset = Ints(value);
      if (offset == nullptr) return 0;
      // The offset is scaled by the current Steps in 64 bits, then swapped for a swapped axis.
      // Example: {1000, 2} with Steps 3 gives x 3000 and y 6, or x 6 and y 3000 when the axes are
      // swapped; a product outside int32 is refused.
      std::int64_t x = std::int64_t{offset[0]} * live.Steps;
      std::int64_t y = std::int64_t{offset[1]} * live.Steps;
      if (live.SwapAxis) std::swap(x, y);
      constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
      constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
      if (x < kMin || x > kMax || y < kMin || y > kMax) return 0;
      live.OffsetX = static_cast<std::int32_t>(x);
      live.OffsetY = static_cast<std::int32_t>(y);
      return 1;
    }
    case spEngraveCount:
      live.EngraveCount = Int(value);
      return 1;
    case spLaserPower:
      live.LaserPower = Int(value);
      return 1;
    case spDialogTexts:
      state.Texts = SplitDialogTexts(Text(value));
      return 1;
    case spCompilerMode:
      live.CompilerMode = Flag(value);
      return 1;
    case spSendAfterCompile:
      live.SendAfterCompile = Flag(value);
      return 1;
    case spJobName: {
      const std::u16string name = Text(value);
      // The name is zero-filled first and copied to at most kJobNameLength - 1 characters, so the
      // last element always stays zero.
      live.JobName.fill(u'\0');
      std::copy_n(name.begin(), std::min(name.size(), kJobNameLength - 1), live.JobName.begin());
      return 1;
    }
    case spLocateMode:
      live.LocateMode = Int(value);
      return 1;
    case spOutBoundsLine:
      live.OutBoundsLine = Flag(value);
      return 1;
    case spCuttingNearest:
      live.CuttingNearest = Flag(value);
      return 1;
    case spSmartSkipBlank:
      live.SmartSkipBlank = Flag(value);
      return 1;
    case spCornerSpeedRatio:
      state.CornerSpeedRatio = Int(value);
      return 1;
    case spAutoUnlockMoto:
      live.AutoUnlock = Flag(value);
      return 1;
    case spCuttingJoinGap:
      if (Doubles(value) == nullptr) return 0;
      live.CuttingJoinGap = *Doubles(value);
      return 1;
    case spCuttingOrder:
      live.CuttingOrder = Int(value);
      return 1;
    case spAntiDisturb:
      state.AntiDisturb = Flag(value);
      return 1;
    case spJobScale:
      if (Doubles(value) == nullptr) return 0;
      // Reads two doubles: the X scale, then the Y scale.
      live.ScaleX = Doubles(value)[0];
      live.ScaleY = Doubles(value)[1];
      return 1;
    default:
      return 1;
  }
}

// The first group of codes acts at once without checking for a compile; the codes after the switch
// are refused while one runs.
std::intptr_t ParameterInterface::RunCommand(std::int32_t code, std::intptr_t value) {
  JobQueue& queue = t_.Queue;
  switch (code) {
    case spStartNextJob:
      return queue.StartNextJob() ? 1 : 0;
    case spPauseResume:
      queue.QueueCommand(CommandSlot::kPauseResume, "");
      return 1;
    case spStop: {
      // The flag is handed to the link before anything is queued; a set flag also empties every
      // queued job, and the stop command is queued in either case.
      t_.Queries.SetClosing(Flag(value));
      if (Flag(value)) queue.ClearAll();
      queue.QueueCommand(CommandSlot::kStop, "");
      return 1;
    }
    case spMoveToOrigin: {
      const double* mm = Doubles(value);
      return mm != nullptr && queue.MoveToOrigin({mm[0], mm[1]}) ? 1 : 0;
    }
    case spHome:
    case spReturnToOrigin:
    case spUnlockMotors:
      // While the job sender is busy these codes do nothing, yet they still report success.
      if (t_.Link.JobSenderBusy()) return 1;
      if (code == spHome) queue.QueueCommand(CommandSlot::kHome, "");
      if (code == spUnlockMotors) queue.QueueCommand(CommandSlot::kUnlockMotors, "");
      if (code == spReturnToOrigin) queue.ReturnToOrigin();
      return 1;
    case spClearJobs:
      queue.ClearJobs();
      return 1;
    case spRawCommand: {
      const auto* text = reinterpret_cast<const char*>(value);
      if (text == nullptr) return 0;
      queue.QueueCommand(CommandSlot::kRaw, text);
      return 1;
    }
    default:
      break;
  }
  // The codes below build or read a job of their own while no compile runs.
  {
    // The compile check holds the queue lock only for itself; the run that follows is done without
    // it.
    std::lock_guard lock(queue.Lock());
    if (Compiling()) return 0;
  }
  if (code == spRunEgvFile) {
    if (RunLaserPathFile(Text(value), t_.Files, t_.State, queue)) return 1;
    // On failure the sink is told that no job came from the laser-path file, and the call returns
    // 0.
    t_.Sink.PostStatus(eskNoJob, njrLaserPathFile);
    return 0;
  }
  if (code == spRunInTest) {
    const double* run_in = Doubles(value);
    if (run_in == nullptr) return 0;
    queue.RunInPattern(run_in[0], run_in[1]);
    return 1;
  }
  // Only locate-frame codes reach this point; the offset of code from spLocateFrame is passed
  // along with the two ints at value.
  const std::int32_t* size = Ints(value);
  if (size == nullptr) return 0;
  queue.TraceLocateFrame(code - spLocateFrame, size[0], size[1]);
  return 1;
}

// The first check avoids reading a bitmap that would be refused. The read runs without the lock,
// and the second check under the lock catches a compile that started in the meantime.
std::intptr_t ParameterInterface::TakeJobBitmap(std::intptr_t bitmap) {
  {
    std::lock_guard lock(t_.Queue.Lock());
    if (Compiling()) return 0;
  }
  // The pixels are copied before the call returns; the caller keeps its bitmap.
  std::optional<JobPicture> picture = t_.Host.ReadJobBitmap(bitmap);
  if (!picture) return 0;
  std::lock_guard lock(t_.Queue.Lock());
  if (Compiling()) return 0;
  return StartCompile(std::move(*picture));
}

// Both callers hold the queue lock; the new picture replaces the stored one before the compile
// starts.
std::intptr_t ParameterInterface::StartCompile(JobPicture picture) {
  t_.State.Picture = std::move(picture);
  t_.State.Live.SourceKind = kSourceJobPicture;
  return t_.Compile.StartCompile() ? 1 : 0;
}

std::intptr_t ParameterInterface::Get(std::int32_t code) {
  JobLink& link = t_.Link;
  switch (code) {
    case gqCompiling:
      return Compiling() ? 1 : 0;
    case gqTransferring:
      return t_.Queries.Transferring() ? 1 : 0;
    case gqJobRunning:
      return link.JobSenderBusy() ? 1 : 0;
    case gqPaused:
      return t_.Queries.JobPaused() ? 1 : 0;
    case gqCommandBusy:
      return t_.Queries.CommandBusy() ? 1 : 0;
    case gqJobCount:
      return t_.Queries.JobCount();
    case gqOrigin:
      // Returns the address of the stored origin, not a copy, so the caller reads its current
      // value.
      return reinterpret_cast<std::intptr_t>(&t_.State.Origin);
    default:
      // Any unknown code reports whether the engraver is open.
      return link.EngraverOpen() ? 1 : 0;
  }
}

}  // namespace tessaroxa::jobcompiler
