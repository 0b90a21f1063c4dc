// Private to the raster compiler: the line algorithm shared by both row sources. It
// walks the rows from the top, keeps the stretch [left, right] that the head travels,
// writes the laser switch points of each line as distances and skips blank rows.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>

#include "jobcompiler/job_settings.h"
#include "jobcompiler/progress_report.h"
#include "jobcompiler/qeltrace.h"
#include "jobcompiler/raster_rows.h"

namespace tessaroxa::jobcompiler {

// The letters of a raster job, fixed by the job's axes: image rows are device lines.
struct LineLetters {
  char forward;
  char backward;
  char line_step;
};
inline LineLetters LineLettersFor(bool swap_axis) {
  return swap_axis ? LineLetters{kLetterPlusX, kLetterMinusX, kLetterPlusY}
                   : LineLetters{kLetterPlusY, kLetterMinusY, kLetterPlusX};
}

struct LineSettings {
  std::int64_t step = 1;      // device steps per pixel
  std::int64_t backlash = 0;  // steps
  bool grave = true;
  bool unidirectional = false;
  bool adjust_test = false;
  LineLetters letters{};
};

template <class Rows>
class RasterLineWriter {
 public:
  RasterLineWriter(const Rows& rows, const LineSettings& settings, std::string& text)
      : rows_(rows),
        settings_(settings),
        text_(text),
        height_(rows.Height()),
        right_(rows.Width() - 1) {}

  // Finds the first row to burn; false when nothing in the job is burnable.
  bool FindFirstLine() {
    first_row_ = settings_.unidirectional ? ScanRight(0) : PairedScanRight(0);
    return first_row_ < height_;
  }
  // Rows above the first line; valid after FindFirstLine.
  std::int32_t FirstRow() const { return first_row_; }

  // Writes every line; false when the compile was cancelled.
  bool WriteLines(CompileProgress& progress) {
    row_ = first_row_;
    if (!progress.Advance(first_row_)) return false;
    const bool written =
        settings_.unidirectional ? WriteUnidirectional(progress) : WriteBidirectional(progress);
    text_.Flush();
    return written;
  }

  std::int32_t LinesWritten() const { return lines_; }
  std::int32_t LastRow() const { return last_row_; }
  std::int32_t Left() const { return left_; }
  std::int32_t Right() const { return right_; }

 private:
  bool WriteBidirectional(CompileProgress& progress) {
    while (row_ < height_) {
      const bool forward = lines_ % 2 == 0;
      std::int64_t pending = lines_ > 0 && settings_.backlash > 0 ? settings_.backlash : 0;
      if (!skipped_) text_.Letter(forward ? settings_.letters.forward : settings_.letters.backward);
      if (forward) {
        if (lines_ > 0) PairedScanRight(row_);
        const bool allowed = !settings_.adjust_test || row_ < height_ / 2;
        WriteForward(Line(allowed), pending);
      } else {
        PairedScanLeft(row_);
        const bool allowed = !settings_.adjust_test || row_ > height_ / 2;
        WriteBackward(Line(allowed), pending);
      }
      if (settings_.backlash < 0) {
        text_.Letter(kLetterLaserOff);
        text_.Token(static_cast<std::uint64_t>(-settings_.backlash), '\0');
      }
      if (!NextLine(progress)) return !progress.Cancelled();
    }
    return true;
  }

  bool WriteUnidirectional(CompileProgress& progress) {
    while (row_ < height_) {
      if (!skipped_) text_.Letter(settings_.letters.forward);
      if (lines_ > 0) ScanRight(row_);
      std::int64_t pending = 0;
      WriteForward(Line(true), pending);
      last_row_ = row_;
      ++row_;
      ++lines_;
      if (row_ >= height_) break;
      out_ = ScanLeft(row_);
      if (row_ + out_ >= height_) break;
      // Back to the left end of the next line, with the laser off.
      text_.Letter(settings_.letters.backward);
      text_.Token(static_cast<std::uint64_t>((right_ - left_ + 1) * settings_.step), '\0');
      if (!SkipBlankRows(progress)) return false;
    }
    return true;
  }

  // Moves past the line just written and the blank rows after it; false when the job
  // ends here (the rest is blank) or the compile was cancelled.
  bool NextLine(CompileProgress& progress) {
    last_row_ = row_;
    ++row_;
    ++lines_;
    if (row_ + out_ >= height_) return false;
    return SkipBlankRows(progress);
  }

  bool SkipBlankRows(CompileProgress& progress) {
    skipped_ = out_ > 0;
    if (skipped_) {
      text_.Letter('N');
      text_.Letter(settings_.letters.line_step);
      text_.Token(static_cast<std::uint64_t>(out_ * settings_.step), '\0');
      text_.Text(kSkipEnd);
      row_ += out_;
    }
    return progress.Advance(out_ + 1);
  }

  using RowView = decltype(std::declval<const Rows&>().Row(0));

  // The pixels that burn on the current line: a line that the adjust test does not allow
  // burns nothing with grave set and everything with grave clear.
  class LineView {
   public:
    LineView(const RowView& row, bool allowed, bool constant)
        : row_(row), allowed_(allowed), constant_(constant) {}
    template <class Emit>
    void ForEachSwitchForward(std::int32_t first, std::int32_t last, Emit&& emit) const {
      if (allowed_) {
        row_.ForEachSwitchForward(first, last, emit);
      } else if (constant_ && first <= last) {
        emit(first);
      }
    }
    template <class Emit>
    void ForEachSwitchBackward(std::int32_t last, std::int32_t first, Emit&& emit) const {
      if (allowed_) {
        row_.ForEachSwitchBackward(last, first, emit);
      } else if (constant_ && first <= last) {
        emit(last);
      }
    }

   private:
    RowView row_;
    bool allowed_;
    bool constant_;
  };

  LineView Line(bool allowed) const { return LineView(rows_.Row(row_), allowed, !settings_.grave); }

  void AppendSwitch(std::int64_t pixels, std::int64_t& pending, bool on) {
    text_.Token(static_cast<std::uint64_t>(pixels * settings_.step + pending),
                on ? kLetterLaserOn : kLetterLaserOff);
    pending = 0;
  }

  // Pixels left_ up to right_. A switch at pixel p is written as the distance from the
  // previous switch (or from one pixel before the line), counting p itself.
  void WriteForward(const LineView& line, std::int64_t& pending) {
    bool on = false;
    std::int64_t previous = std::int64_t{left_} - 1;
    line.ForEachSwitchForward(left_, right_, [&](std::int32_t p) {
      on = !on;
      AppendSwitch(p - previous, pending, on);
      previous = p;
    });
    text_.Token(static_cast<std::uint64_t>((right_ - previous) * settings_.step + pending), '\0');
  }

  void WriteBackward(const LineView& line, std::int64_t& pending) {
    bool on = false;
    std::int64_t previous = std::int64_t{right_} + 1;
    line.ForEachSwitchBackward(right_, left_, [&](std::int32_t p) {
      on = !on;
      AppendSwitch(previous - p, pending, on);
      previous = p;
    });
    text_.Token(static_cast<std::uint64_t>((previous - left_) * settings_.step + pending), '\0');
  }

  // Walks down from row until a row holds a burnable pixel; returns the rows passed and
  // sets the bound from the row found (none found: the bound stays).
  std::int32_t ScanLeft(std::int32_t row) {
    for (std::int32_t r = row; r < height_; ++r) {
      const std::int32_t pixel = rows_.Row(r).Leftmost();
      if (pixel < 0) continue;
      left_ = pixel;
      if (left_ >= right_) left_ = std::max(0, right_ - 1);
      return r - row;
    }
    return height_ - row;
  }

  std::int32_t ScanRight(std::int32_t row) {
    for (std::int32_t r = row; r < height_; ++r) {
      const std::int32_t pixel = rows_.Row(r).Rightmost();
      if (pixel < 0) continue;
      right_ = pixel;
      if (left_ >= right_) right_ = std::min(rows_.Width() - 1, left_ + 1);
      return r - row;
    }
    return height_ - row;
  }

  // Scans from row, then again from the row after the one found (its count goes to
  // out_), keeping the wider bound of the two rows.
  std::int32_t PairedScanLeft(std::int32_t row) {
    const std::int32_t count = ScanLeft(row);
    const std::int32_t first = left_;
    out_ = row + count < height_ ? ScanLeft(row + count + 1) : 0;
    left_ = std::min(left_, first);
    return count;
  }

  std::int32_t PairedScanRight(std::int32_t row) {
    const std::int32_t count = ScanRight(row);
    const std::int32_t first = right_;
    out_ = row + count < height_ ? ScanRight(row + count + 1) : 0;
    right_ = std::max(right_, first);
    return count;
  }

  const Rows& rows_;
  const LineSettings& settings_;
  StagedText text_;
  const std::int32_t height_;
  std::int32_t left_ = 0;
  std::int32_t right_;
  std::int32_t row_ = 0;
  std::int32_t first_row_ = 0;
  std::int32_t last_row_ = 0;
  std::int32_t lines_ = 0;
  std::int32_t out_ = 0;
  bool skipped_ = true;
};

}  // namespace tessaroxa::jobcompiler
