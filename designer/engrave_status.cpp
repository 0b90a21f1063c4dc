/*
 * Turns the job compiler's status reports, given as a kind and a pointer-sized value, into what
 * the tray balloon and the job commands show. Every text is looked up by entry in the language
 * pack's status table. NoJobReports keeps state across reports: Swallow follows eskNoJob, compile
 * start and eskJobFinished to hold back the finished report that repeats a missing job. Shown
 * keeps the last tray text that was not a compile's own, so the window can show it again for a
 * held-back report. Pause captions are split once from the pack text, and PauseFaceOf then picks
 * the command's image and caption at idle moments.
 */
#include "designer/engrave_status.h"

#include <cstdio>

#include "jobcompiler/status_report.h"

namespace tessaroxa::designer {

using namespace jobcompiler;

namespace {

// The table's entries by what they say.
enum StatusEntry : int {
  kAbsent = 0,
  kConnected = 1,
  kNotReady = 2,
  kReady = 3,
  kSending = 4,
  kStopped = 5,
  kResumed = 6,
  kPaused = 7,
  kFinished = 8,
  kFinishedWithStatistics = 9,
  kHoursUnit = 10,
  kMinutesUnit = 11,
  kSecondsUnit = 12,
  kErrorRateLabel = 13,
  kWaiting = 14,
  kCompiling = 15,
  kFileWritten = 16,
};

constexpr std::uint32_t kSecondsMask = 0xFFFFF;
constexpr int kRateShift = 20;

// An entry past the table's end, or a negative one made huge by the cast, reads as an empty text;
// returning the static keeps the reference valid after the call.
const std::wstring& Text(const StatusTexts& texts, int entry) {
  static const std::wstring kNone;
  return static_cast<std::size_t>(entry) < texts.size() ? texts[static_cast<std::size_t>(entry)]
                                                        : kNone;
}

// For example, kSending with percent 40 gives the entry's text followed by "[40%]".
std::wstring WithPercent(const StatusTexts& texts, int entry, std::intptr_t percent) {
  return Text(texts, entry) + L"[" + std::to_wstring(percent) + L"%]";
}

// Numbers in the balloon are written with "." whatever the user's locale.
std::wstring TwoDecimals(double value) {
  // The largest rate that fits above bit 19 is 4095 hundredths, which prints as "40.95", far
  // inside 32 characters.
  wchar_t text[32] = {};
  std::swprintf(text, 32, L"%.2f", value);
  return text;
}

// Zero is a plain finish, a negative value means waiting, and a positive one carries statistics
// and the end sound.
StatusDisplay JobFinishedDisplay(const StatusTexts& texts, std::intptr_t value) {
  // The value arrives in a pointer-sized LParam; it was posted as 32 bits.
  const auto posted = static_cast<std::int32_t>(value);
  StatusDisplay display;
  if (posted == 0) display.info = Text(texts, kFinished);
  if (posted < 0) display.info = Text(texts, kWaiting);
  if (posted > 0) {
    display.info = FinishedJobText(texts, static_cast<std::uint32_t>(posted));
    display.playEndSound = true;
  }
  // The balloon shows for -1 and above; a value of -2 or lower changes the text without showing
  // the balloon.
  display.balloon = posted >= -1;
  return display;
}

}  // namespace

std::wstring FinishedJobText(const StatusTexts& texts, std::uint32_t value) {
  // Worked example: 3725 seconds with a rate of 250 gives "[1h2m5s]" and then "[2.50%]", each unit
  // written with its table entry. Hours and minutes are left out when zero, but seconds always
  // appear.
  const std::uint32_t seconds = value & kSecondsMask;
  const std::uint32_t rate = value >> kRateShift;
  std::wstring time = std::to_wstring(seconds % 60) + Text(texts, kSecondsUnit) + L"]\r";
  if (const std::uint32_t minutes = seconds % 3600 / 60; minutes != 0)
    time = std::to_wstring(minutes) + Text(texts, kMinutesUnit) + time;
  if (const std::uint32_t hours = seconds / 3600; hours != 0)
    time = std::to_wstring(hours) + Text(texts, kHoursUnit) + time;
  return Text(texts, kFinishedWithStatistics) + L"[" + time + Text(texts, kErrorRateLabel) + L"[" +
         TwoDecimals(rate / 100.0) + L"%]";
}

std::optional<NoJobBox> NoJobBoxOf(std::intptr_t reason) {
  // Entries of "MESSAGE_BOX".
  constexpr int kWriteFailed = 12, kNotAJobFile = 16, kLaserPathUnread = 19, kTooLarge = 25;
  switch (reason) {
    case njrPlotterFile:
      return NoJobBox{kNotAJobFile, std::nullopt};
    case njrTooLarge:
      return NoJobBox{kTooLarge, std::nullopt};
    case njrLaserPathFile:
      return NoJobBox{kLaserPathUnread, kNotAJobFile};
    case njrNotWritten:
      return NoJobBox{kWriteFailed, std::nullopt};
    // Any reason not listed here gives no box.
    default:
      return std::nullopt;
  }
}

// pending_ is set by a no-job report and cleared by a compile start. Only the first eskJobFinished
// carrying kNoJobCompiled after it is swallowed, and that also clears the flag.
bool NoJobReports::Swallow(std::int32_t kind, std::intptr_t value) {
  switch (kind) {
    case eskNoJob:
      // A refused laser-path file is no compile: no older report follows it.
      pending_ = value != njrLaserPathFile;
      return false;
    case eskCompileStarted:
      pending_ = false;
      return false;
    case eskJobFinished:
      if (!pending_ || value != kNoJobCompiled) return false;
      pending_ = false;
      return true;
    default:
      return false;
  }
}

void NoJobReports::Shown(std::int32_t kind, const std::wstring& text) {
  // Compile start and compile percent are not recorded, so EngraverText keeps the engraver's last
  // own report.
  if (kind != eskCompileStarted && kind != eskCompilePercent) engraverText_ = text;
}

StatusDisplay StatusDisplayOf(const StatusTexts& texts, std::int32_t kind, std::intptr_t value,
                              const std::wstring& fileName) {
  StatusDisplay display;
  // The balloon shows by default; only percent and finished reports decide otherwise.
  display.balloon = true;
  switch (kind) {
    case eskReady:
      display.info = Text(texts, value != 0 ? kReady : kNotReady);
      break;
    case eskSendPercent:
    case eskCompilePercent:
      display.info = WithPercent(texts, kind == eskSendPercent ? kSending : kCompiling, value);
      // Only the first and last percent show the balloon: 0 and 100 show it, while 37 only updates
      // the text.
      display.balloon = value == 0 || value == 100;
      break;
    case eskStopped:
      display.info = Text(texts, kStopped);
      break;
    case eskPaused:
      display.info = Text(texts, value != 0 ? kPaused : kResumed);
      break;
    case eskJobFinished:
      return JobFinishedDisplay(texts, value);
    case eskCompileStarted:
      // No info is set, so the balloon keeps its text while the window draws.
      display.processMessages = true;
      break;
    case eskFileWritten:
      display.info = Text(texts, kFileWritten) + L"\r" + fileName;
      break;
    default:
      break;
  }
  return display;
}

DeviceDisplay DeviceStatusDisplay(const StatusTexts& texts, bool connected, bool iconVisible) {
  DeviceDisplay display;
  display.info = Text(texts, connected ? kConnected : kAbsent);
  // A visible icon stays: it came from the engraver or the user's own choice.
  display.showIcon = !iconVisible && connected;
  display.pushSettings = connected;
  return display;
}

// "Pause|Resume%Start" splits into three parts. With no bar, the whole text is the pause caption.
// With a bar but no percent sign, everything after the bar is the resume caption. A percent sign
// before the bar is not searched for.
PauseCaptions SplitPauseCaptions(const std::wstring& packText) {
  PauseCaptions captions;
  const std::size_t bar = packText.find(L'|');
  captions.pause = packText.substr(0, bar);
  if (bar == std::wstring::npos) return captions;
  const std::size_t percent = packText.find(L'%', bar + 1);
  captions.resume = packText.substr(
      bar + 1, percent == std::wstring::npos ? std::wstring::npos : percent - bar - 1);
  if (percent != std::wstring::npos) captions.start = packText.substr(percent + 1);
  return captions;
}

PauseFace PauseFaceOf(const PauseCaptions& captions, std::intptr_t jobs, bool running, bool paused,
                      int currentImage) {
  PauseFace face;
  if (running && !paused) {
    face.image = kPauseImage;
    if (currentImage != kPauseImage) face.caption = captions.pause;
    return face;
  }
  face.image = kStartOrResumeImage;
  // While nothing runs the caption always carries the job count, for example "[3]" followed by the
  // start caption for three jobs.
  if (!running)
    face.caption = L"[" + std::to_wstring(jobs) + L"]" + captions.start;
  else if (currentImage != kStartOrResumeImage)
    face.caption = captions.resume;
  return face;
}

EngraveActionStates EngraveActionStatesOf(std::intptr_t jobs, bool running, bool deviceOpen) {
  EngraveActionStates states;
  // Clearing tasks needs at least one job and nothing running. Reset and release share one rule:
  // idle with the device open.
  states.tasksClear = jobs >= 1 && !running;
  states.pause = jobs > 0 || running;
  states.stop = running;
  states.reset = !running && deviceOpen;
  states.release = states.reset;
  return states;
}

}  // namespace tessaroxa::designer
