// Reads QelTrace texts token by token: distances, expected letters and the axis parts
// of moves. The job replays of the tests and the simulated engraver build on it. A text
// that does not read stops the reader with a message instead of throwing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessaroxa::jobcompiler {

class QelTraceReader {
 public:
  const std::string& Error() const { return error_; }

 protected:
  explicit QelTraceReader(const std::string& text) : text_(text) {}

  static bool IsDistance(char c) {
    return (c >= 'a' && c <= 'z') || c == '|' || (c >= '0' && c <= '9');
  }

  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void Expect(char c);
  void Fail(const std::string& message);
  // At the closing "FNSE" that ends the text.
  bool AtJobEnd() const;

  // A distance: "z" for each 255, then a letter, a bar and a letter, or three digits.
  std::int64_t Distance();
  // A letter and its distance, negative for "L" and "T".
  std::int64_t Axis();

  const std::string& text_;
  std::string error_;
  std::size_t pos_ = 0;
};

}  // namespace tessaroxa::jobcompiler
