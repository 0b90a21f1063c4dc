// The notification-area icon's rules without the platform: the shell record it keeps,
// which calls reach the shell when a property changes, and the click, hover and balloon
// timers on a clock the host keeps. The host does what needs the platform: the shell
// call itself, the pointer, the icon's rectangle, focus, the menu and the double-click
// event.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tessaroxa::designer {

// The shell's notification-icon calls, by their values.
enum class TrayCall : std::uint32_t { kAdd = 0, kModify = 1, kDelete = 2, kSetVersion = 4 };

// The record's flags that the icon uses, by the shell's values.
inline constexpr std::uint32_t kTrayMessageFlag = 0x01;
inline constexpr std::uint32_t kTrayIconFlag = 0x02;
inline constexpr std::uint32_t kTrayTipFlag = 0x04;
inline constexpr std::uint32_t kTrayInfoFlag = 0x10;
inline constexpr std::uint32_t kTrayGuidFlag = 0x20;
inline constexpr std::uint32_t kTrayShowTipFlag = 0x80;
inline constexpr std::uint32_t kTrayInfoIcon = 1;  // the balloon's information icon

// The window message the shell sends the icon's window (WM_USER + 1).
inline constexpr std::uint32_t kTrayCallbackMessage = 0x401;

// What the callback's LParam names in its low word: mouse messages and balloon events.
inline constexpr std::uint32_t kTrayMouseMove = 0x200;
inline constexpr std::uint32_t kTrayLeftDown = 0x201;
inline constexpr std::uint32_t kTrayLeftUp = 0x202;
inline constexpr std::uint32_t kTrayLeftDoubleClick = 0x203;
inline constexpr std::uint32_t kTrayRightDown = 0x204;
inline constexpr std::uint32_t kTrayRightUp = 0x205;
inline constexpr std::uint32_t kTrayBalloonShow = 0x402;
inline constexpr std::uint32_t kTrayBalloonUserClick = 0x405;

// The record's text fields in characters, the terminating zero included.
inline constexpr std::size_t kTrayTipChars = 128;
inline constexpr std::size_t kTrayOldTipChars = 64;  // the first record layout's
inline constexpr std::size_t kTrayInfoChars = 256;
inline constexpr std::size_t kTrayInfoTitleChars = 64;

// Which layout of the shell's record a Windows version reads: the Win32 glue turns it
// into the size of that layout for the build it is compiled for.
enum class TrayRecordLayout { kFirst, kBalloons, kGuid, kFull };

struct TrayRecord {
  TrayRecordLayout layout = TrayRecordLayout::kFull;
  std::uint32_t flags = 0;
  std::uint32_t callbackMessage = kTrayCallbackMessage;
  std::uintptr_t icon = 0;
  std::wstring tip, info, infoTitle;  // already cut to their fields
  std::uint32_t infoFlags = kTrayInfoIcon;
  std::uint32_t version = 0;  // shares its place with the balloon timeout
  bool operator==(const TrayRecord&) const = default;
};

// The record made when the icon is created, for Windows `major`.`minor`.
TrayRecord InitialTrayRecord(int major, int minor, std::uintptr_t defaultIcon);
// The icon's tooltip from the pack's two-part text: its first "|" becomes a line break.
std::wstring TrayHintText(const std::wstring& packText);
// `text` cut to a field of `fieldChars` characters, one of which is the terminating zero.
std::wstring CutTrayText(const std::wstring& text, std::size_t fieldChars);

struct TrayPoint {
  int x = 0, y = 0;
};
struct TrayRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(TrayPoint p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
};

class TrayHost {
 public:
  virtual ~TrayHost() = default;
  virtual bool Shell(TrayCall call, const TrayRecord& record) = 0;
  virtual std::uint64_t NowMs() const = 0;
  virtual TrayPoint Pointer() const = 0;
  // The icon's screen rectangle; nothing when the shell tells none.
  virtual std::optional<TrayRect> MeasureIconRect(TrayPoint pointer) = 0;
  virtual bool ApplicationActive() const = 0;
  virtual void FocusMainForm() = 0;
  virtual bool HasPopupMenu() const = 0;
  // Brings the owner window forward and pops the menu up at `at`.
  virtual void ShowPopupMenu(TrayPoint at) = 0;
  virtual bool HasDoubleClickEvent() const = 0;
  virtual void DoubleClick() = 0;
};

struct TraySetup {
  int major = 6, minor = 1;  // the Windows version
  unsigned doubleClickMs = 500;
  std::uintptr_t defaultIcon = 0;
};

enum class TrayTimer { kClick, kBalloon, kHover };
inline constexpr unsigned kTrayBalloonMs = 3000;

class TrayNotifyLogic {
 public:
  // Asks the shell for its newest behaviour once (the version field is cleared after).
  TrayNotifyLogic(TrayHost& host, const TraySetup& setup);

  void SetHint(const std::wstring& text);
  void SetInfo(const std::wstring& text);
  void SetInfoTitle(const std::wstring& text);
  const std::wstring& Hint() const { return hint_; }
  const std::wstring& Info() const { return info_; }
  const std::wstring& InfoTitle() const { return infoTitle_; }
  // The handle put into the record (the caller passes the default icon for none).
  void SetIcon(std::uintptr_t icon);
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }
  void SetBalloon(bool balloon);
  bool Balloon() const { return balloon_; }
  void SetAllowPopup(bool allow) { allowPopup_ = allow; }
  bool AllowPopup() const { return allowPopup_; }
  void SetDblClkEnable(bool enable) { dblClkEnable_ = enable; }
  bool DblClkEnable() const { return dblClkEnable_; }
  // The pointer rests on the icon.
  bool Hovering() const { return hovering_; }

  // The shell's callback, with its LParam.
  void Callback(std::uint64_t lParam);
  // The shell came back (its "TaskbarCreated" broadcast).
  void TaskbarCreated();
  // The session ends, or the icon goes.
  void Remove();

  // Runs the timers that are due on the host's clock.
  void Tick();
  // When the next timer is due, on the host's clock; nothing when none runs.
  std::optional<std::uint64_t> NextDue() const;
  bool TimerRunning(TrayTimer timer) const { return Timer(timer).running; }
  unsigned TimerInterval(TrayTimer timer) const { return Timer(timer).interval; }

  const TrayRecord& Record() const { return record_; }

 private:
  struct Clocked {
    unsigned interval = 1;
    bool running = false;
    std::uint64_t due = 0;
  };
  Clocked& Timer(TrayTimer timer) { return timers_[static_cast<std::size_t>(timer)]; }
  const Clocked& Timer(TrayTimer timer) const { return timers_[static_cast<std::size_t>(timer)]; }
  void Start(TrayTimer timer);
  void Stop(TrayTimer timer) { Timer(timer).running = false; }
  bool Notify(TrayCall call);
  void Modify();
  void ShowInfo();
  void MouseMove();
  void RightButtonUp();
  void ClickTimer();
  void BalloonTimer();
  void HoverTimer();
  void MeasureIconRect();
  bool ClickOnIcon() const;

  TrayHost& host_;
  TrayRecord record_;
  std::wstring hint_, info_, infoTitle_;
  std::array<Clocked, 3> timers_{};
  std::optional<TrayRect> iconRect_;
  bool visible_ = false;
  bool balloon_ = false;
  bool allowPopup_ = true;
  bool dblClkEnable_ = true;
  bool hovering_ = false;
  bool doubleClickPending_ = false;
  bool rightButtonDown_ = false;
};

}  // namespace tessaroxa::designer
