// The window the page timing programs show their page in, and the zoom at which it shows
// the whole sheet, as a user looks at a document of many seals.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/controls_win.h"
#include "framework/services_win.h"
#include "sealmodel/draw_panel_win.h"

namespace tessaroxa::sealmodel {

// The view shown with a client area of `width` x `height`: the area the page fills.
inline void ShowBenchmarkView(framework::TCustomForm& view, int width, int height) {
  view.SetBounds(0, 0, width, height);
  view.Show();
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(view.Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(view.Handle(), GWL_EXSTYLE)));
  view.SetBounds(0, 0, frame.right - frame.left, frame.bottom - frame.top);
}

// Boxes answered OK at once and said on the output, counted in `boxes`: a timing must
// not wait for a person, and a box is a result worth seeing.
inline void AnswerBoxesOnOutput(int& boxes) {
  framework::SetPromptService([&boxes](HWND, const std::wstring& text, const std::wstring&, UINT) {
    ++boxes;
    std::printf("box: %ls\n", text.c_str());
    return IDOK;
  });
}

// The zoom that shows the whole sheet in a view of `width` x `height` pixels.
inline int WholeSheetZoom(const TQelDrawPanel& page, int width, int height) {
  const double atFull = page.PixelsPerMm() * 100.0 / page.Zoom();
  const double fit = std::min(width / (page.Page().width * atFull), height / (page.Page().height * atFull));
  return static_cast<int>(std::floor(fit * 100.0));
}

}  // namespace tessaroxa::sealmodel
