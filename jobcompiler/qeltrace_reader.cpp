/*
 * Parses QelTrace distance tokens back into step counts. On malformed input it records the first
 * error with its position and jumps to the end of the text, so every later Peek returns '\0' and
 * reading stops.
 */
#include "jobcompiler/qeltrace_reader.h"

namespace tessaroxa::jobcompiler {

void QelTraceReader::Expect(char c) {
  if (Peek() != c) {
    Fail(std::string("expected '") + c + "'");  // stays at the end of the text
    return;
  }
  ++pos_;
}

void QelTraceReader::Fail(const std::string& message) {
  // Only the first error is kept; later failures just move to the end again.
  if (error_.empty()) error_ = message + " at " + std::to_string(pos_);
  pos_ = text_.size();
}

bool QelTraceReader::AtJobEnd() const {
  return text_.compare(pos_, 4, "FNSE") == 0 && pos_ + 4 == text_.size();
}

std::int64_t QelTraceReader::Distance() {
  std::int64_t n = 0;
  while (Peek() == 'z') {
    n += 255;
    ++pos_;
  }
  const char c = Peek();
  if (c >= 'a' && c <= 'y') {
    ++pos_;
    return n + (c - 'a' + 1);
  }
  if (c == '|') {
    ++pos_;
    const char letter = Peek();
    ++pos_;
    if (letter < 'a' || letter > 'z') Fail("a bar without a letter");
    return n + (letter - 'a' + 26);
  }
  if (c >= '0' && c <= '9') {
    int r = 0;
    for (int i = 0; i < 3; ++i) {
      const char digit = Peek();
      if (digit < '0' || digit > '9') {
        Fail("three digits expected");
        return n;
      }
      r = r * 10 + (digit - '0');
      ++pos_;
    }
    // Values below 52 are written as letters, so a three-digit code below 52 is rejected.
    if (r < 52 || r > 254) Fail("three digits out of range");
    return n + r;
  }
  // With no remainder character, only the "z" total counts, which is how 0 and exact multiples of
  // 255 read.
  return n;
}

std::int64_t QelTraceReader::Axis() {
  const char letter = Peek();
  ++pos_;
  const std::int64_t n = Distance();
  return letter == 'L' || letter == 'T' ? -n : n;
}

}  // namespace tessaroxa::jobcompiler
