/*
 * Builds and runs the modal help window. It has a header label, a column of topic labels that
 * select, hover-highlight and mark a topic, and a page picture fetched per topic from a separately
 * loaded library. The constructor creates the labels, places them with the help_rules arithmetic
 * and shows the starting topic when it is in range. Select, the hover handlers and Recolor share
 * selected_ and hot_, and Recolor derives a label's colour from both. ShowHelpPage replaces page_
 * and invalidates, and PaintWindow then draws the background, page, mark and separator lines from
 * that state.
 */
#include "dialogs/help_window_win.h"

#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"
#include "dialogs/app_folder_win.h"
#include "dialogs/dialog_frames_win.h"
#include "dialogs/dialog_texts_win.h"
#include "dialogs/form_size_win.h"
#include "dialogs/help_rules.h"
#include "imaging/pixvane.h"

namespace tessaroxa::dialogs {

namespace {

constexpr const wchar_t* kHelpSection = L"HELP_WINDOW";
constexpr framework::TColor kTopicColor = 0xFF8000;
constexpr framework::TColor kSelectedColor = 0x0000FF;  // red
constexpr framework::TColor kHelpHotColor = 0xFF0000;   // blue
constexpr COLORREF kMarkColor = 0x8000FF;
constexpr COLORREF kHelpLineColor = 0xEFE8CF;
constexpr COLORREF kPageTransparent = 0xFCFEFC;
constexpr int kHelpHandCursor = 10;
constexpr int kClientHeight = 500;

using LoadPageFunction = HBITMAP(WINAPI*)(const wchar_t*);

void SetLabelLook(controls::TQelUnicodeLabel* label, framework::TColor color, bool underline) {
  framework::TFont font = label->Font();
  font.SetColor(color);
  font.SetStyle(underline ? (font.Style() | framework::fsUnderline)
                          : (font.Style() & ~framework::fsUnderline));
  label->SetFont(font);
}

}  // namespace

TfrmHelp::TfrmHelp(framework::TComponent* owner, const HelpWindowArgs& args)
    : framework::TCustomForm(owner),
      library_(args.library.empty() ? AppFolder() + L"Guidevault.dll" : args.library) {
  SetBorderStyle(framework::TFormBorderStyle::Dialog);
  // Registers the system hand cursor under id 10, which every topic label and LL then use through
  // SetCursor.
  framework::Screen().SetCursorHandle(kHelpHandCursor, LoadCursorW(nullptr, IDC_HAND));
  ApplyDialogFonts(this);
  framework::TFont font = Font();
  font.SetColor(kTopicColor);
  SetFont(font);
  const TDialogTexts texts(args.pack, kHelpSection);
  // texts[0] is the caption suffix, texts[1] the header label and texts[2..14] the thirteen topics
  // in tag order.
  SetText(args.caption + L" " + texts[0]);
  if (args.icon != nullptr) {
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(args.icon));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(args.icon));
  }

  LL = new controls::TQelUnicodeLabel(this);
  LL->SetParent(this);
  LL->SetText(texts[1]);
  for (int tag = 0; tag < kHelpTopicCount; ++tag) {
    auto* label = new controls::TQelUnicodeLabel(this);
    label->SetParent(this);
    label->SetText(texts[2 + tag]);
    label->SetCursor(kHelpHandCursor);
    // Each lambda captures its own tag by value, so each label always reports its own index,
    // whatever the loop variable later holds.
    label->OnClick = [this, tag](framework::TControl*) { Select(tag); };
    label->OnMouseEnter = [this, tag](framework::TControl*) {
      hot_ = tag;
      Recolor(tag);
    };
    // Clearing hot_ before Recolor lets the leaving label fall back to its selected or plain look.
    label->OnMouseLeave = [this, tag](framework::TControl*) {
      hot_.reset();
      Recolor(tag);
    };
    Topics[tag] = label;
  }
  LL->SetCursor(kHelpHandCursor);

  // All positions derive from the first label's height and width, so the column assumes the topic
  // labels share one height.
  const int h = Topics[0]->Height();
  const HelpColumn column = HelpTopicColumn(h, GetWin32MajorVersion() >= 6);
  for (int tag = 0; tag < kHelpTopicCount; ++tag) Topics[tag]->MoveTo(column.left, column.tops[tag]);
  // Centres LL over the first topic label, within the 37-pixel band above the line PaintWindow
  // draws at y = 37.
  LL->MoveTo(column.left + (Topics[0]->Width() - LL->Width()) / 2, (37 - LL->Height()) / 2);
  SetClientSize(*this, HelpClientWidth(Topics[0]->Width(), h), kClientHeight);
  CentreOnScreen(*this);

  // An out-of-range topic leaves nothing selected and no page loaded; the window opens with only
  // the topic list.
  if (auto topic = HelpTopicIndex(args.topic)) {
    selected_ = *topic;
    Recolor(*topic);
    ShowHelpPage(*topic);
  }
}

void TfrmHelp::ShowHelpPage(int topic) {
  // Dropping the old picture first means a missing library or export leaves no page rather than
  // the previous topic's page.
  page_.reset();
  // By full path: a library of that name elsewhere on the search path is not ours.
  HMODULE library = LoadLibraryW(library_.c_str());
  if (library != nullptr) {
    auto load = reinterpret_cast<LoadPageFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "LoadGuidevault")));
    if (load != nullptr) page_.reset(load(HelpPageName(topic).c_str()));
    // The library is freed at once; the returned bitmap is kept in page_ and outlives the library.
    FreeLibrary(library);
  }
  Invalidate();
}

void TfrmHelp::Select(int topic) {
  // The previous selection is remembered so that its label can be returned to the plain colour
  // before the new one turns red.
  const std::optional<int> old = selected_;
  selected_ = topic;
  if (old) Recolor(*old);
  Recolor(topic);
  ShowHelpPage(topic);
}

void TfrmHelp::Recolor(int topic) {
  controls::TQelUnicodeLabel* label = Topics[topic];
  // An empty hot_ compares unequal to every topic, so no label counts as hovered.
  const bool hot = hot_ == topic;
  if (selected_ == topic) {
    // The selected label stays red even when hovered; hovering only adds the underline.
    SetLabelLook(label, kSelectedColor, hot);
  } else {
    SetLabelLook(label, hot ? kHelpHotColor : kTopicColor, hot);
  }
}

void TfrmHelp::PaintWindow(HDC dc) {
  const int width = ClientWidth();
  const int height = ClientHeight();
  GradientDrawBkgnd(dc, width, height);
  if (page_) {
    BITMAP info{};
    GetObjectW(page_.get(), sizeof info, &info);
    // Right-aligns the page at its natural size against the client edge. Pixels of
    // kPageTransparent are left out so the gradient shows through.
    StretchDraw(dc, page_.get(), width - info.bmWidth, 0, info.bmWidth, info.bmHeight, true, false,
                kPageTransparent, COLORONCOLOR);
  }
  if (selected_) {
    const controls::TQelUnicodeLabel* label = Topics[*selected_];
    // The mark follows the label's current position, so a moved label takes its triangle with it.
    const auto mark = HelpTopicMark(label->Left(), label->Top(), label->Height());
    POINT corners[3];
    for (int i = 0; i < 3; ++i) corners[i] = {mark[i].x, mark[i].y};
    FillTriangle(dc, corners, kMarkColor);
  }
  const ScopedPen line(dc, PS_SOLID, 1, kHelpLineColor);
  const controls::TQelUnicodeLabel* first = Topics[0];
  // Vertical separator 8 pixels right of the first label, running the full client height.
  const int column = first->Left() + first->Width() + 8;
  MoveToEx(dc, column, 0, nullptr);
  LineTo(dc, column, height);
  // The header underline spans the first label's width at the same y = 37 used to centre LL.
  MoveToEx(dc, first->Left(), 37, nullptr);
  LineTo(dc, first->Left() + first->Width(), 37);
}

void ShowHelpWindow(HWND owner, const HelpWindowArgs& args) {
  (void)owner;
  TfrmHelp window(nullptr, args);
  // ShowModal blocks until the window closes; the form lives on the stack and is destroyed on
  // return.
  window.ShowModal();
}

}  // namespace tessaroxa::dialogs
