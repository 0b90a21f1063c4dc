// Building blocks of QelTrace, the engraver's instruction language: a stream of 8-bit
// ASCII characters that the engraver executes as it receives it. Every distance and
// position is a whole number of device steps.
#pragma once

#include <cstdint>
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
