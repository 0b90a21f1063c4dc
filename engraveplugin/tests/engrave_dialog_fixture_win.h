// What the engrave dialog tests share: a host window that records the progress it is
// sent and renders the page again when asked, a compiler that plays a job and says
// whether one runs, job pictures, and the dialog made as the export makes it.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engraveplugin/burnplug.h"
#include "engraveplugin/engrave_form_win.h"
#include "engraveplugin/tests/dialog_fixture_win.h"
#include "engraveplugin/tests/job_fixture_win.h"
#include "framework/module_win.h"
#include "sealmodel/seal_messages.h"

namespace tessaroxa::engraveplugin {

// Reaches the dialog's private steps that no control starts alone.
class EngraveFormTestAccess {
 public:
  static void AfterHardwareDialog(TfrmEngrave& form) { form.AfterHardwareDialog(); }
  static std::vector<std::wstring> Tips(TfrmEngrave& form, int index) {
    form.tips_index_ = index;
    return form.GetParameterSetTips();
  }
  static void DrawTips(TfrmEngrave& form, framework::TCanvas& canvas, int& width, int& height,
                       bool draw) {
    if (!draw) {
      form.LstTipsMeasureItem(form.LstTips, canvas, width, height);
    } else {
      form.LstTipsDrawItem(form.LstTips, canvas, RECT{0, 0, width, height}, 0);
    }
  }
};

namespace test_support {

// Progress messages and render requests the host window received.
struct HostLog {
  std::vector<std::pair<std::intptr_t, std::intptr_t>> progress;
  std::vector<LPARAM> renders;  // the resolution of each request
  std::pair<int, int> render_size{400, 200};
};

inline HostLog& TheHostLog() {
  static HostLog log;
  return log;
}

inline HBITMAP PagePicture(int w, int h, int bits) {
  HBITMAP picture = bits == 1 ? CreateBitmap(w, h, 1, 1, nullptr) : [&] {
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    return colour;
  }();
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture);
  PatBlt(dc, 0, 0, w, h, WHITENESS);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Ellipse(dc, w / 8, h / 8, w - w / 8, h - h / 8);
  SelectObject(dc, old);
  DeleteDC(dc);
  return picture;
}

inline LRESULT CALLBACK HostProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == sealmodel::WM_STATUS_PROGRESS) {
    TheHostLog().progress.emplace_back(static_cast<std::intptr_t>(wparam), lparam);
    return 0;
  }
  if (msg == WM_RENDER_FOR_ENGRAVE) {
    TheHostLog().renders.push_back(lparam);
    *reinterpret_cast<HBITMAP*>(wparam) =
        PagePicture(TheHostLog().render_size.first, TheHostLog().render_size.second, 1);
    return 0;
  }
  return DefWindowProcW(window, msg, wparam, lparam);
}

inline HWND CreateHostWindow() {
  static const ATOM atom = [] {
    WNDCLASSW c{};
    c.lpfnWndProc = HostProc;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"EngraveTestHost";
    return RegisterClassW(&c);
  }();
  (void)atom;
  TheHostLog() = HostLog{};
  return CreateWindowExW(0, L"EngraveTestHost", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The texts of a marker pack, with the stop question as the pack gives it.
inline std::vector<std::wstring> EngraveMarkerTexts() {
  std::vector<std::wstring> texts = MarkerTexts(L"ENGRAVE_FORM", kEngraveTextCount);
  texts.back() = L"MESSAGE_BOX#21";
  return texts;
}

// A language pack of marker texts for the dialog, with its stop question.
inline std::wstring EngraveMarkerPack() {
  std::wstring pack = MarkerPack(L"ENGRAVE_FORM", kEngraveTextCount);
  return pack + L"21=MESSAGE_BOX#21\r\n";
}

// Made as the export makes it, shown without a modal loop.
inline std::unique_ptr<TfrmEngrave> OpenEngraveForm(TEngraverSettings& record,
                                                    jobcompiler::ControlSurface& compiler,
                                                    HWND host, bool file_mode,
                                                    HBITMAP preview = nullptr,
                                                    HBITMAP work = nullptr) {
  framework::InitializeFramework();
  auto form = std::make_unique<TfrmEngrave>(host, record, compiler, host);
  form->SetJobBitmaps(preview, work);
  form->Job().FileMode = file_mode;
  MeasureJob(form->Job(), TJobFileKind::jfkPicture, JobTargets{record, compiler, host});
  form->ApplyEngraveTexts(L"Tessaroxa", EngraveMarkerTexts());
  form->LayoutControls();
  form->Show();
  framework::Application().ProcessMessages();
  return form;
}

}  // namespace test_support
}  // namespace tessaroxa::engraveplugin
