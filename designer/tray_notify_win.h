// The notification-area icon: a component of the main window that keeps one icon in the
// shell's notification area through a hidden window of its own, shows the device status
// in a balloon, pops a menu up on a right click and runs an event on a double click.
// The rules live in TrayNotifyLogic; this is the shell, the window and the timer.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "designer/tray_notify.h"
#include "framework/component.h"

namespace tessaroxa::framework {
class TPopupMenu;
}

namespace tessaroxa::designer {

// The shell's call; tests replace it to record what reaches the shell.
using TrayShellService = std::function<bool(DWORD message, const NOTIFYICONDATAW& record)>;
// Passing an empty function restores the default.
void SetTrayShellService(TrayShellService service);
// The popup of the icon's menu at a screen point; tests replace it, as the real one waits
// for the user.
using TrayPopupService = std::function<void(framework::TPopupMenu& menu, POINT at)>;
void SetTrayPopupService(TrayPopupService service);

// The record's size for a layout, as this build's shell structure has it.
DWORD TrayRecordSize(TrayRecordLayout layout);

class TTrayNotify : public framework::TComponent, private TrayHost {
 public:
  explicit TTrayNotify(framework::TComponent* owner);
  ~TTrayNotify() override;

  // The icon's owner from now on; null puts the system's application icon.
  void SetIcon(HICON icon);
  void SetHint(const std::wstring& text) { logic_.SetHint(text); }
  const std::wstring& Hint() const { return logic_.Hint(); }
  void SetInfo(const std::wstring& text) { logic_.SetInfo(text); }
  const std::wstring& Info() const { return logic_.Info(); }
  void SetInfoTitle(const std::wstring& text) { logic_.SetInfoTitle(text); }
  const std::wstring& InfoTitle() const { return logic_.InfoTitle(); }
  // The window brought to the foreground before the menu pops up.
  void SetWindow(HWND window) { window_ = window; }
  HWND Window() const { return window_; }
  void SetVisible(bool visible) { logic_.SetVisible(visible); }
  bool Visible() const { return logic_.Visible(); }
  void SetBalloon(bool balloon) { logic_.SetBalloon(balloon); }
  bool Balloon() const { return logic_.Balloon(); }
  void SetAllowPopup(bool allow) { logic_.SetAllowPopup(allow); }
  bool AllowPopup() const { return logic_.AllowPopup(); }
  void SetDblClkEnable(bool enable) { logic_.SetDblClkEnable(enable); }
  bool DblClkEnable() const { return logic_.DblClkEnable(); }
  void SetPopupMenu(framework::TPopupMenu* menu);
  framework::TPopupMenu* PopupMenu() const { return popupMenu_; }
  // The pointer rests on the icon.
  bool Hovering() const { return logic_.Hovering(); }

  std::function<void(TTrayNotify* sender)> OnDblClick;

  HWND WindowHandle() const { return handle_; }
  // The record as the shell gets it next.
  NOTIFYICONDATAW ShellRecord() const;

 protected:
  void Notification(framework::TComponent* component, framework::TOperation operation) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void ArmTimer();
  NOTIFYICONDATAW ToShellRecord(const TrayRecord& record) const;

  // TrayHost.
  bool Shell(TrayCall call, const TrayRecord& record) override;
  std::uint64_t NowMs() const override;
  TrayPoint Pointer() const override;
  std::optional<TrayRect> MeasureIconRect(TrayPoint pointer) override;
  bool ApplicationActive() const override;
  void FocusMainForm() override;
  bool HasPopupMenu() const override { return popupMenu_ != nullptr; }
  void ShowPopupMenu(TrayPoint at) override;
  bool HasDoubleClickEvent() const override { return static_cast<bool>(OnDblClick); }
  void DoubleClick() override { OnDblClick(this); }

  HWND handle_ = nullptr;
  HICON icon_ = nullptr;  // owned; null while the default shows
  HWND window_ = nullptr;
  framework::TPopupMenu* popupMenu_ = nullptr;
  TrayNotifyLogic logic_;
};

}  // namespace tessaroxa::designer
