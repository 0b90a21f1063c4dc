/*
 * Builds the about box as a borderless white form. The constructor makes the labels from a row
 * table and fills them with built-in values. A reseller's ini values then replace them, and the
 * language pack fills any caption left empty. Accepted mail and web values become links, the form
 * is sized to its widest row, and the whole face is painted once into a bitmap that painting only
 * copies. Any key, or a click on a label or on the face, stores an address (possibly empty) and
 * ends the modal loop; ShowAboutBox opens that address only after the box is destroyed.
 */
#include "dialogs/about_box_win.h"

#include <algorithm>

#include "common/gdi_holders_win.h"
#include "common/shell_address.h"
#include "ctlpaint/paintvane.h"
#include "dialogs/about_rules.h"
#include "dialogs/app_folder_win.h"
#include "dialogs/dialog_frames_win.h"
#include "dialogs/dialog_texts_win.h"
#include "dialogs/form_size_win.h"
#include "dialogs/own_frame.h"
#include "dialogs/shell_service_win.h"
#include "framework/ini_file_win.h"
#include "imaging/pixvane.h"
#include "resourcelibs/brandmint/brandmint.h"

namespace tessaroxa::dialogs {

namespace {

using controls::TQelUnicodeLabel;

constexpr const wchar_t* kAboutSection = L"ABOUT_BOX";
constexpr framework::TColor kLabelColor = 0xEC7820;
constexpr framework::TColor kHotColor = 0x2040BF;
constexpr COLORREF kLineColor = 0xE8E0C8;
constexpr COLORREF kBuiltInTransparent = 0xFCFEFC;
constexpr COLORREF kResellerTransparent = 0xFFFFFF;
constexpr COLORREF kSignatureTransparent = 0xFEFEFE;
constexpr int kLabelLeft = 148;
constexpr int kHandCursor = 1;
constexpr LCID kSimplifiedChinese = 2052;

// Labels by row: the first of a pair stands at the left, the second is a value.
struct Row {
  int top;
  int caption;  // label number, 0 for Tile
  int value;    // label number, -1 for none
};
// Each row's top is in client pixels. A value label starts at kLabelLeft like its caption, and
// LayOut later moves it to the right edge.
constexpr Row kRows[] = {{88, 1, 2},     {112, 3, -1},    {136, 4, -1},    {154, 5, -1},
                         {178, 6, 7},    {196, 8, 9},     {214, 10, 11},   {232, 12, 13},
                         {288, 0, -1},   {306, 15, 16},   {324, 17, 18},   {342, 19, 20},
                         {360, 21, 22}};

struct ResellerPair {
  const wchar_t* key;
  int caption;
};
// SplitAboutPair splits each key's value into a caption for label `caption` and a value for the
// label after it: 6 and 7, 8 and 9, and so on.
constexpr ResellerPair kPairs[] = {{L"MAILINF", 6}, {L"ICQINF", 8}, {L"TELINF", 10}, {L"WEBINF", 12}};
struct ResellerValue {
  const wchar_t* key;
  int label;  // 0: Tile
};
// An absent key reads as empty and still goes through, so it blanks that label and its link.
constexpr ResellerValue kValues[] = {{L"name", 0},  {L"email", kResellerMailLabel},
                                     {L"qq", 18},   {L"tel", 20},
                                     {L"web", kResellerWebLabel}};

// Any readable attributes count, so a folder of that name passes too.
bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whole, so that what a link opens is decided on what the reseller wrote, not on a cut
// of it that could pass for an address.
std::wstring IniValue(const std::wstring& file, const wchar_t* key) {
  return framework::TIniFile(file).ReadString(L"AboutInf", key, L"");
}

std::wstring Shown(const std::wstring& text) {
  // substr with a count past the end returns the whole text, so short values are unchanged.
  return text.substr(0, TAboutBox::kLongestShownValue);
}

void DrawPicture(HDC dc, HBITMAP picture, int x, int y, COLORREF transparent) {
  const SIZE size = BitmapSize(picture);
  StretchDraw(dc, picture, x, y, size.cx, size.cy, true, false, transparent, COLORONCOLOR);
}

void DrawLine(HDC dc, int x1, int y, int x2) {
  const ScopedPen pen(dc, PS_SOLID, 1, kLineColor);
  MoveToEx(dc, x1, y, nullptr);
  LineTo(dc, x2, y);
}

bool Inside(const RECT& zone, int x, int y) {
  const POINT point{x, y};
  // PtInRect leaves out the right and bottom edges, and an all-zero zone, which is how an absent
  // zone stays, never contains a point.
  return PtInRect(&zone, point) != FALSE;
}

}  // namespace

TAboutBox::TAboutBox(framework::TComponent* owner, const AboutTexts& texts)
    : framework::TCustomForm(owner) {
  SetBorderStyle(framework::TFormBorderStyle::None);
  SetColor(framework::clWhite);
  // Registers the system hand cursor under number 1, so that SetCursor(kHandCursor) on links and
  // in MouseMove shows it.
  framework::Screen().SetCursorHandle(kHandCursor, LoadCursorW(nullptr, IDC_HAND));
  MakeLabels();
  // The form's text is taken from the own web label before ReadResellerValues runs. ZoneAddress
  // later hands this text to ShellWebAddress for the signature zone.
  SetText(labels_[kOwnWebLabel]->Text());
  SetHint(L"Developer web: " + labels_[kOwnWebLabel]->Text());
  ReadResellerValues();
  MakeLinks();
  ReadPackTexts(texts.pack);
  labels_[2]->SetText(texts.version);
  ApplyDialogFonts(this);
  LayOut();
  BuildFace();
}

TQelUnicodeLabel* TAboutBox::NewLabel(int left, int top, const std::wstring& text) {
  auto* label = new TQelUnicodeLabel(this);
  label->SetParent(this);
  framework::TFont font = label->Font();
  font.SetColor(kLabelColor);
  label->SetFont(font);
  label->SetText(text);
  label->MoveTo(left, top);
  // A click on a plain label is a click on the face.
  label->OnMouseDown = [this](framework::TControl*, framework::TMouseButton, framework::TShiftState,
                              int, int) { CloseAndOpen(L""); };
  return label;
}

void TAboutBox::MakeLabels() {
  for (const Row& row : kRows) {
    TQelUnicodeLabel* caption = NewLabel(kLabelLeft, row.top, L"");
    if (row.caption == 0) {
      Tile = caption;
    } else {
      labels_[row.caption] = caption;
    }
    // A value of -1 makes no label, which leaves slot 14 null.
    if (row.value > 0) labels_[row.value] = NewLabel(kLabelLeft, row.top, L"");
  }
  labels_[4]->SetText(AboutBuiltIns::kCredits[0]);
  labels_[5]->SetText(AboutBuiltIns::kCredits[1]);
  // Outside that locale the credits are replaced only when SplitAboutPair accepts the joined pair;
  // otherwise the Chinese lines stay.
  if (GetSystemDefaultLCID() != kSimplifiedChinese) {
    if (auto credits = SplitAboutPair(AboutBuiltIns::kCreditsElsewhere)) {
      labels_[4]->SetText(credits->caption);
      labels_[5]->SetText(credits->value);
    }
  }
  // Only mail and web go through SetValue and get a link address; messenger and telephone stay
  // plain text.
  SetValue(kOwnMailLabel, AboutBuiltIns::kMail);
  labels_[9]->SetText(AboutBuiltIns::kMessenger);
  labels_[11]->SetText(AboutBuiltIns::kTelephone);
  SetValue(kOwnWebLabel, AboutBuiltIns::kWeb);
  labels_[15]->SetText(L"邮箱[mail]：");
  labels_[17]->SetText(L"Q Q  [msn]：");
  labels_[19]->SetText(L"电话 [tel]：");
  labels_[21]->SetText(L"网站 [web]：");
}

void TAboutBox::SetValue(int number, const std::wstring& value) {
  labels_[number]->SetText(Shown(value));
  links_[number] = AboutLinkAddress(number, value);
}

// Only a value the shell may be handed becomes a link; any other stays plain text.
void TAboutBox::MakeLinks() {
  for (const AboutLinkLabel& link : kAboutLinkLabels)
    if (!links_[link.label].empty()) MakeLink(labels_[link.label], links_[link.label]);
}

void TAboutBox::MakeLink(TQelUnicodeLabel* label, const std::wstring& address) {
  label->SetCursor(kHandCursor);
  label->OnMouseEnter = [label](framework::TControl*) {
    framework::TFont font = label->Font();
    font.SetColor(kHotColor);
    font.SetStyle(font.Style() | framework::fsUnderline);
    label->SetFont(font);
  };
  label->OnMouseLeave = [label](framework::TControl*) {
    framework::TFont font = label->Font();
    font.SetColor(kLabelColor);
    font.SetStyle(font.Style() & ~framework::fsUnderline);
    label->SetFont(font);
  };
  // The address is captured by value, so a later change to links_ does not alter what this label
  // opens.
  label->OnMouseDown = [this, address](framework::TControl*, framework::TMouseButton,
                                       framework::TShiftState, int, int) { CloseAndOpen(address); };
}

void TAboutBox::ReadResellerValues() {
  const std::wstring file = ManufacturerFolder() + L"Manufacturer.ini";
  // Without the file, every built-in value stands.
  if (!Exists(file)) return;
  for (const ResellerPair& pair : kPairs) {
    if (auto split = SplitAboutPair(IniValue(file, pair.key))) {
      labels_[pair.caption]->SetText(Shown(split->caption));
      SetValue(pair.caption + 1, split->value);
    }
  }
  for (const ResellerValue& value : kValues) {
    const std::wstring text = IniValue(file, value.key);
    // A label number of 0 means Tile, which has no link.
    if (value.label == 0) {
      Tile->SetText(Shown(text));
    } else {
      SetValue(value.label, text);
    }
  }
}

void TAboutBox::ReadPackTexts(const std::wstring& pack) {
  // Pack texts 0 and 1 go to labels 1 and 3, and texts 2 to 5 go to captions 6, 8, 10 and 12.
  const TDialogTexts texts(LanguageFileOrDefault(pack), kAboutSection);
  labels_[1]->SetText(texts[0]);
  labels_[3]->SetText(texts[1]);
  const int captions[] = {6, 8, 10, 12};
  for (int i = 0; i < 4; ++i) {
    // A reseller's caption stays.
    if (labels_[captions[i]]->Text().empty()) {
      labels_[captions[i]]->SetText(texts[2 + i]);
    }
  }
}

void TAboutBox::LayOut() {
  // 220 is the narrowest a row may count as. Example: widest 300 gives a client width of 300 + 148
  // + 24 = 472, and a value label 100 wide then starts at 472 - 16 - 100 = 356.
  int widest = 220;
  for (const Row& row : kRows) {
    TQelUnicodeLabel* caption = row.caption == 0 ? Tile : labels_[row.caption];
    const int width = caption->Width() + (row.value > 0 ? labels_[row.value]->Width() : 0);
    widest = std::max(widest, width);
  }
  const int clientWidth = widest + kLabelLeft + 24;
  for (const Row& row : kRows) {
    if (row.value <= 0) continue;
    TQelUnicodeLabel* value = labels_[row.value];
    value->MoveTo(clientWidth - 16 - value->Width(), row.top);
  }
  // Only the width is set here; BuildFace then sets the height from the pictures.
  SetClientSize(*this, clientWidth, ClientHeight());
}

void TAboutBox::BuildFace() {
  // A null result counts as no reseller picture. The extra picture is looked for only beside the
  // built-in about picture, with the PNG tried before the BMP.
  HBITMAP resellerAbout = ResellerPicture(L"Aboutme.bmp");
  const bool builtIn = resellerAbout == nullptr;
  const OwnedGdi<HBITMAP> about(builtIn ? static_cast<HBITMAP>(GetBrandmint(kAboutPicture))
                                        : resellerAbout);
  HBITMAP extraPicture = nullptr;
  if (builtIn) {
    extraPicture = ResellerPicture(L"About.png");
    if (extraPicture == nullptr) extraPicture = ResellerPicture(L"About.bmp");
  }
  const OwnedGdi<HBITMAP> extra(extraPicture);
  HBITMAP softName = ResellerPicture(L"SoftName.bmp");
  const bool resellerBanner = softName != nullptr;
  const OwnedGdi<HBITMAP> banner(
      resellerBanner ? softName : static_cast<HBITMAP>(GetBrandmint(kProductBanner)));
  const OwnedGdi<HBITMAP> signature(static_cast<HBITMAP>(GetBrandmint(kSignatureLogo)));

  const SIZE p = BitmapSize(about.get());
  const SIZE e = BitmapSize(extra.get());
  const int width = ClientWidth();
  // 22 pixels of frame strip lie above the picture; for example, a picture 300 high gives a height
  // of 322 and an about zone from 22 to 322.
  int height = static_cast<int>(p.cy) + 22;
  aboutZone_ = {0, 22, p.cx, height};
  if (extra) {
    // The height is at least 4 pixels below label 21's bottom. Example: 322 + 60 = 382 against a
    // label at 360 that is 16 high (380) gives 382.
    height = std::max(height + static_cast<int>(e.cy), labels_[21]->Top() + labels_[21]->Height() + 4);
    // The zone starts at p.cy + 22, the about zone's bottom, which PtInRect leaves out, so the two
    // zones never overlap.
    extraZone_ = {1, p.cy + 22, p.cx, p.cy + e.cy + 20};
  }
  SetClientSize(*this, width, height);

  const SIZE s = BitmapSize(signature.get());
  // The signature sits 16 pixels in from the right, its top 2 pixels above label 1's bottom.
  const int signatureTop = labels_[1]->Top() + labels_[1]->Height() - 2;
  signatureZone_ = {width - s.cx - 16, signatureTop, width - 16, signatureTop + s.cy};

  // Sized after SetClientSize, so the face covers the final client area that PaintWindow copies.
  face_.reset(CreateCompatibleScreenBitmap(width, height));
  const MemoryDC memory;
  const DcSelection drawnInto(memory.get(), face_.get());
  HDC dc = memory.get();
  GradientDrawBkgnd(dc, width, height);
  DrawFormNClient(dc, width, height);
  DrawCloseButton(dc, width, 0);
  DrawPicture(dc, about.get(), 1, 21, kBuiltInTransparent);
  if (extra) {
    DrawPicture(dc, extra.get(), 1, p.cy + 21, kResellerTransparent);
    // The separator under the extra picture is drawn only when that picture is narrower than the
    // about picture plus 8.
    if (e.cx < p.cx + 8) DrawLine(dc, 141, p.cy + 20, width - 8);
  }
  const SIZE b = BitmapSize(banner.get());
  // Centred in the span from x 132 to the right edge: with width 472 and a banner 200 wide, x =
  // (472 + 132 - 200) / 2 = 202, so its middle is at 302.
  DrawPicture(dc, banner.get(), (width + 132 - b.cx) / 2, 30,
              resellerBanner ? kResellerTransparent : kBuiltInTransparent);
  DrawLine(dc, 141, 79, width - 8);
  DrawPicture(dc, signature.get(), signatureZone_.left, signatureZone_.top, kSignatureTransparent);
}

void TAboutBox::PaintWindow(HDC dc) {
  const MemoryDC source(dc);
  const DcSelection faceIn(source.get(), face_.get());
  BitBlt(dc, 0, 0, ClientWidth(), ClientHeight(), source.get(), 0, 0, SRCCOPY);
}

void TAboutBox::WndProc(framework::TMessage& message) {
  switch (message.msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      CloseAndOpen(L"");
      message.result = 0;
      return;
    case WM_NCHITTEST: {
      // The cast to short keeps negative screen coordinates on monitors left of or above the
      // primary one.
      POINT point{static_cast<short>(LOWORD(message.lParam)),
                  static_cast<short>(HIWORD(message.lParam))};
      ::ScreenToClient(Handle(), &point);
      const bool lit = HitOwnFrame(point.x, point.y, ClientWidth()) == OwnFrameHit::CloseBox;
      // The close button is redrawn only when its lit state changes, not on every hit test.
      if (lit != closeLit_) {
        closeLit_ = lit;
        const WindowDC dc(Handle());
        DrawCloseButton(dc.get(), ClientWidth(), lit ? 1 : 0);
      }
      // The box is client area, so that the click closes like any other; the rest of
      // the strip drags the box.
      message.result = (!lit && point.y >= 0 && point.y < kCloseBoxSize) ? HTCAPTION : HTCLIENT;
      return;
    }
  }
  framework::TCustomForm::WndProc(message);
}

void TAboutBox::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                          int y) {
  framework::TCustomForm::MouseDown(button, shift, x, y);
  // The base runs first; any click then closes the box, with an address only inside a zone.
  CloseAndOpen(ZoneAddress(x, y));
}

std::wstring TAboutBox::ZoneAddress(int x, int y) const {
  // Checked in this order, so the extra zone wins over the about zone, and the about zone wins
  // over the signature zone.
  if (Inside(extraZone_, x, y)) return links_[kResellerWebLabel];
  if (Inside(aboutZone_, x, y)) return links_[kOwnWebLabel];
  if (Inside(signatureZone_, x, y)) return ShellWebAddress(Text()).value_or(L"");
  return L"";
}

void TAboutBox::MouseMove(framework::TShiftState shift, int x, int y) {
  framework::TCustomForm::MouseMove(shift, x, y);
  // A zone whose value the shell may not be handed is plain face.
  SetCursor(ZoneAddress(x, y).empty() ? framework::crDefault : kHandCursor);
  // The developer-web hint shows only over the signature.
  SetShowHint(Inside(signatureZone_, x, y));
}

void TAboutBox::CloseAndOpen(const std::wstring& address) {
  // Only stored here; the shell is called by ShowAboutBox once the modal loop has ended.
  pendingAddress_ = address;
  SetModalResult(framework::mrCancel);
}

void ShowAboutBox(HWND owner, const AboutTexts& texts) {
  std::wstring address;
  {
    // The scope destroys the box before the shell is called, so nothing opens while it is still on
    // screen.
    TAboutBox box(nullptr, texts);
    box.ShowModal();
    address = box.PendingAddress();
  }
  if (!address.empty()) ShellOpen(owner, address.c_str());
}

}  // namespace tessaroxa::dialogs
