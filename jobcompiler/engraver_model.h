// How the engraver reads the texts it receives: where its head goes and where it passes
// with the laser on. The simulated engraver of the stand-in device library runs every
// job and command through it, and the job compiler's replay tests check their jobs
// against it, so what the tests accept is what the stand-in shows.
//
// The engraver's reading, in device steps from home:
// - A job opens with "I"; a head move ending in "N" may stand between it and "V" (raster)
//   or "CV" (cutting), put there when the job is started away from its origin. Joined
//   jobs follow each other after "@", a move and "NSE", each without its "I". The job
//   ends with "F", perhaps a move back (locate frames), and "NSE".
// - The start sequence either names both axes from home, "S0" between them, or moves
//   from where the head stands and names the two directions before "S1". Either way the
//   axis it names last is the job's main axis, and the directions it names are those
//   the body starts with: a bare distance at the start goes along the main axis.
// - Cutting bodies: a letter sets its axis's direction and moves when a distance follows;
//   "M" steps diagonally; a bare distance goes on along the last letter's axis. A travel
//   move ("N", a move, "SE", then both direction letters) is run at speed: the head
//   first stops, overrunning a ramp along the way it was going, makes the move as
//   written, and then runs a ramp along the main axis to reach cutting speed before the
//   laser comes on. The ramp is the compiler's own (RampSteps), chosen by the gear digit
//   and the slow-mode "C" of the speed code.
// - Raster bodies: image rows are lines along the main axis, one pixel step apart along
//   the other; a laser letter after a distance takes effect for that distance's last
//   pixel step; each line starts with the laser off; a forward or backward letter starts
//   the next line (unidirectional: the backward letter returns with the laser off);
//   after a skip ("N", the line-step letter, a distance, "SE") the next line starts
//   without a letter, in the opposite direction (unidirectional: forward).
// - Commands: "IPP" sends the head home, "IS2P" releases the motors, a head move is "I",
//   a move and "S1PF"; "I" alone stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaroxa::jobcompiler {

struct HeadPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend bool operator==(const HeadPoint&, const HeadPoint&) = default;
};

struct LaserSegment {
  HeadPoint from;
  HeadPoint to;
};

enum class TextOpening {
  kIncomplete,  // more characters are needed to tell
  kJob,
  kCommand,
};

// What a text that begins with "I" is, as far as it has come.
TextOpening ReadOpening(std::string_view text);

// The length of the job at the start of the text, through the "NSE" of its end ("F", a
// move that may be empty, "NSE"); 0 while its end has not come. searched (0 for a new
// text) keeps where the next look at the same text, grown, has to begin, so that a long
// job is not searched again from its start for every packet.
std::size_t JobLength(std::string_view text, std::size_t& searched);

// A command is complete once its end has come: the "F" of "S1PF" or the packet's filler.
bool CommandComplete(std::string_view text);

class EngraverModel {
 public:
  // Mechanical slack along the raster line axis, in steps: after each reversal that many
  // steps of a line move the motor but not the head. The stand-in has none.
  explicit EngraverModel(std::int64_t line_slack = 0) : line_slack_(line_slack) {}

  // Runs one complete job text (from its "I" through its end). False when it does not
  // read: what it made the head do until then stays, and Error() says where it stopped.
  bool RunJob(std::string_view text);
  void RunCommand(std::string_view text);
  // Power lost: the head counts as home and the laser is off.
  void Reset();

  HeadPoint Head() const { return head_; }
  const std::vector<LaserSegment>& Segments() const { return segments_; }
  const std::string& Error() const { return error_; }

 private:
  friend class ModelRun;

  std::int64_t line_slack_;
  HeadPoint head_;
  std::vector<LaserSegment> segments_;
  std::string error_;
};

}  // namespace tessaroxa::jobcompiler
