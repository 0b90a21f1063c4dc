// Steps of the end-to-end tests that drive the real program: its prepared program
// folder, real clicks on its page, and the plug-in's dialogs found and pressed.
#pragma once

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tests/file_dialog_input_win.h"
#include "common/tests/real_input_win.h"
#include "designer/tests/automation_client_win.h"

namespace tessaroxa::designer::test_support {

namespace fs = std::filesystem;

// Full Windows paths: the platform's file dialog takes no Unix-style name.
inline fs::path WindowsPath(const char* path) {
  const std::wstring wide(path, path + strlen(path));
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
  return fs::path(full);
}

inline fs::path BuildFolder() { return WindowsPath(TESSAROXA_E2E_FOLDER); }

inline std::wstring PackText(const fs::path& pack, const wchar_t* section,
                             const std::wstring& key) {
  wchar_t text[512] = {};
  GetPrivateProfileStringW(section, key.c_str(), L"", text, 512, pack.c_str());
  return text;
}

inline void WriteUtf16Ini(const fs::path& file, const std::wstring& text) {
  std::wstring content = L"\xFEFF" + text;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(content.data()),
            static_cast<std::streamsize>(content.size() * sizeof(wchar_t)));
}

// The engraver settings a run starts with: the device resolution, the pixel step of
// every style, and further lines of the job options (keys of "[DeviceOptions]", then
// other sections if need be).
struct EngraverSetup {
  int dpi = 1000;
  int step = 4;
  std::wstring more;
};

// The run's program folder: a fresh copy of the built one with the marker pack chosen,
// the English templates under the marker pack's names and known engraver settings.
inline fs::path PrepareProgramFolder(const EngraverSetup& setup) {
  const fs::path run = BuildFolder() / "run";
  std::error_code ignored;
  fs::remove_all(run, ignored);
  fs::create_directories(run);
  const fs::path program = run / "Tessaroxa";
  fs::copy(WindowsPath(TESSAROXA_PROGRAM_FOLDER), program, fs::copy_options::recursive);
  const fs::path marker = program / "Languages" / "MARKER.INI";
  fs::copy_file(WindowsPath(TESSAROXA_MARKER_PACK), marker, fs::copy_options::overwrite_existing);
  // Three different captions, so the report tells pause, resume and start apart.
  WritePrivateProfileStringW(L"MAIN_FORM", L"100", L"PAUSE#100|RESUME#100%START#100",
                             marker.c_str());
  const fs::path english = program / "Languages" / "ENGLISH.INI";
  const fs::path from = program / "Templates" / PackText(english, L"SYS_TEMPLATES", L"24");
  const fs::path to = program / "Templates" / "SYS_TEMPLATES#24";
  fs::create_directories(to);
  for (int n = 0; n < 24; ++n) {
    const std::wstring name = PackText(english, L"SYS_TEMPLATES", std::to_wstring(n));
    fs::copy_file(from / (name + L".YZL"), to / (L"SYS_TEMPLATES#" + std::to_wstring(n) + L".YZL"),
                  ignored);
  }
  WriteUtf16Ini(program / "RunOptions.ini",
                L"[Common]\r\nLanguagePack=" + marker.wstring() + L"\r\n");
  const std::wstring step = std::to_wstring(setup.step);
  WriteUtf16Ini(program / "EngraverSetting.ini",
                L"[HardSetting]\r\nMainboardModel=0\r\nSystemDPI=" + std::to_wstring(setup.dpi) +
                    L"\r\nPageSizeX=300\r\nPageSizeY=200\r\n[DeviceOptions]\r\nEngraveToFile=0\r\n"
                    L"Style=0\r\nSteps=" +
                    step + L"\r\nCuttingSteps=" + step + L"\r\nEngraveCount=1\r\n" + setup.more);
  return program;
}

// Real input: the pointer moved to the screen point and the left button pressed there.
inline void ClickScreen(AutomatedProgram& program, POINT point) {
  SetForegroundWindow(program.Window());
  tessaroxa::test_support::RealClickAt(point);
  program.Settle();
}

// The same at a point of the page, in millimetres.
inline void ClickPage(AutomatedProgram& program, double xMm, double yMm) {
  const auto state = program.State();
  const std::vector<long> origin = Integers(state.at(L"page.origin"));
  const double ppm = std::wcstod(state.at(L"page.pixelsPerMm").c_str(), nullptr);
  ClickScreen(program, POINT{origin[0] + static_cast<int>(xMm * ppm),
                             origin[1] + static_cast<int>(yMm * ppm)});
}

// The print window: the program's own modal window, the one beside the main window with
// a taskbar button of its own.
inline HWND PrintWindowOf(AutomatedProgram& program) {
  struct Search {
    DWORD process;
    HWND main;
    HWND found = nullptr;
  } search{program.Id(), program.Window()};
  EnumWindows(
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s->process || window == s->main || !IsWindowVisible(window) ||
            !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW))
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The engrave dialog of the plug-in, found by its engrave button's marker caption.
inline HWND WaitForEngraveDialog(AutomatedProgram& program) {
  HWND dialog = nullptr;
  WaitFor([&] { return (dialog = WindowWithChildText(program.Id(), L"ENGRAVE_FORM#46")); });
  return dialog;
}

inline bool Press(HWND dialog, const wchar_t* caption) {
  const HWND control = ChildWithText(dialog, caption);
  if (control) PressAtCentre(control);
  return control != nullptr;
}

// The platform's save dialog: the name typed into its file-name box, then OK.
inline bool FillFileDialog(AutomatedProgram& program, const std::wstring& file) {
  HWND dialog = nullptr;
  if (!WaitFor([&] { return (dialog = FileDialogOf(program.Id())) != nullptr; })) return false;
  const HWND edit = test_support::FileNameEdit(dialog);
  if (!edit) return false;
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

// The same as a user does it: a click into the file-name box, the name typed over its
// text with real keys, then Enter; Escape for an empty name. True when the dialog closed
// within `closeMs`.
inline bool TypeIntoFileDialog(AutomatedProgram& program, const std::wstring& file,
                               DWORD closeMs = kAutomationStepMs) {
  HWND dialog = nullptr;
  if (!WaitFor([&] { return (dialog = FileDialogOf(program.Id())) != nullptr; })) return false;
  const HWND edit = test_support::FileNameEdit(dialog);
  if (!edit) return false;
  const DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
  auto focused = [&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetForegroundWindow() == dialog && GetGUIThreadInfo(thread, &info) &&
           info.hwndFocus == edit;
  };
  auto shown = [&] {
    wchar_t text[MAX_PATH + 1] = {};
    SendMessageTimeoutW(edit, WM_GETTEXT, MAX_PATH + 1, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 1000, nullptr);
    return std::wstring(text);
  };
  auto shows = [&] { return shown() == file; };
  auto focus = [&] {
    SetForegroundWindow(dialog);
    test_support::RealClickAt(test_support::WindowCentre(edit));
    return WaitFor(focused, 5000);
  };
  // The program may still be bringing a window of its own to the front as the dialog
  // opens, taking the keys: the box is typed into again until it shows the name.
  bool typed = file.empty();
  for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
    if (!focus()) continue;
    test_support::TypeOverFileName(file);
    typed = WaitFor(shows, 5000);
  }
  // A name in another case says that a program before left Caps Lock on.
  if (!typed)
    ADD_FAILURE() << "the file-name box shows " << testing::PrintToString(shown()) << " for "
                  << testing::PrintToString(file);
  if (!typed || (!focused() && !focus() && !focus())) return false;
  test_support::RealKeyPress(file.empty() ? VK_ESCAPE : VK_RETURN);
  // Gone, and no box of the platform's in its place (a freed handle may name another
  // window soon).
  return WaitFor([&] { return FileDialogOf(program.Id()) == nullptr; }, closeMs);
}

inline bool InfoStartsWith(AutomatedProgram& program, const std::wstring& prefix) {
  return WaitFor([&] { return program.StateOf(L"tray.info").starts_with(prefix); }, 60000);
}

inline bool EngraveEnabled(AutomatedProgram& program, const std::wstring& name) {
  const std::wstring list = L"," + program.StateOf(L"engrave.enabled") + L",";
  return list.find(L"," + name + L",") != std::wstring::npos;
}

}  // namespace tessaroxa::designer::test_support
