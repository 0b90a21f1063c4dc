#include "framework/application_win.h"

#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "framework/actions_win.h"
#include "framework/controls_win.h"
#include "framework/module_win.h"

namespace tessaroxa::framework {

namespace {

constexpr UINT kReleaseMessage = WM_APP + 2;

// Holds the components waiting for release and learns when one is freed meanwhile.
class Releaser : public TComponent {
 public:
  Releaser() : TComponent(nullptr) {}
  ~Releaser() override {
    BeginDestruction();
    FreeAll();
  }
  bool Add(TComponent* component) {
    if (std::find(pending_.begin(), pending_.end(), component) != pending_.end()) return false;
    pending_.push_back(component);
    FreeNotification(component);
    return true;
  }
  void FreeAll() {
    while (!pending_.empty()) {
      TComponent* component = pending_.front();
      pending_.erase(pending_.begin());
      RemoveFreeNotification(component);
      delete component;
    }
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == TOperation::Remove)
      pending_.erase(std::remove(pending_.begin(), pending_.end(), component), pending_.end());
  }

 private:
  std::vector<TComponent*> pending_;
};

LRESULT CALLBACK AppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kReleaseMessage) {
    try {
      Application().FreeReleased();
    } catch (const std::exception& error) {
      ReportException(error.what());
    } catch (...) {
      ReportException(nullptr);
    }
    return 0;
  }
  if (message == WM_ACTIVATEAPP) Application().ActivateChanged(wParam != 0);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND TApplication::Handle() {
  if (handle_) return handle_;
  InitializeFramework();
  std::wstring name = ModuleClassName(L"TxApplication");
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = AppWindowProc;
  windowClass.hInstance = ModuleInstance();
  windowClass.lpszClassName = name.c_str();
  RegisterClassExW(&windowClass);  // fails harmlessly when registered before
  // A popup that is never shown: it owns the forms, so they share one taskbar entry
  // and one title, and it is not a message-only window, so it hears WM_ACTIVATEAPP.
  handle_ = CreateWindowExW(0, name.c_str(), title_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                            0, 0, 0, 0, nullptr, nullptr, ModuleInstance(), nullptr);
  return handle_;
}

void TApplication::SetTitle(const std::wstring& title) {
  title_ = title;
  if (handle_) SetWindowTextW(handle_, title.c_str());
}

void TApplication::SetMainForm(TCustomForm* form) {
  if (!mainForm_ || !form) mainForm_ = form;
}

void TApplication::Run() {
  terminated_ = false;
  if (mainForm_) mainForm_->Show();
  while (!terminated_) HandleMessage();
}

bool TApplication::ProcessMessage(UINT filter, UINT first, UINT last) {
  MSG message;
  if (!PeekMessageW(&message, nullptr, first, last, PM_REMOVE | filter)) return false;
  if (message.message == WM_QUIT) {
    terminated_ = true;
    // A loop of our own inside a host's loop (a modal form of a DLL) hands the quit on.
    PostQuitMessage(static_cast<int>(message.wParam));
    return true;
  }
  if (messageHook_ && messageHook_(message)) return true;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

void TApplication::HandleMessage() {
  if (!ProcessMessage()) Idle();
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

bool TApplication::AnswerOneMessage() {
  constexpr UINT kAnswered = PM_QS_PAINT | PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE;
  return ProcessMessage(kAnswered, 0, WM_TIMER - 1) ||
         ProcessMessage(kAnswered, WM_TIMER + 1, UINT_MAX);
}

void TApplication::KeepResponsive() {
  if (longSteps_ == 0 || answering_) return;
  const ULONGLONG start = GetTickCount64();
  if (lastKeptResponsive_ != 0 && start - lastKeptResponsive_ < kLongStepPumpMs) return;
  {
    struct Answering {
      bool& flag;
      bool before = flag;
      ~Answering() { flag = before; }
    } answering{answering_};
    answering_ = true;
    // A quit ends the answering: it is handed on for the loop outside the step.
    while (!terminated_ && GetTickCount64() - start < kLongStepAnswerMs && AnswerOneMessage()) {
    }
  }
  // Stamped after the handling, so that a slow paint still leaves the work its share.
  lastKeptResponsive_ = std::max<ULONGLONG>(GetTickCount64(), 1);
}

bool TApplication::RefusedDuringLongStep(UINT message, WPARAM wParam, LRESULT& result) {
  if (!answering_) return false;
  const bool close = message == WM_CLOSE || message == WM_QUERYENDSESSION;
  const bool named = std::find(refusedMessages_.begin(), refusedMessages_.end(), message) !=
                     refusedMessages_.end();
  if (!close && !named && message != WM_DROPFILES) return false;
  // The sender's handle would otherwise stay with us, and the files with it.
  if (message == WM_DROPFILES && wParam != 0) DragFinish(reinterpret_cast<HDROP>(wParam));
  ++refusedInStep_;
  result = 0;
  if (OnMessageRefused) OnMessageRefused(message, wParam);
  return true;
}

void TApplication::RefuseDuringLongStep(UINT message) {
  if (std::find(refusedMessages_.begin(), refusedMessages_.end(), message) ==
      refusedMessages_.end())
    refusedMessages_.push_back(message);
}

void TApplication::EndLongStep() {
  if (--longSteps_ > 0 || refusedInStep_ == 0) return;
  const int refused = std::exchange(refusedInStep_, 0);
  if (OnLongStepRefused)
    OnLongStepRefused(refused);
  else
    MessageBeep(MB_ICONWARNING);
}

TLongStep::TLongStep() {
  if (Application().longSteps_++ == 0) Application().lastKeptResponsive_ = 0;
}

TLongStep::~TLongStep() { Application().EndLongStep(); }

void TApplication::Idle() {
  bool done = true;
  if (OnIdle) OnIdle(done);
  // Actions show the state their OnUpdate computes whenever the program is idle.
  UpdateAllActions();
  // The hook may have ended the loop or posted work; WaitMessage would then sleep on.
  if (done && !terminated_) WaitMessage();
}

void TApplication::Terminate() {
  terminated_ = true;
  WakeUp();
}

void TApplication::WakeUp() { PostMessageW(Handle(), WM_NULL, 0, 0); }

void TApplication::ReleaseLater(TComponent* component) {
  if (!component) return;
  if (!releaser_) releaser_ = new Releaser;
  if (static_cast<Releaser*>(releaser_)->Add(component))
    PostMessageW(Handle(), kReleaseMessage, 0, 0);
}

void TApplication::FreeReleased() {
  if (releaser_) static_cast<Releaser*>(releaser_)->FreeAll();
}

void TApplication::ActivateChanged(bool active) {
  if (active == active_) return;
  active_ = active;
  if (active && OnActivate) OnActivate();
  if (!active && OnDeactivate) OnDeactivate();
}

void TApplication::SetHint(const std::wstring& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (OnHint) OnHint();
}

void TApplication::Shutdown() {
  delete releaser_;
  releaser_ = nullptr;
  if (handle_) DestroyWindow(handle_);
  handle_ = nullptr;
  UnregisterClassW(ModuleClassName(L"TxApplication").c_str(), ModuleInstance());
  mainForm_ = nullptr;
  terminated_ = false;
}

TApplication& Application() {
  static TApplication application;
  return application;
}

}  // namespace tessaroxa::framework
