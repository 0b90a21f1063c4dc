// The font rule for newer systems: the set's text fields take "Segoe UI" there.
#include <algorithm>

#include "controls/foundations_win.h"
#include "controls/spin_edit_win.h"
#include "controls/unicode_edits_win.h"
#include "imaging/pixvane.h"

namespace tessaroxa::controls {

namespace {

// The spin edits and the Unicode edits, with their descendants.
bool TakesSegoeUIFont(framework::TControl* control) {
  return dynamic_cast<TQelUnicodeSpinEdit*>(control) != nullptr ||
         dynamic_cast<TQelUnicodeEdit*>(control) != nullptr;
}

}  // namespace

bool ApplySegoeUIFont(framework::TWinControl* form) {
  const std::wstring face = L"Segoe UI";
  const std::vector<std::wstring>& fonts = framework::Screen().Fonts();
  const bool applies = GetWin32MajorVersion() >= 6 &&
                       std::any_of(fonts.begin(), fonts.end(),
                                   [&](const std::wstring& name) { return SameText(name, face); });
  if (!applies || form == nullptr) return applies;
  for (int i = 0; i < form->ControlCount(); ++i) {
    framework::TControl* control = form->Controls(i);
    if (!TakesSegoeUIFont(control)) continue;
    framework::TFont font = control->Font();
    font.SetName(face);
    control->SetFont(font);
  }
  return applies;
}

}  // namespace tessaroxa::controls
