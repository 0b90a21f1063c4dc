// The window procedures the main window puts on the platform's windows: the
// application window (the running instance comes forward, fonts refill the font box),
// the frame (caption, edit shortcuts, redraw after MDI layout changes) and the MDI
// client (wallpaper, flat edge). Their bodies are the control painting library's; this
// file hands them the window's state. There is one main window per process.
#include "ctlpaint/paintvane.h"
#include "designer/main_form_win.h"
#include "framework/application_win.h"

namespace tessaroxa::designer {

struct FormSubclasses {
  TfrmMain* form = nullptr;
  HWND app = nullptr, frame = nullptr, client = nullptr;
  WNDPROC appPrevious = nullptr, framePrevious = nullptr, clientPrevious = nullptr;
  UINT instanceMessage = 0;

  static FormSubclasses& Current() {
    static FormSubclasses current;
    return current;
  }

  static LRESULT CALLBACK AppWindowProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK MainFormProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK ClientProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
  static void WINAPI RefillFontBox();
  static void WINAPI SetPagesDoubleBuffered(int value);
  static void WINAPI SetEditShortcuts(TShortCut undo, TShortCut copy, TShortCut cut,
                                      TShortCut paste, TShortCut del);
};

namespace {

WNDPROC Subclass(HWND window, WNDPROC procedure) {
  if (!window) return nullptr;
  return reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

// Only while ours is still the window's procedure. Under a later subclass ours stays in
// the chain and keeps passing everything on to the previous procedure.
void Restore(HWND window, WNDPROC ours, WNDPROC& previous) {
  if (!window || !previous || !IsWindow(window)) return;
  if (GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(ours)) return;
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  previous = nullptr;
}

void SendThemeChanged(HWND window) {
  SendMessageW(window, WM_THEMECHANGED, 0, 0);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageW(child, WM_THEMECHANGED, 0, 0);
}

BOOL CALLBACK SendThemeChangedToForm(HWND window, LPARAM application) {
  if (window != reinterpret_cast<HWND>(application)) SendThemeChanged(window);
  return TRUE;
}

// Every form of the program and each of its direct windowed children; the document
// windows are forms too, though they live in the MDI client.
void ForwardThemeChange(const FormSubclasses& current) {
  EnumThreadWindows(GetCurrentThreadId(), SendThemeChangedToForm,
                    reinterpret_cast<LPARAM>(current.app));
  if (!current.form) return;
  for (int i = 0; i < current.form->MDIChildCount(); ++i)
    SendThemeChanged(current.form->MDIChildren(i)->Handle());
}

}  // namespace

LRESULT CALLBACK FormSubclasses::AppWindowProc(HWND window, UINT msg, WPARAM wparam,
                                               LPARAM lparam) {
  FormSubclasses& current = Current();
  if (msg == WM_THEMECHANGED) ForwardThemeChange(current);
  return ApplicationWndProc(window, reinterpret_cast<void*>(current.appPrevious),
                            &FormSubclasses::RefillFontBox, msg, current.instanceMessage, wparam,
                            lparam);
}

LRESULT CALLBACK FormSubclasses::MainFormProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  FormSubclasses& current = Current();
  TfrmMain* form = current.form;
  // The hand-over goes to the window's own handler (TakeHandedDocument).
  if (!form || msg == WM_SECONDINSTANCE)
    return CallWindowProcW(current.framePrevious, window, msg, wparam, lparam);
  return MainFormWndProc(window, current.client, reinterpret_cast<void*>(current.framePrevious),
                         framework::Application().Active(), 1,
                         &FormSubclasses::SetPagesDoubleBuffered, &FormSubclasses::SetEditShortcuts,
                         form->Font().Handle(), msg, wparam, lparam);
}

LRESULT CALLBACK FormSubclasses::ClientProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  FormSubclasses& current = Current();
  TfrmMain* form = current.form;
  if (!form) return CallWindowProcW(current.clientPrevious, window, msg, wparam, lparam);
  if (msg == WM_LBUTTONDBLCLK) {
    form->FormDblClick();
    return 0;
  }
  const LRESULT result = MainClientWndProc(
      window, reinterpret_cast<void*>(current.clientPrevious), form->wallpaper_,
      form->ControlBrush(), form->Checked("ViewFlat"), form->MDIChildCount(), msg, wparam, lparam);
  // The flat-view message shares its number with the one the platform's MDI client
  // posts itself to fit its scroll bars to the documents: the client gets it as well,
  // or its scroll bars would stay as they were at creation.
  if (msg == WM_FLATCLIENT) CallWindowProcW(current.clientPrevious, window, msg, wparam, lparam);
  return result;
}

void WINAPI FormSubclasses::RefillFontBox() {
  if (Current().form) Current().form->RefillFontBox();
}

void WINAPI FormSubclasses::SetPagesDoubleBuffered(int value) {
  if (Current().form) Current().form->SetPagesDoubleBuffered(value != 0);
}

void WINAPI FormSubclasses::SetEditShortcuts(TShortCut undo, TShortCut copy, TShortCut cut,
                                             TShortCut paste, TShortCut del) {
  if (Current().form) Current().form->SetEditShortcuts(undo, copy, cut, paste, del);
}

void TfrmMain::InstallSubclasses(UINT instanceMessage) {
  FormSubclasses& current = FormSubclasses::Current();
  if (current.form || current.appPrevious || current.framePrevious || current.clientPrevious)
    return;
  current.form = this;
  current.instanceMessage = instanceMessage;
  current.app = framework::Application().Handle();
  current.frame = Handle();
  current.client = ClientHandle();
  current.appPrevious = Subclass(current.app, &FormSubclasses::AppWindowProc);
  current.framePrevious = Subclass(current.frame, &FormSubclasses::MainFormProc);
  current.clientPrevious = Subclass(current.client, &FormSubclasses::ClientProc);
  // The platform's MDI client takes no double clicks; a double click on the background
  // opens a file.
  SetClassLongPtrW(current.client, GCL_STYLE,
                   GetClassLongPtrW(current.client, GCL_STYLE) | CS_DBLCLKS);
}

void TfrmMain::RemoveSubclasses() {
  FormSubclasses& current = FormSubclasses::Current();
  if (current.form != this) return;
  Restore(current.app, &FormSubclasses::AppWindowProc, current.appPrevious);
  Restore(current.client, &FormSubclasses::ClientProc, current.clientPrevious);
  Restore(current.frame, &FormSubclasses::MainFormProc, current.framePrevious);
  current.form = nullptr;
}

void TfrmMain::SetEditShortcuts(framework::TShortCut undo, framework::TShortCut copy,
                                framework::TShortCut cut, framework::TShortCut paste,
                                framework::TShortCut del) {
  const std::pair<std::string_view, framework::TShortCut> shortcuts[] = {{"EditUndo", undo},
                                                                         {"EditCopy", copy},
                                                                         {"EditCut", cut},
                                                                         {"EditPaste", paste},
                                                                         {"EditDelete", del}};
  for (const auto& [name, shortcut] : shortcuts) ActionByName(name)->SetShortCut(shortcut);
}

}  // namespace tessaroxa::designer
