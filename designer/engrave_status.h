// The device status as the main window shows it, without the platform: the balloon text
// of each report of the job compiler, the face of the pause command and which job
// commands may run. The window does what these answers say.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaroxa::designer {

// The device-status table of the language pack (entries 0 to 16 are read here).
using StatusTexts = std::vector<std::wstring>;

// What one status report changes while the program is not closing for a job.
struct StatusDisplay {
  std::optional<std::wstring> info;  // the balloon's new text, when it changes
  bool balloon = false;              // the balloon is shown
  bool playEndSound = false;         // a job finished with its statistics
  bool processMessages = false;      // let the window draw before a compile starts
};

// `kind` and `value` as the job compiler posts them (TEngraverStatusKind, LParam); the
// device report is DeviceStatusDisplay's. `fileName` is the text a eskFileWritten value
// points to, copied by the caller.
StatusDisplay StatusDisplayOf(const StatusTexts& texts, std::int32_t kind, std::intptr_t value,
                              const std::wstring& fileName = {});

// The "MESSAGE_BOX" entries of the box that says why a compile or a laser-path file gave
// no job (a reason of eskNoJob): the text, and a second one that names the reason.
// Nothing for a stopped compile, and for a job picture, whose page shows what it holds.
struct NoJobBox {
  int text = 0;
  std::optional<int> reason;
};
std::optional<NoJobBox> NoJobBoxOf(std::intptr_t reason);

// A compile without a job is reported twice: eskNoJob with its reason, then, for hosts
// that know only the older reports, eskJobFinished with the value 1. The second is no
// finished job and must not be shown as one. Nor may the compile's last percent stay
// shown, as if a job were still being prepared: the tray says again what it last said
// of the engraver itself.
class NoJobReports {
 public:
  // True for the older report of a compile whose missing job was just reported: the
  // window shows EngraverText() for it, when there is one.
  bool Swallow(std::int32_t kind, std::intptr_t value);
  // The tray's text for a report was `text`.
  void Shown(std::int32_t kind, const std::wstring& text);
  const std::wstring& EngraverText() const { return engraverText_; }

 private:
  bool pending_ = false;
  std::wstring engraverText_;  // of the last report that was not a compile's own
};

// The balloon text of a finished job with its statistics: bits 0-19 of the posted
// 32-bit value are its seconds, the bits above its packet error rate in hundredths of a
// percent.
std::wstring FinishedJobText(const StatusTexts& texts, std::uint32_t value);

// The device was connected (or removed) while the program is not closing.
struct DeviceDisplay {
  std::wstring info;
  bool showIcon = false;      // a hidden icon gets the device picture and shows
  bool pushSettings = false;  // the plug-in sends the engraver settings
};
DeviceDisplay DeviceStatusDisplay(const StatusTexts& texts, bool connected, bool iconVisible);

// The pack's pause entry in its three parts: "pause|resume%start".
struct PauseCaptions {
  std::wstring pause, resume, start;
};
PauseCaptions SplitPauseCaptions(const std::wstring& packText);

inline constexpr int kPauseImage = 50;
inline constexpr int kStartOrResumeImage = 51;

// The pause command's face at an idle moment. A caption is set only when it may have
// changed: at every idle moment while nothing runs, otherwise when the image changes.
struct PauseFace {
  int image = kStartOrResumeImage;
  std::optional<std::wstring> caption;
};
PauseFace PauseFaceOf(const PauseCaptions& captions, std::intptr_t jobs, bool running, bool paused,
                      int currentImage);

// Which job commands may run, from the job compiler's answers.
struct EngraveActionStates {
  bool tasksClear = false, pause = false, stop = false, reset = false, release = false;
  bool operator==(const EngraveActionStates&) const = default;
};
EngraveActionStates EngraveActionStatesOf(std::intptr_t jobs, bool running, bool deviceOpen);

}  // namespace tessaroxa::designer
