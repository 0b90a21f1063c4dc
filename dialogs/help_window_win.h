// The help window: thirteen topic labels at the left, the selected one red with a mark
// before it, and the topic's page picture from the help library at the right.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "common/gdi_holders_win.h"
#include "controls/unicode_labels_win.h"
#include "framework/controls_win.h"

namespace tessaroxa::dialogs {

struct HelpWindowArgs {
  HICON icon = nullptr;
  unsigned topic = 0;
  std::wstring caption;
  std::wstring pack;
  // The help library by full path; empty: "Guidevault.dll" in the program folder.
  std::wstring library;
};

class TfrmHelp : public framework::TCustomForm {
 public:
  TfrmHelp(framework::TComponent* owner, const HelpWindowArgs& args);

  controls::TQelUnicodeLabel* LL;
  // L0-L9, La, Lb, Lc: Tag 0-12 is the index.
  std::array<controls::TQelUnicodeLabel*, 13> Topics{};

  // The selected topic, none for a topic outside the list.
  std::optional<int> Selected() const { return selected_; }
  HBITMAP Page() const { return page_.get(); }
  // Replaces the page picture by the topic's page; nothing when the help library is
  // missing or does not have it.
  void ShowHelpPage(int topic);

 protected:
  void PaintWindow(HDC dc) override;

 private:
  void Select(int topic);
  void Recolor(int topic);

  std::wstring library_;
  std::optional<int> selected_;
  std::optional<int> hot_;
  OwnedGdi<HBITMAP> page_;
};

void ShowHelpWindow(HWND owner, const HelpWindowArgs& args);

}  // namespace tessaroxa::dialogs
