// Building blocks of QelTrace, the engraver's instruction language: a stream of 8-bit
// ASCII characters that the engraver executes as it receives it. Every distance and
// position is a whole number of device steps.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "jobcompiler/points.h"

namespace tessaroxa::jobcompiler {

// Axis and laser letters.
inline constexpr char kLetterPlusX = 'R';
inline constexpr char kLetterMinusX = 'L';
inline constexpr char kLetterPlusY = 'B';
inline constexpr char kLetterMinusY = 'T';
inline constexpr char kLetterLaserOn = 'D';
inline constexpr char kLetterLaserOff = 'U';
inline constexpr char kLetterDiagonal = 'M';

// The steps a cutting head needs to reach its speed from standing, or to stop from it,
// by the gear of the job's speed code (1-4; any other counts as 1), or in slow mode. The
// cutting compiler writes its travel moves that much short of (or beyond) their target
// and leaves the rest to the engraver, which runs these ramps itself.
inline constexpr std::int64_t RampSteps(std::int32_t gear, bool slow_mode) {
  constexpr std::int64_t kRampByGear[5] = {128, 128, 128, 256, 352};
  return slow_mode ? 16 : kRampByGear[gear >= 1 && gear <= 4 ? gear : 1];
}

// Fixed texts.
inline constexpr std::string_view kRasterJobStart = "IV";
inline constexpr std::string_view kCuttingJobStart = "ICV";
inline constexpr std::string_view kJobEnd = "FNSE";
inline constexpr std::string_view kSkipEnd = "SE";
inline constexpr std::string_view kJoinStart = "@";
inline constexpr std::string_view kJoinEnd = "NSE";

// The command slots of the USB link, in the order it serves them, with their prefixes.
enum class CommandSlot : int {
  kStop = 1,
  kPauseResume = 2,
  kUnlockMotors = 3,
  kHome = 4,
  kHeadMoveSuffix = 5,  // never filled: its prefix ends every head-move command
  kRaw = 6,             // sent as given
};
std::string_view CommandPrefix(CommandSlot slot);

// The decimal text of n with "0" put in front until it is at least 3 characters long.
std::string ThreeDigits(std::int32_t n);

// A distance of n steps: n div 255 letters "z", then the remainder r: nothing for 0, a
// letter "a".."y" for 1-25, "|" and "a".."z" for 26-51, ThreeDigits for 52-254.
std::string EncodeDistance(std::uint64_t n);
void AppendDistance(std::string& text, std::uint64_t n);
// The distance followed by one letter (a laser switch, for instance).
void AppendDistanceAndLetter(std::string& text, std::uint64_t n, char letter);

// Distances below this limit and a letter fit one 64-bit word: up to four "z", three
// digits and the letter.
inline constexpr std::uint64_t kWordTokenLimit = 5 * 255;

namespace detail {
inline constexpr std::uint64_t kLongStep = 255;  // one "z"
struct RemainderCode {
  std::uint32_t chars;  // little-endian: the first character in the lowest byte
  std::uint32_t length;
};
constexpr std::array<RemainderCode, 255> MakeRemainderCodes() {
  std::array<RemainderCode, 255> codes{};
  for (std::uint32_t r = 1; r < 255; ++r) {
    if (r >= 52) {
      codes[r] = {(std::uint32_t{'0'} + r / 100) | (std::uint32_t{'0'} + r / 10 % 10) << 8 |
                      (std::uint32_t{'0'} + r % 10) << 16,
                  3};
    } else if (r >= 26) {
      codes[r] = {std::uint32_t{'|'} | (std::uint32_t{'a'} + r - 26) << 8, 2};
    } else {
      codes[r] = {std::uint32_t{'a'} + r - 1, 1};
    }
  }
  return codes;
}
inline constexpr std::array<RemainderCode, 255> kRemainderCodes = MakeRemainderCodes();
inline constexpr std::uint64_t kLongStepChars[5] = {0, 0x7A, 0x7A7A, 0x7A7A7A, 0x7A7A7A7A};
}  // namespace detail

// The token of a distance n below kWordTokenLimit, followed by the letter unless it is
// '\0', in the first bytes of a little-endian word; answers its length. The compilers'
// hottest path: a token costs a table look-up and a few shifts.
inline unsigned PackToken(std::uint64_t n, char letter, std::uint64_t& token) {
  const auto long_steps = static_cast<unsigned>(n / 255);
  const detail::RemainderCode code = detail::kRemainderCodes[n % 255];
  token = detail::kLongStepChars[long_steps] | std::uint64_t{code.chars} << (8 * long_steps);
  unsigned length = long_steps + code.length;
  if (letter != '\0') {
    token |= std::uint64_t{static_cast<unsigned char>(letter)} << (8 * length);
    ++length;
  }
  return length;
}

// Appends to a job text through a small staging area that goes to the text in blocks:
// appending each token to the string would cost more than finding it. Flush before the
// text is read; what is staged when the stage is dropped unflushed is lost.
class StagedText {
 public:
  explicit StagedText(std::string& text) : text_(text) {}
  StagedText(const StagedText&) = delete;
  StagedText& operator=(const StagedText&) = delete;

  void Letter(char letter) {
    if (size_ + 1 > kCapacity) Flush();
    buffer_[size_++] = letter;
  }
  void Text(std::string_view text) {
    if (size_ + text.size() > kCapacity) Flush();
    if (text.size() > kCapacity) {
      text_.append(text);
      return;
    }
    text.copy(buffer_ + size_, text.size());
    size_ += text.size();
  }
  // A distance, then the letter unless it is '\0'.
  void Token(std::uint64_t n, char letter) {
    if (n >= kWordTokenLimit) {
      LongToken(n, letter);
      return;
    }
    if (size_ + sizeof(std::uint64_t) > kCapacity) Flush();
    std::uint64_t token = 0;
    const unsigned length = PackToken(n, letter, token);
    std::memcpy(buffer_ + size_, &token, sizeof(token));
    size_ += length;
  }
  void Flush() {
    text_.append(buffer_, size_);
    size_ = 0;
  }

 private:
  static constexpr std::size_t kCapacity = 512;
  // The "z" of a long distance are staged as well, unless they would fill the stage. Kept
  // out of line: Token is the compilers' hottest path, long distances are rare.
  void LongToken(std::uint64_t n, char letter);

  std::string& text_;
  std::size_t size_ = 0;
  char buffer_[kCapacity];
};

// A relative move: the x part ("L"/"R" and the distance) when dx is not 0, then the y
// part ("T"/"B") when dy is not 0; empty for no move.
std::string EncodeMove(std::int64_t dx, std::int64_t dy);
void AppendMove(std::string& text, std::int64_t dx, std::int64_t dy);

// EncodeMove of to - from, followed by "N" when that is not empty.
std::string EncodeMoveBetween(TPoint from, TPoint to);

// One axis with its letter always written, a zero value counting as positive ("R",
// "B"): the named axes of a job start.
enum class Axis { kX, kY };
std::string EncodeAxis(Axis axis, std::int64_t value);

}  // namespace tessaroxa::jobcompiler
