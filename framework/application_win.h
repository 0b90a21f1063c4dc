// The application object of a module: its message loop with an idle hook, the hidden
// window that owns its forms and carries its title, activation of the program as a
// whole, the hint of the moment, and the deferred release of components that must not
// be freed inside their own event handlers.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/component.h"

namespace tessaroxa::framework {

class TCustomForm;

class TApplication {
 public:
  // The hidden window that owns the module's forms; made on first use.
  HWND Handle();
  const std::wstring& Title() const { return title_; }
  void SetTitle(const std::wstring& title);

  TCustomForm* MainForm() const { return mainForm_; }
  // The first form passed here ends Run when it closes.
  void SetMainForm(TCustomForm* form);

  // Runs the loop until Terminate or until the main form closes.
  void Run();
  // Handles one message, or runs the idle hook and waits when there is none.
  void HandleMessage();
  // Handles every message already waiting, then returns without waiting.
  void ProcessMessages();
  // Called between the pieces of a long step of this thread (TLongStep): at most every
  // kLongStepPumpMs, and at the first call of a step, paints what is invalid and
  // handles what other threads and processes sent or posted, for at most
  // kLongStepAnswerMs a call (what is left waits for the next call); input and timers
  // stay queued for after the step, so nothing the user does or a timer starts begins
  // meanwhile. Outside a step, nothing.
  void KeepResponsive();
  // Whether the message being handled came through KeepResponsive, while a long step
  // waits for it: what could end or change that step's work is refused then, by
  // RefusedDuringLongStep.
  bool AnsweringDuringLongStep() const { return answering_; }
  // The one gate of a long step, asked by every window of the module before it sees a
  // message: while the step waits for KeepResponsive, closes (WM_CLOSE, the session's
  // end), dropped files (released here) and the messages named by
  // RefuseDuringLongStep (a program's commands) are refused with `result` 0, and true
  // is returned. What was refused is said once, when the outermost step ends.
  bool RefusedDuringLongStep(UINT message, WPARAM wParam, LRESULT& result);
  // Adds a message of the module's own, a command message, to what the gate refuses.
  void RefuseDuringLongStep(UINT message);
  // Says, once after a long step, that `refused` messages were refused during it; a
  // warning beep unless set.
  std::function<void(int refused)> OnLongStepRefused;
  // Told of each message the gate refuses, as it refuses it, for a log that names what
  // was lost: `wParam` as it came (a command's id; a refused drop is freed already).
  std::function<void(UINT message, WPARAM wParam)> OnMessageRefused;
  // Whether a long step of this thread runs: what it would repaint at once is left to
  // the loop after it, which paints once what is invalid then.
  bool InLongStep() const { return longSteps_ > 0; }
  // Ends Run (and any modal loop) once the current message is handled.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Wakes a loop that waits in HandleMessage so that it checks its end condition again.
  void WakeUp();

  // Frees `component` once the current message is handled: a control may ask for its
  // own release from inside its event handler. Freeing it earlier cancels the request.
  void ReleaseLater(TComponent* component);

  bool Active() const { return active_; }
  // Forms report the program's activation here (WM_ACTIVATEAPP).
  void ActivateChanged(bool active);

  const std::wstring& Hint() const { return hint_; }
  // Fires OnHint when the text changes (menu items and controls under the mouse set it).
  void SetHint(const std::wstring& hint);

  // `done` starts true: leave it so to wait for the next message, clear it to be called
  // again at once.
  std::function<void(bool& done)> OnIdle;
  std::function<void()> OnActivate, OnDeactivate, OnHint;

  // Lets the module's windows see a message before it is dispatched (the MDI frame's
  // keyboard commands); true when the hook used it.
  using TMessageHook = std::function<bool(MSG& message)>;
  void SetMessageHook(TMessageHook hook) { messageHook_ = std::move(hook); }

  // Frees the components waiting for release now.
  void FreeReleased();
  // Frees them and the hidden window; FinalizeFramework calls it.
  void Shutdown();

 private:
  friend class TLongStep;

  // `filter` is PeekMessage's: 0 for every message, or PM_QS_ flags; `first` and
  // `last` its range of messages.
  bool ProcessMessage(UINT filter = 0, UINT first = 0, UINT last = 0);
  // One message a long step answers: painting, sent and posted messages, no timer.
  bool AnswerOneMessage();
  void EndLongStep();
  void Idle();

  HWND handle_ = nullptr;
  std::wstring title_;
  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool active_ = false;
  std::wstring hint_;
  TMessageHook messageHook_;
  TComponent* releaser_ = nullptr;  // watches the components waiting to be freed
  int longSteps_ = 0;
  bool answering_ = false;
  ULONGLONG lastKeptResponsive_ = 0;  // 0: not yet in this step
  std::vector<UINT> refusedMessages_;
  int refusedInStep_ = 0;
};

// The responsiveness a long step's work gets from KeepResponsive, for its scope; steps
// inside a step belong to it.
class TLongStep {
 public:
  TLongStep();
  ~TLongStep();
  TLongStep(const TLongStep&) = delete;
  TLongStep& operator=(const TLongStep&) = delete;
};

// How often a long step handles what waits: often enough to paint and answer at once
// to the eye, rarely enough that the asking costs nothing next to the work.
inline constexpr ULONGLONG kLongStepPumpMs = 50;
// How long one call of KeepResponsive answers at most (and one message more, which
// cannot be cut short): what other threads send or post while it answers, the
// smoothing's pictures say, would otherwise keep it there, and the step waits.
inline constexpr ULONGLONG kLongStepAnswerMs = 15;

TApplication& Application();

}  // namespace tessaroxa::framework
