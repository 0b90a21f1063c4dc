/*
 * Builds QelTrace text: distances, moves, single axes and the command prefixes of the USB slots.
 * Every distance goes through AppendToken. When the distance is too large for one packed word, it
 * first writes one "z" per 255 steps. It then packs the rest with PackToken into a little-endian
 * word and appends only that word's used bytes. StagedText::LongToken does the same into the
 * staging buffer, so long distances keep the order of staged output. Moves write the x part before
 * the y part, each as a direction letter followed by the magnitude.
 */
#include "jobcompiler/qeltrace.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace tessaroxa::jobcompiler {
namespace {

using detail::kLongStep;

// PackToken puts the first character in the lowest byte, so copying the word's bytes in memory
// order yields the characters in text order only on a little-endian machine.
static_assert(std::endian::native == std::endian::little,
              "tokens are gathered in little-endian words");

std::uint64_t UnsignedMagnitude(std::int64_t value) {
  // Negating in unsigned arithmetic keeps the most negative value defined.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

void AppendAxis(std::string& text, char letter, std::int64_t value) {
  text.push_back(letter);
  AppendDistance(text, UnsignedMagnitude(value));
}

// The distance n, then the letter unless it is 0.
void AppendToken(std::string& text, std::uint64_t n, char letter) {
  // The compilers keep positions within 32 bits; a larger distance is a broken caller.
  if (n / kLongStep > text.max_size() - text.size()) throw std::length_error("distance too long");
  // With the "z" run written here, the remainder is below 255, so PackToken sees no long steps:
  // 1300 gives five "z" and then 25, "y".
  if (n >= kWordTokenLimit) {
    text.append(static_cast<std::size_t>(n / kLongStep), 'z');
    n %= kLongStep;
  }
  std::uint64_t token = 0;
  const unsigned length = PackToken(n, letter, token);
  // The packed token is at most 8 bytes: four "z", three digits and a letter.
  char bytes[sizeof(token)];
  std::memcpy(bytes, &token, sizeof(token));
  text.append(bytes, length);
}

}  // namespace

void StagedText::LongToken(std::uint64_t n, char letter) {
  const std::uint64_t long_steps = n / kLongStep;
  // A run of more than 256 "z" goes straight to the text; the flush comes first so that the staged
  // characters stay ahead of it.
  if (long_steps > kCapacity / 2) {
    Flush();
    AppendDistanceAndLetter(text_, n, letter);
    return;
  }
  // The 8 extra bytes are kept free because Token copies a whole word into the buffer, even when
  // the token is shorter.
  if (size_ + long_steps + sizeof(std::uint64_t) > kCapacity) Flush();
  std::memset(buffer_ + size_, 'z', static_cast<std::size_t>(long_steps));
  size_ += static_cast<std::size_t>(long_steps);
  // The remainder is below 255, so Token takes its packed path and never comes back here.
  Token(n % kLongStep, letter);
}

std::string_view CommandPrefix(CommandSlot slot) {
  switch (slot) {
    case CommandSlot::kStop:
      return "I";
    case CommandSlot::kPauseResume:
      return "PN";
    case CommandSlot::kUnlockMotors:
      return "IS2P";
    case CommandSlot::kHome:
      return "IPP";
    case CommandSlot::kHeadMoveSuffix:
      return "S1PF";
    case CommandSlot::kRaw:
      return "";
  }
  return "";
}

std::string ThreeDigits(std::int32_t n) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof(digits), n).ptr;
  const auto length = static_cast<std::size_t>(end - digits);
  // Zeros pad short numbers only: 7 gives "007", 1234 stays "1234".
  std::string text(length < 3 ? 3 - length : 0, '0');
  text.append(digits, length);
  return text;
}

void AppendDistance(std::string& text, std::uint64_t n) { AppendToken(text, n, '\0'); }

void AppendDistanceAndLetter(std::string& text, std::uint64_t n, char letter) {
  AppendToken(text, n, letter);
}

std::string EncodeDistance(std::uint64_t n) {
  std::string text;
  AppendDistance(text, n);
  return text;
}

void AppendMove(std::string& text, std::int64_t dx, std::int64_t dy) {
  if (dx != 0) AppendAxis(text, dx < 0 ? kLetterMinusX : kLetterPlusX, dx);
  if (dy != 0) AppendAxis(text, dy < 0 ? kLetterMinusY : kLetterPlusY, dy);
}

std::string EncodeMove(std::int64_t dx, std::int64_t dy) {
  std::string text;
  AppendMove(text, dx, dy);
  return text;
}

std::string EncodeMoveBetween(TPoint from, TPoint to) {
  std::string text = EncodeMove(std::int64_t{to.X} - from.X, std::int64_t{to.Y} - from.Y);
  // The "N" is added only when a move was written, so equal points give an empty text.
  if (!text.empty()) text.push_back('N');
  return text;
}

std::string EncodeAxis(Axis axis, std::int64_t value) {
  std::string text;
  if (axis == Axis::kX) {
    // A zero value writes the plus letter alone, because a distance of 0 encodes as no characters.
    AppendAxis(text, value < 0 ? kLetterMinusX : kLetterPlusX, value);
  } else {
    AppendAxis(text, value < 0 ? kLetterMinusY : kLetterPlusY, value);
  }
  return text;
}

}  // namespace tessaroxa::jobcompiler
