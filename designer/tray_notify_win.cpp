/*
 * Binds the platform-free tray logic to Windows, with TTrayNotify as the logic's host. It owns a
 * hidden top-level window that receives the shell's callback, the timer and the TaskbarCreated
 * broadcast, and forwards each to the logic. Every shell call turns the logic's record into a
 * NOTIFYICONDATAW sized for the running Windows version. The record goes to Shell_NotifyIconW, or
 * to a replaceable service for tests; the popup menu is replaceable the same way. After each
 * callback or tick, one window timer is re-armed for the logic's next due time.
 */
#include "designer/tray_notify_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "common/this_module_win.h"
#include "framework/application_win.h"
#include "framework/controls_win.h"
#include "framework/menus_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"

namespace tessaroxa::designer {

// The record the shell reads differs by pointer size: the sizes of each layout are the
// build's own. These are the shipped build's.
#ifndef _WIN64
static_assert(NOTIFYICONDATAW_V1_SIZE == 152 && NOTIFYICONDATAW_V2_SIZE == 936 &&
              NOTIFYICONDATAW_V3_SIZE == 952 && sizeof(NOTIFYICONDATAW) == 956);
#endif

namespace {

// One window timer serves all three logical timers and is always set for the earliest due one.
constexpr UINT_PTR kTimerId = 1;
// The program's own icon identity, the same in every release.
constexpr GUID kIconGuid = {
    0x6f3c1a52, 0x8d4e, 0x4b71, {0x9a, 0x2c, 0x5e, 0x13, 0xd7, 0x84, 0xb0, 0x69}};

// Function-local statics. An empty shell service means Shell_NotifyIconW is called directly; an
// empty popup service means the menu's own Popup.
TrayShellService& ShellService() {
  static TrayShellService service;
  return service;
}

TrayPopupService& PopupService() {
  static TrayPopupService service;
  return service;
}

UINT TaskbarCreatedMessage() {
  // Registered once per process; the constructor calls this so the id is known once the component
  // exists.
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

struct WindowsVersion {
  // 6.1 is kept when RtlGetVersion is missing or fails.
  int major = 6, minor = 1;
};

// What runs, not what a manifest declares supported.
WindowsVersion RunningVersion() {
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  WindowsVersion version;
  // Looked up by name at run time; only a zero status replaces the defaults.
  if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
    auto get = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (get && get(&info) == 0) {
      version.major = static_cast<int>(info.dwMajorVersion);
      version.minor = static_cast<int>(info.dwMinorVersion);
    }
  }
  return version;
}

// A shared system icon: only the caller-given icon_ is ever passed to DestroyIcon, never this one.
HICON DefaultIcon() { return LoadIconW(nullptr, IDI_WINLOGO); }

std::wstring ClassName() { return framework::ModuleClassName(L"TxTrayNotify"); }

HWND CreateHiddenWindow(TTrayNotify* owner, WNDPROC procedure) {
  const std::wstring name = ClassName();
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = framework::ModuleInstance();
  windowClass.lpszClassName = name.c_str();
  RegisterClassExW(&windowClass);  // fails harmlessly when registered before
  // A top-level window, never shown: the shell's "TaskbarCreated" reaches top-level
  // windows only, not message-only ones.
  HWND window = CreateWindowExW(0, name.c_str(), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                framework::ModuleInstance(), nullptr);
  // The user data points back at the component for WindowProc; messages that arrive before it is
  // set go to DefWindowProcW.
  if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
  return window;
}

TraySetup SetupFor(HICON defaultIcon) {
  const WindowsVersion version = RunningVersion();
  // The click and hover intervals follow the user's double-click time.
  return TraySetup{version.major, version.minor, GetDoubleClickTime(),
                   reinterpret_cast<std::uintptr_t>(defaultIcon)};
}

template <std::size_t N>
void CopyField(wchar_t (&field)[N], const std::wstring& text) {
  // The same cut as CutTrayText, measured against the array's own size, so the field always ends
  // with a zero.
  const std::size_t count = std::min(text.size(), N - 1);
  std::wmemcpy(field, text.data(), count);
  field[count] = L'\0';
}

// The rectangle the shell itself reports, where it has the call (Windows 7 and later);
// an icon added with its GUID is known by it.
std::optional<RECT> ShellIconRect(HWND window, bool byGuid) {
  using GetRectFn = HRESULT(WINAPI*)(const NOTIFYICONIDENTIFIER*, RECT*);
  HMODULE shell = GetModuleHandleW(L"shell32.dll");
  if (!shell) return std::nullopt;
  auto get = reinterpret_cast<GetRectFn>(
      reinterpret_cast<void*>(GetProcAddress(shell, "Shell_NotifyIconGetRect")));
  if (!get) return std::nullopt;
  NOTIFYICONIDENTIFIER id{};
  id.cbSize = sizeof id;
  id.hWnd = window;
  // The icon's id is the window handle's value, the same uID that ToShellRecord writes.
  id.uID = static_cast<UINT>(reinterpret_cast<UINT_PTR>(window));
  if (byGuid) id.guidItem = kIconGuid;
  RECT rect{};
  // An empty or inverted rectangle counts as no answer, so the caller tries the tool-bar cell
  // instead.
  if (FAILED(get(&id, &rect)) || rect.right <= rect.left || rect.bottom <= rect.top)
    return std::nullopt;
  return rect;
}

// Where the notification area is a tool bar, the button cell under the pointer.
std::optional<RECT> ToolBarIconRect(POINT pointer) {
  HWND under = WindowFromPoint(pointer);
  if (!under) return std::nullopt;
  const LRESULT size = SendMessageW(under, TB_GETBUTTONSIZE, 0, 0);
  // The width is in the low word and the height in the high word. A zero in either gives up, so
  // the remainders below never divide by zero.
  const int width = LOWORD(size), height = HIWORD(size);
  if (width == 0 || height == 0) return std::nullopt;
  POINT client = pointer;
  ScreenToClient(under, &client);
  // Rounds the client point down to its button's cell. For example, point (50,30) with 24x24
  // buttons gives the corner (48,24).
  POINT corner{client.x - client.x % width, client.y - client.y % height};
  ClientToScreen(under, &corner);
  return RECT{corner.x, corner.y, corner.x + width, corner.y + height};
}

}  // namespace

void SetTrayShellService(TrayShellService service) { ShellService() = std::move(service); }
void SetTrayPopupService(TrayPopupService service) { PopupService() = std::move(service); }

// The full layout, and any value outside the switch, uses the whole structure as this build
// defines it.
DWORD TrayRecordSize(TrayRecordLayout layout) {
  switch (layout) {
    case TrayRecordLayout::kFirst:
      return NOTIFYICONDATAW_V1_SIZE;
    case TrayRecordLayout::kBalloons:
      return NOTIFYICONDATAW_V2_SIZE;
    case TrayRecordLayout::kGuid:
      return NOTIFYICONDATAW_V3_SIZE;
    case TrayRecordLayout::kFull:
      break;
  }
  return sizeof(NOTIFYICONDATAW);
}

TTrayNotify::TTrayNotify(framework::TComponent* owner)
    : TComponent(owner),
      handle_(CreateHiddenWindow(this, &WindowProc)),
      logic_(*this, SetupFor(DefaultIcon())) {
  TaskbarCreatedMessage();
}

TTrayNotify::~TTrayNotify() {
  BeginDestruction();
  // The icon is deleted from the shell before the window that owns it is destroyed.
  logic_.Remove();
  if (handle_) {
    KillTimer(handle_, kTimerId);
    // Cleared before DestroyWindow, so messages that arrive during destruction go to
    // DefWindowProcW and not to this object.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
  // Only a caller-given icon is destroyed; the component owns it from SetIcon on.
  if (icon_) DestroyIcon(icon_);
}

void TTrayNotify::SetIcon(HICON icon) {
  // Passing the current icon again does nothing, so an icon in use is never destroyed. A null icon
  // shows the system default.
  if (icon == icon_) return;
  if (icon_) DestroyIcon(icon_);
  icon_ = icon;
  logic_.SetIcon(reinterpret_cast<std::uintptr_t>(icon ? icon : DefaultIcon()));
}

void TTrayNotify::SetPopupMenu(framework::TPopupMenu* menu) {
  // The free notification lets Notification clear the pointer when the menu is destroyed first.
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = menu;
  if (menu) menu->FreeNotification(this);
}

void TTrayNotify::Notification(framework::TComponent* component, framework::TOperation operation) {
  TComponent::Notification(component, operation);
  // After this, ShowPopupMenu finds no menu and returns without showing one.
  if (operation == framework::TOperation::Remove && component == popupMenu_) popupMenu_ = nullptr;
}

NOTIFYICONDATAW TTrayNotify::ShellRecord() const { return ToShellRecord(logic_.Record()); }

NOTIFYICONDATAW TTrayNotify::ToShellRecord(const TrayRecord& record) const {
  NOTIFYICONDATAW data{};
  data.cbSize = TrayRecordSize(record.layout);
  data.hWnd = handle_;
  data.uID = static_cast<UINT>(reinterpret_cast<UINT_PTR>(handle_));
  data.uFlags = record.flags;
  data.uCallbackMessage = record.callbackMessage;
  data.hIcon = reinterpret_cast<HICON>(record.icon);
  CopyField(data.szTip, record.tip);
  CopyField(data.szInfo, record.info);
  CopyField(data.szInfoTitle, record.infoTitle);
  data.uVersion = record.version;
  data.dwInfoFlags = record.infoFlags;
  // Always filled in; the GUID flag in uFlags decides whether it identifies the icon.
  data.guidItem = kIconGuid;
  return data;
}

bool TTrayNotify::Shell(TrayCall call, const TrayRecord& record) {
  const NOTIFYICONDATAW data = ToShellRecord(record);
  const DWORD message = static_cast<DWORD>(call);
  if (ShellService()) return ShellService()(message, data);
  // Shell_NotifyIconW takes a non-const pointer, so a copy is passed.
  NOTIFYICONDATAW copy = data;
  return Shell_NotifyIconW(message, &copy) != FALSE;
}

std::uint64_t TTrayNotify::NowMs() const { return GetTickCount64(); }

TrayPoint TTrayNotify::Pointer() const {
  const POINT p = framework::CursorPos();
  return TrayPoint{p.x, p.y};
}

std::optional<TrayRect> TTrayNotify::MeasureIconRect(TrayPoint pointer) {
  // The shell is asked first, by GUID when the icon carries the GUID flag; the tool-bar cell under
  // the pointer is the fallback.
  std::optional<RECT> rect = ShellIconRect(handle_, (logic_.Record().flags & kTrayGuidFlag) != 0);
  if (!rect) rect = ToolBarIconRect(POINT{pointer.x, pointer.y});
  if (!rect) return std::nullopt;
  return TrayRect{rect->left, rect->top, rect->right, rect->bottom};
}

bool TTrayNotify::ApplicationActive() const { return framework::Application().Active(); }

void TTrayNotify::FocusMainForm() {
  framework::TCustomForm* form = framework::Application().MainForm();
  SetFocus(form ? form->Handle() : framework::Application().Handle());
}

void TTrayNotify::ShowPopupMenu(TrayPoint at) {
  const HWND front =
      window_ && IsWindowVisible(window_) ? window_ : framework::Application().Handle();
  SetForegroundWindow(front);
  framework::Application().ProcessMessages();
  if (!popupMenu_) return;  // freed while the messages ran
  if (PopupService())
    PopupService()(*popupMenu_, POINT{at.x, at.y});
  else
    popupMenu_->Popup(at.x, at.y);
}

void TTrayNotify::ArmTimer() {
  if (!handle_) return;
  const std::optional<std::uint64_t> due = logic_.NextDue();
  if (!due) {
    KillTimer(handle_, kTimerId);
    return;
  }
  const std::uint64_t now = NowMs();
  // A due time already passed gives a zero wait; long waits are capped at the system's largest
  // timer interval.
  const std::uint64_t wait = *due > now ? *due - now : 0;
  SetTimer(handle_, kTimerId, static_cast<UINT>(std::min<std::uint64_t>(wait, USER_TIMER_MAXIMUM)),
           nullptr);
}

LRESULT CALLBACK TTrayNotify::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* tray = reinterpret_cast<TTrayNotify*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!tray) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return tray->Handle(message, wParam, lParam);
  } catch (...) {
    framework::ReportException(nullptr);
    return 0;
  }
}

LRESULT TTrayNotify::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_QUERYENDSESSION:
      // Agrees to the session's end; WM_ENDSESSION then removes the icon only when wParam says the
      // session really ends.
      return 1;
    case WM_ENDSESSION:
      if (wParam != 0) logic_.Remove();
      return 0;
    case WM_TIMER:
      if (wParam != kTimerId) break;
      // Killed before Tick so it fires once; ArmTimer then sets it for the next due timer, or
      // leaves it off when none runs.
      KillTimer(handle_, kTimerId);
      logic_.Tick();
      ArmTimer();
      return 0;
    case kTrayCallbackMessage:
      logic_.Callback(static_cast<std::uint64_t>(lParam));
      // Any callback may start or stop a logical timer, so the window timer is re-armed after
      // each.
      ArmTimer();
      return 0;
    default:
      // The registered id is known only at run time, so it cannot be a case label.
      if (message == TaskbarCreatedMessage()) {
        logic_.TaskbarCreated();
        return 0;
      }
      break;
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace tessaroxa::designer
