/*
 * Builds the picture open and save dialogs by attaching a child dialog template and a hook to the
 * platform's file dialog. The hook gets WM_INITDIALOG first. It stores the dialog object in the
 * child window's user data and records the child and its parent dialog. CDN_INITDONE then lays out
 * the strip of extra controls and the preview, WM_SIZE resizes them, and CDN_SELCHANGE loads the
 * selected file into the preview. The framework controls are created once with owner_ as their
 * owner and outlive each run. RunPlatform hides them and clears the window handles after the
 * platform call returns, so the same object can be run again.
 */
#include "controls/picture_dialogs_win.h"

#include <commdlg.h>

#include <algorithm>
#include <string>

#include "common/file_exists_win.h"
#include "controls/button_rules.h"
#include "imaging/pixvane.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::controls {

namespace {

std::wstring GuiText(int number) {
  return sealmodel::UnitText(sealmodel::kSystemGuiSection, number);
}

// A control's rectangle in the client coordinates of `dialog`; empty without it.
TRectI ControlRect(HWND dialog, int id) {
  HWND control = dialog ? GetDlgItem(dialog, id) : nullptr;
  RECT r{};
  if (!control || !GetWindowRect(control, &r)) return TRectI{};
  // A null source window means screen coordinates; the RECT is passed as two POINTs so both
  // corners are mapped in one call.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return TRectI{r.left, r.top, r.right, r.bottom};
}

// A null window leaves r zero-initialised, giving an all-zero rectangle.
TRectI ClientOf(HWND window) {
  RECT r{};
  if (window) GetClientRect(window, &r);
  return TRectI{r.left, r.top, r.right, r.bottom};
}

// The child template: the platform's controls at the left, a column for the preview
// and the strip at the right (dialog units).
constexpr short kPreviewColumnWidth = 120;

// Writes a DLGTEMPLATE and one DLGITEMTEMPLATE as 16-bit words. The result lives in template_, and
// Build hands its data() to the dialog, so the vector must not be resized or freed while a dialog
// may run.
std::vector<WORD> BuildChildTemplate() {
  std::vector<WORD> words;
  auto dword = [&](DWORD value) {
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
  };
  // Each item must start on a DWORD boundary; the allocator's buffer starts at least that aligned,
  // so an odd word count needs one padding word.
  auto align = [&] {
    if (words.size() % 2) words.push_back(0);
  };
  // DLGTEMPLATE
  dword(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_CONTROL | DS_3DLOOK);
  dword(0);
  words.push_back(1);  // one item
  // Position and size in dialog units: 121 wide (the preview column plus one) and 1 high.
  for (short v : {short{0}, short{0}, short{1 + kPreviewColumnWidth}, short{1}})
    words.push_back(static_cast<WORD>(v));
  words.push_back(0);  // no menu
  words.push_back(0);  // the default class
  words.push_back(0);  // no title
  align();
  // The placeholder of the platform's controls.
  dword(WS_CHILD | SS_LEFT);
  dword(0);
  for (short v : {short{0}, short{0}, short{1}, short{1}}) words.push_back(static_cast<WORD>(v));
  words.push_back(static_cast<WORD>(kDialogStandardControls));
  // 0xFFFF followed by an ordinal names a predefined class instead of a class-name string.
  words.push_back(0xFFFF);
  words.push_back(0x0082);  // static
  words.push_back(0);       // no text
  words.push_back(0);       // no creation data
  return words;
}

}  // namespace

// ---- TDialogHosted, TPicturePreview ----

void TDialogHosted::CreateParams(framework::TCreateParams& params) {
  TQelControlBar::CreateParams(params);
  // Parenting to host_ makes this framework window a child of a platform window, so SetHostWindow
  // must come before the handle is created.
  params.parentWindow = host_;
  // The style is replaced rather than extended, and has no WS_VISIBLE, so the window stays hidden
  // until shown.
  params.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

TPicturePreview::TPicturePreview(framework::TComponent* owner)
    : framework::TCustomControl(owner), caption_(new framework::TLabel(this)) {
  // The label is owned by and drawn inside the preview; Resize keeps it along the bottom edge.
  caption_->SetParent(this);
  caption_->SetAlignment(DT_CENTER);
}

void TPicturePreview::CreateParams(framework::TCreateParams& params) {
  framework::TCustomControl::CreateParams(params);
  params.parentWindow = host_;
  params.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

void TPicturePreview::SetPicture(std::unique_ptr<framework::TGraphic> picture) {
  // Takes ownership and frees the previous picture; nullptr clears the preview, and Invalidate
  // makes Paint redraw.
  picture_ = std::move(picture);
  Invalidate();
}

void TPicturePreview::Resize() {
  // Example: a preview 200 high with a caption 16 high puts the caption's top at 178.
  framework::TCustomControl::Resize();
  // Room below the caption, so that it stays whole when newer systems move it down.
  caption_->SetBounds(0, Height() - caption_->Height() - 6, Width(), caption_->Height());
}

void TPicturePreview::Paint() {
  RECT r = ClientRect();
  FillRect(Canvas().Handle(), &r, GetSysColorBrush(COLOR_BTNFACE));
  // Reserves the caption's height plus 10 at the bottom, never going above the top. A 200-high
  // client with a 16-high caption gives 0..174, and the 4-pixel inset makes it 4..170.
  r.bottom = std::max(r.top, r.bottom - caption_->Height() - 10);
  InflateRect(&r, -4, -4);
  // With no picture, or an empty one, only the button face is painted.
  if (picture_ && !picture_->Empty()) picture_->Draw(Canvas().Handle(), r);
}

// ---- TQelOpenDialog ----

TQelOpenDialog::TQelOpenDialog() : TQelOpenDialog(framework::TDialogKind::Open) {}

// owner_ is declared before the control pointers, so it exists when they are made; template_ is
// filled here so Build can point templateData at it.
TQelOpenDialog::TQelOpenDialog(framework::TDialogKind kind)
    : framework::TOpenDialog(kind),
      strip_(new TDialogHosted(&owner_)),
      resolution_(new TQelUnicodeLabelSpinEdit(&owner_)),
      extra_(new TQelUnicodeCheckBox(&owner_)),
      preview_(new TPicturePreview(&owner_)),
      template_(BuildChildTemplate()) {
  Build();
}

TQelOpenDialog::~TQelOpenDialog() = default;

void TQelOpenDialog::Build() {
  strip_->SetFont(framework::Screen().IconFont());
  strip_->SetBevelWidth(9);
  strip_->SetBevelKind(framework::TBevelKind::Flat);
  // The strip and the preview start hidden; Shown places and shows them once the platform's
  // windows exist.
  strip_->SetVisible(false);

  resolution_->SetParent(strip_);
  resolution_->CreateButton();
  resolution_->SetEnabled(false);
  resolution_->SetCtl3D(true);
  resolution_->SetRange(0, 600);
  resolution_->SetMetricUnit(L"dpi: 600");
  resolution_->SetValue(sealmodel::GScreenDpi);
  resolution_->SetDefColorOfFont(true);
  framework::TFont labelFont = resolution_->SpinEditLabel()->Font();
  labelFont.SetColor(0xE06200);
  resolution_->SpinEditLabel()->SetFont(labelFont);
  resolution_->SpinEditLabel()->SetText(GuiText(0));
  // Only the edit's font changes here; the label keeps the font set just above.
  if (GetWin32MajorVersion() >= 6) {
    framework::TFont font = resolution_->Font();
    font.SetName(L"Segoe UI");
    resolution_->SetFont(font);
  }

  extra_->SetParent(strip_);
  extra_->SetText(GuiText(1));
  extra_->SetEnabled(false);

  preview_->SetVisible(false);
  framework::TFont captionFont = framework::Screen().IconFont();
  captionFont.SetColor(0xE04040);
  preview_->Caption()->SetFont(captionFont);
  preview_->Caption()->SetText(GuiText(3));

  // Hook reads this pointer back from the OPENFILENAMEW's lCustData on WM_INITDIALOG, so hookData
  // must reach that field.
  templateData = reinterpret_cast<const DLGTEMPLATE*>(template_.data());
  hook = &TQelOpenDialog::Hook;
  hookData = reinterpret_cast<LPARAM>(this);
}

int TQelOpenDialog::GetResolution() const { return DialogResolution(resolution_->Value()); }

// A checked but disabled box counts as false, so the choice is ignored until
// SetExtrasEnabled(true).
bool TQelOpenDialog::GetAntiAliased() const { return extra_->Enabled() && extra_->Checked(); }

void TQelOpenDialog::SetExtrasEnabled(bool enabled) {
  resolution_->SetEnabled(enabled);
  extra_->SetEnabled(enabled);
}

bool TQelOpenDialog::RunPlatform(HWND owner) {
  const bool accepted = framework::TOpenDialog::RunPlatform(owner);
  // Runs whether the user accepted or cancelled, after the platform's dialog is gone.
  Closed();
  return accepted;
}

void TQelOpenDialog::Closed() {
  // The dialog's windows are gone with it; the controls are made again next time.
  strip_->SetVisible(false);
  preview_->SetVisible(false);
  preview_->SetPicture(nullptr);
  if (strip_->HandleAllocated()) strip_->SetHostWindow(nullptr);
  // Resized tests dialog_ for null, so clearing it stops layout on any late message.
  dialog_ = child_ = nullptr;
}

// Always returns 0, so the platform's default handling of each message goes on.
UINT_PTR CALLBACK TQelOpenDialog::Hook(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  if (msg == WM_INITDIALOG) {
    auto* info = reinterpret_cast<OPENFILENAMEW*>(lParam);
    auto* self = reinterpret_cast<TQelOpenDialog*>(info->lCustData);
    // The child window's user data carries the object for every later message; messages before
    // WM_INITDIALOG find null and are ignored.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->InitDialog(window);
    return 0;
  }
  auto* self = reinterpret_cast<TQelOpenDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return 0;
  if (msg == WM_SIZE) self->Resized();
  if (msg == WM_NOTIFY) {
    const auto* notice = reinterpret_cast<OFNOTIFYW*>(lParam);
    // CDN_INITDONE comes after the platform has laid out its controls, so the rectangles read in
    // Shown are final.
    if (notice->hdr.code == CDN_INITDONE) self->Shown();
    if (notice->hdr.code == CDN_SELCHANGE) self->SelectionChanged();
  }
  if (msg == WM_DESTROY) {
    // The framework windows inside the dialog go with it.
    self->strip_->SetVisible(false);
    self->preview_->SetVisible(false);
  }
  return 0;
}

// The hook's window is the child built from the template, and the platform's dialog is its parent.
// The strip is hosted by the dialog, the preview by the child.
void TQelOpenDialog::InitDialog(HWND child) {
  child_ = child;
  dialog_ = GetParent(child);
  strip_->SetHostWindow(dialog_);
  preview_->SetHostWindow(child_);
}

void TQelOpenDialog::Shown() {
  const TRectI client = ClientOf(dialog_);
  const TRectI list = ControlRect(dialog_, kDialogFileList);
  const TRectI combo = ControlRect(dialog_, kDialogTypeCombo);
  const TRectI strip = DialogStripOnShow(client, list, combo);
  strip_->SetBounds(strip.left, strip.top, strip.Width(), strip.Height());
  strip_->Show();
  // Raises the strip above the dialog's own controls; the flags keep its place and size and leave
  // the focus alone.
  SetWindowPos(strip_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  resolution_->ShowAt(0, 4, strip_->ClientWidth() - 10);
  // The check box sits at the strip's bottom, 2 pixels above its edge.
  extra_->ShowAt(0, strip_->ClientHeight() - extra_->Height() - 2);

  // The preview takes the column right of the file list, down to the strip.
  const TRectI childClient = ClientOf(child_);
  // The strip's left edge and the list's top, converted from dialog to child coordinates because
  // the preview is hosted by the child.
  POINT topLeft{strip.left, list.top};
  MapWindowPoints(dialog_, child_, &topLeft, 1);
  // Example: child client right 600 and topLeft.x 420 give a width of 174; a negative result
  // clamps to 0.
  const int width = std::max(0, static_cast<int>(childClient.right - 6 - topLeft.x));
  const int height = std::max(0, strip.top - 4 - list.top);
  preview_->SetBounds(topLeft.x, topLeft.y, width, height);
  if (GetWin32MajorVersion() >= 6) {
    framework::TLabel* caption = preview_->Caption();
    framework::TFont font = caption->Font();
    // One point in pixels at the screen DPI: MulDiv(1, 96, 72) rounds 1.33 to 1, and at 144 dpi it
    // gives 2.
    const int point = MulDiv(1, std::max(1, sealmodel::GScreenDpi), 72);
    // The height grows in magnitude whatever its sign; at 96 dpi, -12 becomes -13 and 12 becomes
    // 13.
    font.SetHeight(font.Height() < 0 ? font.Height() - point : font.Height() + point);
    caption->SetFont(font);
    // Moves the caption 4 pixels down, into the 6 pixels Resize leaves below it.
    caption->SetBounds(caption->Left(), caption->Top() + 4, caption->Width(), caption->Height());
  }
  preview_->Show();
  if (OnShown) OnShown(*this);
}

void TQelOpenDialog::Resized() {
  // Before Shown or after Closed there is nothing to move.
  if (!dialog_ || !strip_->HandleAllocated()) return;
  HWND secondList = GetDlgItem(dialog_, kDialogSecondList);
  if (!secondList) return;  // a dialog without it keeps the strip where it was shown
  const TRectI second = ControlRect(dialog_, kDialogSecondList);
  const TRectI panel{preview_->Left(), preview_->Top(), preview_->Left() + preview_->Width(),
                     preview_->Top() + preview_->Height()};
  // Only the preview's height changes, to 6 pixels below the second list's bottom. Example: top 40
  // and bottom 300 give 266.
  preview_->SetBounds(panel.left, panel.top, panel.Width(),
                      std::max(0, second.bottom + 6 - panel.top));
  const TRectI strip{strip_->Left(), strip_->Top(), strip_->Left() + strip_->Width(),
                     strip_->Top() + strip_->Height()};
  const TRectI moved = DialogStripOnResize(strip, panel.left, second.bottom);
  strip_->SetBounds(moved.left, moved.top, moved.Width(), moved.Height());
}

void TQelOpenDialog::SelectionChanged() {
  std::wstring path(MAX_PATH * 4, L'\0');
  // CDM_GETFILEPATH returns the length in characters including the terminating null, so one less
  // is the path; zero or a negative result leaves the path empty.
  const LRESULT length = SendMessageW(dialog_, CDM_GETFILEPATH, static_cast<WPARAM>(path.size()),
                                      reinterpret_cast<LPARAM>(path.data()));
  path.resize(length > 0 ? static_cast<size_t>(length) - 1 : 0);
  std::unique_ptr<framework::TGraphic> picture;
  if (FileExists(path)) picture = framework::LoadPictureFromFile(path);
  // A picture of zero width counts as none, and the caption goes back to the no-picture text.
  if (picture && picture->Width() > 0) {
    preview_->SetPicture(std::move(picture));
    preview_->Caption()->SetText(GuiText(4));
  } else {
    preview_->SetPicture(nullptr);
    preview_->Caption()->SetText(GuiText(3));
    preview_->SetText(L"");
  }
  if (OnSelectionChanged) OnSelectionChanged(*this);
}

// ---- TQelSaveDialog ----

TQelSaveDialog::TQelSaveDialog() : TQelOpenDialog(framework::TDialogKind::Save) {
  // A new name must be accepted as it stands, so the file need not exist yet.
  options = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
            OFN_CREATEPROMPT;
}

}  // namespace tessaroxa::controls
