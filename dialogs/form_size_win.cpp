/*
 * Sizes a form from a wanted client size using the window's current styles, and centres a form on
 * the primary screen by its outer size.
 */
#include "dialogs/form_size_win.h"

#include <windows.h>

namespace tessaroxa::dialogs {

void SetClientSize(framework::TCustomForm& form, int width, int height) {
  RECT bounds{0, 0, width, height};
  HWND window = form.Handle();
  // The styles come from the live window, so the form's handle is made first; FALSE means no menu
  // bar is added.
  AdjustWindowRectEx(&bounds, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  form.SetBounds(form.Left(), form.Top(), bounds.right - bounds.left, bounds.bottom - bounds.top);
}

void CentreOnScreen(framework::TCustomForm& form) {
  // A form larger than the screen gets a negative offset and overhangs both edges equally.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - form.Width()) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - form.Height()) / 2;
  form.SetBounds(left, top, form.Width(), form.Height());
}

}  // namespace tessaroxa::dialogs
