/*
 * Keeps the notification icon's shell record and decides which shell calls property changes, shell
 * callbacks and three host-clocked timers cause. Setters cut texts to the record's fields and send
 * a modify only while the icon is visible. Notify hands the record to the host and clears the
 * one-shot balloon flag after every call. Callback turns the shell's mouse and balloon events into
 * click, hover, popup and balloon state. The timers fire only when the host calls Tick, at the
 * time NextDue reports.
 */
#include "designer/tray_notify.h"

#include <algorithm>

namespace tessaroxa::designer {

namespace {

constexpr std::uint32_t kLowWord = 0xFFFF;

// Below 5 the first layout; 5.0 the balloon layout; any other 5.x the GUID layout; 6 and above the
// full one. For example, 5.1 gives kGuid.
TrayRecordLayout LayoutFor(int major, int minor) {
  if (major < 5) return TrayRecordLayout::kFirst;
  if (major == 5) return minor == 0 ? TrayRecordLayout::kBalloons : TrayRecordLayout::kGuid;
  return TrayRecordLayout::kFull;
}

std::size_t TipChars(TrayRecordLayout layout) {
  return layout == TrayRecordLayout::kFirst ? kTrayOldTipChars : kTrayTipChars;
}

}  // namespace

std::wstring CutTrayText(const std::wstring& text, std::size_t fieldChars) {
  // Keeps at most fieldChars - 1 characters to leave room for the zero, and nothing for a
  // zero-sized field. For example, a 70-character tip in the first layout's 64-character field
  // keeps 63.
  return text.substr(0, fieldChars == 0 ? 0 : std::min(text.size(), fieldChars - 1));
}

std::wstring TrayHintText(const std::wstring& packText) {
  std::wstring hint = packText;
  // Only the first bar becomes a carriage return; any later bars stay as they are.
  if (const std::size_t bar = hint.find(L'|'); bar != std::wstring::npos) hint[bar] = L'\r';
  return hint;
}

TrayRecord InitialTrayRecord(int major, int minor, std::uintptr_t defaultIcon) {
  TrayRecord record;
  record.layout = LayoutFor(major, minor);
  record.flags = kTrayTipFlag | kTrayIconFlag | kTrayMessageFlag;
  // Version 3 is asked of 5.x shells and 4 of 6.x and later; older shells keep 0.
  if (major == 5) record.version = 3;
  if (major >= 6) {
    record.version = 4;
    record.flags |= kTrayShowTipFlag;
    // The GUID flag is set from 6.1 on; 6.0 gets the show-tip flag without it.
    if (major > 6 || minor >= 1) record.flags |= kTrayGuidFlag;
  }
  record.infoFlags = kTrayInfoIcon;
  record.icon = defaultIcon;
  record.callbackMessage = kTrayCallbackMessage;
  return record;
}

TrayNotifyLogic::TrayNotifyLogic(TrayHost& host, const TraySetup& setup)
    : host_(host), record_(InitialTrayRecord(setup.major, setup.minor, setup.defaultIcon)) {
  // Windows never lets a timer run faster than it can; a zero interval would spin here.
  const unsigned click = std::max(1u, setup.doubleClickMs / 3);
  Timer(TrayTimer::kClick).interval = click;
  Timer(TrayTimer::kBalloon).interval = kTrayBalloonMs;
  Timer(TrayTimer::kHover).interval = std::max(1u, click / 2);
  // Sent before the icon exists, which the shell ignores: the callback is read so that
  // every version's form of it is understood.
  Notify(TrayCall::kSetVersion);
  // Cleared so that later calls do not carry the version into the field it shares with the balloon
  // timeout.
  record_.version = 0;
}

void TrayNotifyLogic::SetHint(const std::wstring& text) {
  hint_ = text;
  // The tip's field is 64 characters with the first layout and 128 with any other.
  record_.tip = CutTrayText(text, TipChars(record_.layout));
  Modify();
}

void TrayNotifyLogic::SetInfo(const std::wstring& text) {
  // An unchanged text makes no call; a changed one re-shows the balloon only when it is already
  // up.
  if (text == info_) return;
  info_ = text;
  record_.info = CutTrayText(text, kTrayInfoChars);
  if (balloon_) ShowInfo();
}

void TrayNotifyLogic::SetInfoTitle(const std::wstring& text) {
  if (text == infoTitle_) return;
  infoTitle_ = text;
  record_.infoTitle = CutTrayText(text, kTrayInfoTitleChars);
  if (balloon_) ShowInfo();
}

void TrayNotifyLogic::SetIcon(std::uintptr_t icon) {
  record_.icon = icon;
  Modify();
}

void TrayNotifyLogic::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Showing adds the icon and hiding deletes it; the other setters only modify while the icon is
  // visible.
  Notify(visible ? TrayCall::kAdd : TrayCall::kDelete);
}

void TrayNotifyLogic::SetBalloon(bool balloon) {
  if (balloon == balloon_) return;
  balloon_ = balloon;
  if (balloon) ShowInfo();
}

bool TrayNotifyLogic::Notify(TrayCall call) {
  const bool done = host_.Shell(call, record_);
  // Cleared after every call, so only the call that ShowInfo makes shows the balloon, not later
  // tip or icon modifies.
  record_.flags &= ~kTrayInfoFlag;
  return done;
}

void TrayNotifyLogic::Modify() {
  if (visible_) Notify(TrayCall::kModify);
}

void TrayNotifyLogic::ShowInfo() {
  record_.flags |= kTrayInfoFlag;
  Modify();
}

void TrayNotifyLogic::TaskbarCreated() {
  if (visible_) Notify(TrayCall::kAdd);
}

void TrayNotifyLogic::Remove() { Notify(TrayCall::kDelete); }

void TrayNotifyLogic::Callback(std::uint64_t lParam) {
  // The low word names the event for every version of the callback: the newest puts
  // the icon's id into the high word.
  const std::uint32_t event = static_cast<std::uint32_t>(lParam) & kLowWord;
  switch (event) {
    case kTrayMouseMove:
      MouseMove();
      break;
    case kTrayLeftDown:
      Stop(TrayTimer::kClick);
      break;
    case kTrayLeftUp:
      // A button-up that ends a double click starts no click timer; the pending mark lasts for
      // that one button-up only.
      if (!doubleClickPending_) Start(TrayTimer::kClick);
      doubleClickPending_ = false;
      break;
    case kTrayLeftDoubleClick:
      // With double clicks enabled, the waiting single click is cancelled and the event is raised.
      // With them disabled, the double click counts as another single click.
      doubleClickPending_ = dblClkEnable_;
      if (dblClkEnable_)
        Stop(TrayTimer::kClick);
      else
        Start(TrayTimer::kClick);
      if (dblClkEnable_ && host_.HasDoubleClickEvent()) host_.DoubleClick();
      break;
    case kTrayRightDown:
      rightButtonDown_ = true;
      break;
    case kTrayRightUp:
      RightButtonUp();
      break;
    default:
      // Of the balloon events, only the show event marks the balloon up and starts its hide timer;
      // the others mark it down.
      if (event >= kTrayBalloonShow && event <= kTrayBalloonUserClick) {
        balloon_ = event == kTrayBalloonShow;
        if (balloon_) Start(TrayTimer::kBalloon);
      }
      break;
  }
}

void TrayNotifyLogic::MouseMove() {
  // Further moves while hovering do nothing; the hover timer decides when hovering ends.
  if (hovering_) return;
  if (host_.ApplicationActive()) host_.FocusMainForm();
  MeasureIconRect();
  hovering_ = true;
  Start(TrayTimer::kHover);
}

void TrayNotifyLogic::RightButtonUp() {
  // Needs a matching right-button-down, so an up event alone opens no menu.
  if (!rightButtonDown_) return;
  rightButtonDown_ = false;
  if (allowPopup_ && ClickOnIcon() && host_.HasPopupMenu()) host_.ShowPopupMenu(host_.Pointer());
}

void TrayNotifyLogic::MeasureIconRect() { iconRect_ = host_.MeasureIconRect(host_.Pointer()); }

// The callback only reports clicks on the icon: where the shell tells no rectangle, the
// click counts as on it rather than as nowhere.
bool TrayNotifyLogic::ClickOnIcon() const {
  return !iconRect_ || iconRect_->Contains(host_.Pointer());
}

void TrayNotifyLogic::Start(TrayTimer timer) {
  Clocked& clocked = Timer(timer);
  if (clocked.running) return;  // an enabled timer keeps its pace
  clocked.running = true;
  clocked.due = host_.NowMs() + clocked.interval;
}

std::optional<std::uint64_t> TrayNotifyLogic::NextDue() const {
  std::optional<std::uint64_t> next;
  // The earliest due time among the running timers; stopped timers are ignored.
  for (const Clocked& clocked : timers_)
    if (clocked.running && (!next || clocked.due < *next)) next = clocked.due;
  return next;
}

void TrayNotifyLogic::Tick() {
  const std::uint64_t now = host_.NowMs();
  // Runs in a fixed order: click, balloon, hover. A timer that is late by several intervals still
  // runs once per Tick.
  for (TrayTimer timer : {TrayTimer::kClick, TrayTimer::kBalloon, TrayTimer::kHover}) {
    Clocked& clocked = Timer(timer);
    if (!clocked.running || clocked.due > now) continue;
    clocked.due = now + clocked.interval;  // the next tick of a timer that keeps running
    switch (timer) {
      case TrayTimer::kClick:
        ClickTimer();
        break;
      case TrayTimer::kBalloon:
        BalloonTimer();
        break;
      case TrayTimer::kHover:
        HoverTimer();
        break;
    }
  }
}

void TrayNotifyLogic::ClickTimer() {
  Stop(TrayTimer::kClick);
  // After the wait, a single click with the pointer still on the icon shows the balloon; a click
  // that became a double click does not.
  if (!doubleClickPending_ && ClickOnIcon()) SetBalloon(true);
}

void TrayNotifyLogic::BalloonTimer() {
  Stop(TrayTimer::kBalloon);
  if (!balloon_) return;
  // Hides the balloon by sending an empty info text with the info flag, then restores the cut text
  // so that a later show has it.
  balloon_ = false;
  record_.info.clear();
  ShowInfo();
  record_.info = CutTrayText(info_, kTrayInfoChars);
}

// Without a rectangle the pointer cannot be known to rest on the icon: hovering ends.
void TrayNotifyLogic::HoverTimer() {
  hovering_ = iconRect_ && iconRect_->Contains(host_.Pointer());
  if (!hovering_) Stop(TrayTimer::kHover);
}

}  // namespace tessaroxa::designer
