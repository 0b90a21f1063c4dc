// Writes the points of cutting paths as QelTrace: runs along the two device axes that
// merge while the direction holds, diagonal steps where both axes move, and fast travel
// moves between distant paths. Path y runs along device x and path x along device y.
#pragma once

#include <cstdint>
#include <string>

#include "jobcompiler/job_settings.h"
#include "jobcompiler/points.h"

namespace tessaroxa::jobcompiler {

struct CuttingWriterSettings {
  std::int64_t step = 1;          // device steps per pixel
  std::int64_t ramp = 128;        // steps the head needs to reach speed
  std::int64_t travel_limit = 0;  // a first point farther than this travels fast
  bool smart_skip = false;        // travel moves between paths
  bool very_slow = false;         // below 12.7 mm/s a slanted jump travels too
  bool swap_axis = false;
};

// The writer settings of a job whose speed code has been computed (gear, slow mode and
// speed final).
CuttingWriterSettings CuttingWriterSettingsFor(const TJobSettings& job);

class CuttingWriter {
 public:
  CuttingWriter(const TJobSettings& job, const CuttingWriterSettings& settings, std::string& text);

  // One point of a path; first and last mark the path's first and last point written.
  // The first point of the job writes the job's start move.
  void AddPoint(TPoint p, bool first, bool last);

  bool Started() const { return started_; }

 private:
  enum TokenKind { kYToken = 0, kXToken = 1, kDiagonalToken = 2 };
  struct AxisRun {
    bool direction = true;  // true positive
    std::int64_t run = 0;   // pending steps
    bool last_token_direction = true;
  };

  void FlushX(bool new_token);
  void FlushY(bool new_token);
  void FlushPending();
  void ChangeDirections(std::int64_t dx, std::int64_t dy, bool nx, bool ny);
  void Diagonal();
  void Travel(std::int64_t dx, std::int64_t dy);
  void ExtendLastDistance(std::int64_t n);
  bool SameXToken() const { return state_ == kXToken && x_.direction == x_.last_token_direction; }
  bool SameYToken() const { return state_ == kYToken && y_.direction == y_.last_token_direction; }

  const TJobSettings& job_;
  const CuttingWriterSettings settings_;
  std::string& text_;
  bool started_ = false;
  TPoint previous_;
  AxisRun x_, y_;
  int state_;
};

}  // namespace tessaroxa::jobcompiler
