// The font box and the program's own fonts: the files of "Fonts\" are registered for
// this session only, and the box lists either every screen font or just those.
#include <windows.h>

#include <algorithm>

#include "designer/frame_layout.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/main_frame_fonts_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_element_win.h"

namespace tessaroxa::designer {

namespace {

constexpr LCID kSimplifiedChineseLocale = 2052;
constexpr wchar_t kSimplifiedChineseFace[] = L"\u5B8B\u4F53";
constexpr int kSplashRegisteringFonts = 8;
constexpr int kSplashFontFile = 9;

bool IsVerticalFace(const std::wstring& name) { return !name.empty() && name[0] == L'@'; }

std::vector<std::wstring> FontFilesIn(const std::wstring& folder) {
  std::vector<std::wstring> files;
  for (const wchar_t* pattern : {L"*.TTF", L"*.TTC"}) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return files;
}

// The face the box shows when it has nothing else to show.
std::wstring DefaultFace() {
  if (GetSystemDefaultLCID() == kSimplifiedChineseLocale) return kSimplifiedChineseFace;
  return framework::Screen().IconFont().Name();
}

}  // namespace

int CollectNewFontNames(const std::vector<std::wstring>& before,
                        std::vector<std::wstring>& names) {
  framework::Screen().ResetFonts();
  int added = 0;
  for (const std::wstring& name : framework::Screen().Fonts()) {
    if (IsVerticalFace(name) || std::find(before.begin(), before.end(), name) != before.end())
      continue;
    names.push_back(name);
    ++added;
  }
  PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
  return added;
}

void TfrmMain::LoadPrivateFonts(bool load) {
  const std::wstring folder = programFolder_ + L"Fonts\\";
  std::vector<std::wstring> before;
  if (load) {
    Splash(kSplashRegisteringFonts);
    framework::Screen().ResetFonts();
    before = framework::Screen().Fonts();
  }
  for (const std::wstring& file : FontFilesIn(folder)) {
    if (load) {
      Splash(kSplashFontFile, file);
      AddFontResourceW((folder + file).c_str());
    } else {
      RemoveFontResourceW((folder + file).c_str());
    }
  }
  fontsLoaded_ = load;
  if (!load) {
    framework::Screen().ResetFonts();
    PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    return;
  }
  if (CollectNewFontNames(before, privateFontNames_) == 0) RefillFontBox();
}

void TfrmMain::RefillFontBox() {
  if (!bars_) return;
  FrameBars& b = *bars_;
  const std::wstring previous = b.fontBox->Text();
  const bool suspend = b.menuBar->Visible() && b.fontBox->HandleAllocated();
  if (suspend) SendMessageW(b.fontBox->Handle(), WM_SETREDRAW, FALSE, 0);
  b.fontBox->ClearItems();
  if (b.ckAllFont->Checked()) {
    for (const std::wstring& name : privateFontNames_) b.fontBox->AddItem(name);
  } else {
    for (const std::wstring& name : framework::Screen().Fonts())
      if (!IsVerticalFace(name)) b.fontBox->AddItem(name);
  }
  const bool starting = steps_.Starting();
  b.fontBox->SetText(starting || previous.empty() ? DefaultFace() : previous);
  if (suspend) {
    SendMessageW(b.fontBox->Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(b.fontBox->Handle(), nullptr, TRUE);
  }
  framework::Screen().ResetFonts();
}

// The boxes change the current element only when the user changed them on a page: the
// box has the focus then (in the font box, its edit field or its list), while the
// program's own filling and showing of a box fires no change at all.
void TfrmMain::FontBoxChange(framework::TControl* box) {
  const ActiveDocumentView document = ActiveDocumentParts();
  auto* windowed = dynamic_cast<framework::TWinControl*>(box);
  if (!document.window || !document.page || !windowed || !windowed->Focused()) return;
  sealmodel::TQelSeal32Basic* element = document.page->CurrentElement();
  if (!element) return;
  if (box == bars_->fontBox) {
    // A box typed empty names no font: the element keeps its own.
    const std::wstring face = bars_->fontBox->Text();
    if (geometry::IsTextKind(element->Kind()) && !face.empty())
      element->SetString(sealmodel::acFontName, face);
  } else if (box == bars_->lineBox) {
    const int index = bars_->lineBox->ItemIndex();
    if (element->Kind() != geometry::ekImage && index >= 0)
      element->SetInteger(sealmodel::acStyleWord, index);
  }
}

void TfrmMain::DispBoxChange() {
  if (TfrmChild* child = ActiveDocument()) ZoomDocument(*child, DispBoxZoom(), 2);
}

int TfrmMain::DispBoxZoom() const { return ZoomOfBoxText(bars_->dispBox->Text()); }

}  // namespace tessaroxa::designer
