// The library's control surface: every setting, job source, command and query of the
// host passes through Set (SetSystemParams) and Get (GetSystemParams). Values are
// pointer-sized: an integer, a flag, a handle or the address of numbers or a text, read
// during the call. Platform calls (the host window, bitmap handles) go through
// HostServices.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "jobcompiler/band_buffer.h"
#include "jobcompiler/compile_worker.h"
#include "jobcompiler/file_store.h"
#include "jobcompiler/job_queue.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::jobcompiler {

class HostServices {
 public:
  virtual ~HostServices() = default;
  virtual void SetHostWindow(std::intptr_t window) = 0;
  // A copy of the bitmap's pixels as a 1-bit job picture; nothing when the bitmap has
  // no size or cannot be read.
  virtual std::optional<JobPicture> ReadJobBitmap(std::intptr_t bitmap) = 0;
};

// What the queries ask of the engraver link beyond the job link, and the closing flag
// that it keeps.
class LinkQueries {
 public:
  virtual ~LinkQueries() = default;
  // spStop's flag: every wait and retry of the link ends at once while it is set.
  virtual void SetClosing(bool closing) = 0;
  // Bytes of a job remain to be sent, or a command is being sent.
  virtual bool Transferring() = 0;
  virtual bool JobPaused() = 0;
  // A command is being sent or waits in a slot.
  virtual bool CommandBusy() = 0;
  // 1 for a job being sent plus the runs still to start of every queued job.
  virtual std::int32_t JobCount() = 0;
};

// The four texts of spDialogTexts: caption and text of the retry box, then of the
// next-job question, separated by "|". With fewer bars the last part is the next-job
// text and the missing ones stay empty.
DialogTexts SplitDialogTexts(std::u16string_view joined);

// The rotation and mirror the host asks for, stored as the origin mode wants them: in
// origin modes 0, 3, 5 and 6 turns 1 and 2 are exchanged and a mirror is kept as asked,
// in the others it is inverted; the axis swap inverts it once more.
std::int32_t StoredRotation(std::int32_t rotate, std::int32_t origin_mode);
bool StoredMirror(bool asked, std::int32_t origin_mode, bool swap_axis);

struct ParameterTargets {
  TLibraryState& State;
  JobQueue& Queue;
  JobLink& Link;
  LinkQueries& Queries;
  CompileControl& Compile;
  HostServices& Host;
  FileStore& Files;
  StatusSink& Sink;
};

class ParameterInterface {
 public:
  explicit ParameterInterface(ParameterTargets targets) : t_(targets) {}

  std::intptr_t Set(std::int32_t code, std::intptr_t value);
  std::intptr_t Get(std::int32_t code);

  BandBuffer& Bands() { return bands_; }

 private:
  // The codes refused while a compile runs; called under the queue lock.
  std::intptr_t SetCompileSetting(std::int32_t code, std::intptr_t value);
  std::intptr_t SetJobSetting(std::int32_t code, std::intptr_t value);
  std::intptr_t RunCommand(std::int32_t code, std::intptr_t value);
  std::intptr_t TakeJobBitmap(std::intptr_t bitmap);
  std::intptr_t StartCompile(JobPicture picture);
  bool Compiling() { return t_.Compile.CompileRunning(); }

  ParameterTargets t_;
  BandBuffer bands_;
};

}  // namespace tessaroxa::jobcompiler
