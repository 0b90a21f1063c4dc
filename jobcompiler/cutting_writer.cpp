/*
 * Turns path points into QelTrace text appended to a string the caller owns. AddPoint scales each
 * pixel step to device steps, with path y on device x. A distant first point of a path goes
 * through Travel; any other step is added to per-axis pending runs. A reversal, a path's first or
 * last point, or a second pending axis flushes the runs as a direction letter and a distance, and
 * the part common to both axes becomes a diagonal token. state_ holds the kind of the last token,
 * so a flush of the same kind and direction extends that token's distance in place.
 */
#include "jobcompiler/cutting_writer.h"

#include <cstdlib>

#include "common/numeric.h"
#include "jobcompiler/job_start.h"
#include "jobcompiler/qeltrace.h"

namespace tessaroxa::jobcompiler {
namespace {

char XLetter(bool positive) { return positive ? kLetterPlusX : kLetterMinusX; }
char YLetter(bool positive) { return positive ? kLetterPlusY : kLetterMinusY; }

std::uint64_t Steps(std::int64_t n) { return static_cast<std::uint64_t>(n < 0 ? -n : n); }

// The value of a lower-case distance letter: a is 1.
std::int64_t LetterValue(char c) { return c - 'a' + 1; }

bool IsDistanceDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

CuttingWriterSettings CuttingWriterSettingsFor(const TJobSettings& job) {
  CuttingWriterSettings settings;
  settings.step = job.Steps;
  settings.ramp = RampSteps(job.Gear, job.SlowMode);
  // Speed times 24, truncated: a first point with a jump longer than this many steps on either
  // axis may travel fast.
  settings.travel_limit = Trunc(job.Speed * 24);
  settings.smart_skip = job.Speed < 64.0 && job.SmartSkipBlank;
  settings.very_slow = job.Speed < 12.7;
  settings.swap_axis = job.SwapAxis;
  return settings;
}

CuttingWriter::CuttingWriter(const TJobSettings& job, const CuttingWriterSettings& settings,
                             std::string& text)
    : job_(job), settings_(settings), text_(text), state_(settings.swap_axis ? kXToken : kYToken) {}

void CuttingWriter::AddPoint(TPoint p, bool first, bool last) {
  std::int64_t dx = 0, dy = 0;
  if (!started_) {
    // The job's first point writes an absolute start move and leaves dx and dy at 0, so it adds no
    // run.
    AppendStartMove(std::int64_t{p.Y} * settings_.step, std::int64_t{p.X} * settings_.step, job_,
                    text_);
    started_ = true;
  } else {
    // Example, step 2, previous (10, 5), p (10, 8): dx = (8 - 5) * 2 = 6 device-x steps and dy =
    // 0.
    dx = (std::int64_t{p.Y} - previous_.Y) * settings_.step;
    dy = (std::int64_t{p.X} - previous_.X) * settings_.step;
  }
  previous_ = p;
  // An axis that does not move keeps its pending direction, so it never counts as a reversal.
  const bool nx = dx != 0 ? dx > 0 : x_.direction;
  const bool ny = dy != 0 ? dy > 0 : y_.direction;
  // Only a path's first point travels, and only with smart_skip. It does so when either axis jumps
  // past travel_limit or, when very slow, when the jump is slanted.
  const bool travel =
      first && settings_.smart_skip &&
      (std::llabs(dx) > settings_.travel_limit || std::llabs(dy) > settings_.travel_limit ||
       (settings_.very_slow && dx != 0 && dy != 0));
  if (travel) {
    Travel(dx, dy);
  } else {
    // Moves that keep the direction of a pending run extend it.
    if (y_.direction == ny || y_.run == 0) {
      y_.run += std::llabs(dy);
      y_.direction = ny;
      dy = 0;
    }
    if (x_.direction == nx || x_.run == 0) {
      x_.run += std::llabs(dx);
      x_.direction = nx;
      dx = 0;
    }
    ChangeDirections(dx, dy, nx, ny);
    if (x_.run != 0 && y_.run != 0) Diagonal();
    // Flushing at the first point completes the move there before the laser-on letter; at the last
    // point it writes the path's end.
    if (first || last) FlushPending();
  }
  if (first) text_ += kLetterLaserOn;
}

// A reversal on an axis writes its pending run and starts a new one.
void CuttingWriter::ChangeDirections(std::int64_t dx, std::int64_t dy, bool nx, bool ny) {
  // The axis of the last token is flushed first, since it is the only one that may extend that
  // token in place; the other axis then always starts a new token.
  if (state_ == kXToken) {
    if (x_.run != 0 && dx != 0) {
      FlushX(!SameXToken());
      x_.direction = nx;
      x_.run = std::llabs(dx);
    }
    if (y_.run != 0 && dy != 0) {
      FlushY(true);
      y_.direction = ny;
      y_.run = std::llabs(dy);
    }
  } else {
    if (y_.run != 0 && dy != 0) {
      FlushY(!SameYToken());
      y_.direction = ny;
      y_.run = std::llabs(dy);
    }
    if (x_.run != 0 && dx != 0) {
      FlushX(true);
      x_.direction = nx;
      x_.run = std::llabs(dx);
    }
  }
}

void CuttingWriter::FlushPending() {
  if (state_ == kXToken) {
    if (x_.run != 0) FlushX(!SameXToken());
    if (y_.run != 0) FlushY(true);
  } else {
    if (y_.run != 0) FlushY(!SameYToken());
    if (x_.run != 0) FlushX(true);
  }
}

void CuttingWriter::FlushX(bool new_token) {
  if (new_token) {
    text_ += XLetter(x_.direction);
    AppendDistance(text_, Steps(x_.run));
  } else {
    ExtendLastDistance(x_.run);
  }
  state_ = kXToken;
  x_.run = 0;
  x_.last_token_direction = x_.direction;
}

void CuttingWriter::FlushY(bool new_token) {
  if (new_token) {
    text_ += YLetter(y_.direction);
    AppendDistance(text_, Steps(y_.run));
  } else {
    ExtendLastDistance(y_.run);
  }
  state_ = kYToken;
  y_.run = 0;
  y_.last_token_direction = y_.direction;
}

// Both axes pending: the common part becomes diagonal steps, after what is left over.
void CuttingWriter::Diagonal() {
  // Example, x run 5 and y run 3: the 2 steps left over on x are written as an x run, then 3
  // diagonal steps.
  const std::int64_t m = std::min(x_.run, y_.run);
  x_.run -= m;
  y_.run -= m;
  if (x_.run != 0) {
    FlushX(!SameXToken());
  } else if (y_.run != 0) {
    FlushY(!SameYToken());
  }
  // A diagonal step goes the way each axis last went: turn the axes that differ.
  if (x_.direction != x_.last_token_direction) {
    text_ += XLetter(x_.direction);
    state_ = kXToken;
    x_.last_token_direction = x_.direction;
  }
  if (y_.direction != y_.last_token_direction) {
    text_ += YLetter(y_.direction);
    state_ = kYToken;
    y_.last_token_direction = y_.direction;
  }
  if (state_ == kDiagonalToken) {
    ExtendLastDistance(m);
  } else {
    text_ += kLetterDiagonal;
    AppendDistance(text_, Steps(m));
    state_ = kDiagonalToken;
  }
}

// A fast move with the laser off to the first point of a distant path. The head stops a
// ramp short of (or beyond) the point so that it reaches cutting speed there; the table
// is written for the axes not swapped, u being device x and v device y, and read with
// the axes exchanged otherwise.
void CuttingWriter::Travel(std::int64_t dx, std::int64_t dy) {
  const bool nx = dx >= 0, ny = dy >= 0;
  const bool swap = settings_.swap_axis;
  const std::int64_t a = std::llabs(swap ? dy : dx), b = std::llabs(swap ? dx : dy);
  const bool nu = swap ? ny : nx, nv = swap ? nx : ny;
  const AxisRun& u = swap ? y_ : x_;
  const AxisRun& v = swap ? x_ : y_;
  const auto u_opposite = [&] { return swap ? YLetter(!ny) : XLetter(!nx); };
  const auto v_opposite = [&] { return swap ? XLetter(!nx) : YLetter(!ny); };
  const int u_token = swap ? kYToken : kXToken;
  const std::int64_t r = settings_.ramp;
  // ou and ov are offsets along u and v, flipped below to the sign of each move: a negative offset
  // stops short of the point, a positive one goes past it.
  std::int64_t ou = 0, ov = 0;
  std::string letters;
  if (state_ == kDiagonalToken) {
    const bool same_u = nu == u.direction, same_v = nv == v.direction;
    if (!same_u && !same_v) {
      ou = r;
    } else if (same_u && !same_v) {
      if (r < a) {
        ou = -r;
      } else {
        ou = r;
        letters = {u_opposite(), kLetterDiagonal};
      }
    } else if (!same_u && same_v) {
      ou = r;
      if (b > 2 * r) {
        ov = -2 * r;
      } else {
        letters = {v_opposite(), kLetterDiagonal};
      }
    } else {
      ou = r < a ? -r : r;
      if (b > 2 * r) ov = -2 * r;
      if (b <= 2 * r && r >= a) letters = {u_opposite(), v_opposite(), kLetterDiagonal};
      if (b <= 2 * r && r < a) letters = {v_opposite(), kLetterDiagonal};
      if (b > 2 * r && r >= a) letters = {u_opposite(), kLetterDiagonal};
    }
  } else if (state_ == u_token) {
    if (b <= r) {
      letters = {v_opposite()};
    } else {
      ov = -r;
      ou = nu != u.direction || r >= a ? r : -r;
      if (nu == u.direction && r >= a) letters = {u_opposite()};
    }
  } else if (nv == v.direction) {
    if (b > 2 * r) {
      ov = -2 * r;
    } else {
      letters = {v_opposite()};
    }
  }
  std::int64_t ox = swap ? ov : ou, oy = swap ? ou : ov;
  if (dx < 0) ox = -ox;
  if (dy < 0) oy = -oy;
  text_ += letters;
  text_ += 'N';
  AppendMove(text_, dx + ox, dy + oy);
  text_ += kSkipEnd;
  text_ += XLetter(nx);
  text_ += YLetter(ny);
  // After a travel, both axes stand in the move's direction with nothing pending, and the last
  // token counts as y.
  state_ = kYToken;
  x_ = {nx, 0, nx};
  y_ = {ny, 0, ny};
}

// Adds n to the distance at the end of the text, rewriting it in place.
void CuttingWriter::ExtendLastDistance(std::int64_t n) {
  const std::size_t size = text_.size();
  const char last = size > 0 ? text_[size - 1] : '\0';
  if (size >= 3 && IsDistanceDigit(text_[size - 3]) && IsDistanceDigit(text_[size - 2]) &&
      IsDistanceDigit(last)) {
    // Three trailing digits are read as their number: text ending in 012 with n 5 becomes 17,
    // written back by AppendDistance.
    n += (text_[size - 3] - '0') * 100 + (text_[size - 2] - '0') * 10 + (last - '0');
    text_.resize(size - 3);
  } else if (last >= 'a' && last <= 'z' && size >= 2 && text_[size - 2] == '|') {
    n += LetterValue(last) + 25;
    text_.resize(size - 2);
  } else if (last >= 'a' && last < 'z') {
    n += LetterValue(last);
    text_.resize(size - 1);
  }
  AppendDistance(text_, Steps(n));
}

}  // namespace tessaroxa::jobcompiler
