/*
 * Builds and runs the single splash window: the face is drawn once into a bitmap, either from a
 * reseller's Splash.bmp or from the branding picture under an optional logo banner, and
 * PaintWindow only copies it. The global gSplash holds the one live splash; OpenSplash sets it,
 * and UpdateCurrentSplash changes its progress line and, on the close argument, clears it, fades
 * the window out and releases it. Clicks on the form or its progress label go through Clicked,
 * which asks the splash rules whether the splash is old enough and then closes it through the same
 * update path. Age is measured with a clock tests can replace.
 */
#include "dialogs/splash_form_win.h"

#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"
#include "dialogs/app_folder_win.h"
#include "dialogs/dialog_frames_win.h"
#include "dialogs/dialog_texts_win.h"
#include "dialogs/form_size_win.h"
#include "imaging/pixvane.h"
#include "resourcelibs/brandmint/brandmint.h"

namespace tessaroxa::dialogs {

namespace {

constexpr const wchar_t* kSplashSection = L"SPLASH_FORM";
constexpr framework::TColor kProgressColor = 0xFF8000;
constexpr COLORREF kEdgeColor = 0xD8D0B8;
constexpr COLORREF kSplashTransparent = 0xFCFEFC;
constexpr COLORREF kBannerTransparent = 0xFFFFFF;
constexpr DWORD kSplashFadeMilliseconds = 1500;

SplashClock gClock;
TfrmSplash* gSplash = nullptr;

// An empty gClock means the steady clock.
std::chrono::steady_clock::time_point Now() {
  return gClock ? gClock() : std::chrono::steady_clock::now();
}

// DrawFace calls this after the painter, so the one-pixel edge stays on top of whatever the
// picture drew there.
void FrameClient(HDC dc, int width, int height) {
  RECT edge{0, 0, width, height};
  const OwnedGdi<HBRUSH> brush(CreateSolidBrush(kEdgeColor));
  FrameRect(dc, &edge, brush.get());
}

// A face `width` x `height` drawn by `paint` into a screen-compatible bitmap.
template <class Paint>
HBITMAP DrawFace(int width, int height, Paint paint) {
  // The caller owns the returned bitmap; drawn_into is declared after memory, so it is destroyed
  // first and the selection ends before the memory DC goes.
  HBITMAP face = CreateCompatibleScreenBitmap(width, height);
  const MemoryDC memory;
  const DcSelection drawn_into(memory.get(), face);
  paint(memory.get());
  FrameClient(memory.get(), width, height);
  return face;
}

}  // namespace

void SetSplashClock(SplashClock clock) { gClock = std::move(clock); }

TfrmSplash* CurrentSplash() { return gSplash; }

TfrmSplash::TfrmSplash(framework::TComponent* owner, const std::wstring& pack)
    : framework::TCustomForm(owner), created_(Now()) {
  SetBorderStyle(framework::TFormBorderStyle::None);
  SetFormStyle(framework::TFormStyle::StayOnTop);
  SetCursor(framework::crHourGlass);
  ApplyDialogFonts(this);
  const TDialogTexts texts(pack, kSplashSection);
  for (int i = 0; i < kSplashTextCount; ++i) texts_[i] = texts[i];
  BuildFace();
  Label3 = new controls::TQelUnicodeLabel(this);
  Label3->SetParent(this);
  framework::TFont font = Label3->Font();
  font.SetColor(kProgressColor);
  Label3->SetFont(font);
  Label3->SetText(texts_[0]);
  // Placed after BuildFace because the client size comes from the face: the line runs from x 60 to
  // the right edge and ends 8 pixels above the bottom.
  Label3->SetBounds(60, ClientHeight() - Label3->Height() - 8, ClientWidth() - 60,
                    Label3->Height());
  Label3->SetAutoSize(false);
  // The label takes its own mouse messages, so it forwards them; a click on the progress line
  // counts like a click on the form.
  Label3->OnMouseDown = [this](framework::TControl*, framework::TMouseButton,
                               framework::TShiftState, int, int) { Clicked(); };
}

TfrmSplash::~TfrmSplash() {
  // Clears the global only if it still points here; UpdateCurrentSplash clears it before
  // releasing.
  if (gSplash == this) gSplash = nullptr;
}

void TfrmSplash::BuildFace() {
  const OwnedGdi<HBITMAP> reseller(ResellerPicture(L"Splash.bmp"));
  SIZE size{};
  if (reseller) {
    const SIZE picture = BitmapSize(reseller.get());
    // Two extra pixels on each axis leave a one-pixel margin for the edge; a 400 by 300 picture
    // gives a 402 by 302 face drawn at 1,1.
    size = {picture.cx + 2, picture.cy + 2};
    face_.reset(DrawFace(size.cx, size.cy, [&](HDC dc) {
      StretchDraw(dc, reseller.get(), 1, 1, picture.cx, picture.cy, false, false, 0, COLORONCOLOR);
    }));
  } else {
    const OwnedGdi<HBITMAP> picture(static_cast<HBITMAP>(GetBrandmint(kSplashPicture)));
    // The PNG logo is tried before the BMP; a missing banner is skipped when drawing.
    HBITMAP logo = ResellerPicture(L"Logo.png");
    if (logo == nullptr) logo = ResellerPicture(L"Logo.bmp");
    const OwnedGdi<HBITMAP> banner(logo);
    const SIZE p = BitmapSize(picture.get());
    const int bannerHeight = BitmapSize(banner.get()).cy;
    // The banner sits above the picture, so the face height adds both plus the two edge pixels.
    size = {p.cx + 2, p.cy + bannerHeight + 2};
    face_.reset(DrawFace(size.cx, size.cy, [&](HDC dc) {
      GradientDrawBkgnd(dc, size.cx, size.cy);
      if (banner) {
        StretchDraw(dc, banner.get(), 1, 1, size.cx - 2, bannerHeight, true, false,
                    kBannerTransparent, COLORONCOLOR);
      }
      StretchDraw(dc, picture.get(), 1, bannerHeight + 1, size.cx - 2, size.cy - bannerHeight - 2,
                  true, false, kSplashTransparent, COLORONCOLOR);
    }));
  }
  // The client is sized to the face before centring, so centring uses the final size.
  SetClientSize(*this, size.cx, size.cy);
  CentreOnScreen(*this);
}

void TfrmSplash::PaintWindow(HDC dc) {
  const MemoryDC source(dc);
  const DcSelection face_in(source.get(), face_.get());
  const SIZE size = BitmapSize(face_.get());
  BitBlt(dc, 0, 0, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
}

void TfrmSplash::ShowProgress(int index, const wchar_t* text) {
  Label3->SetText(SplashProgressLine(texts_, index, text));
  // Only the label's full-width strip is invalidated, and UpdateWindow draws it before
  // ShowProgress returns rather than waiting for the message loop.
  RECT strip{0, Label3->Top(), ClientWidth(), Label3->Top() + Label3->Height()};
  InvalidateRect(Handle(), &strip, FALSE);
  UpdateWindow(Handle());
}

void TfrmSplash::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                           int y) {
  framework::TCustomForm::MouseDown(button, shift, x, y);
  Clicked();
}

void TfrmSplash::Clicked() {
  if (SplashClickCloses(created_, Now())) {
    // UINTPTR_MAX is the close argument; index 11 is the last pack text, shown as the final line
    // before the fade.
    UpdateCurrentSplash(reinterpret_cast<const wchar_t*>(UINTPTR_MAX), 11);
  }
}

void OpenSplash(HWND appWindow, const std::wstring& pack) {
  // A second call while a splash exists does nothing, keeping one splash per process.
  if (gSplash != nullptr) return;
  gSplash = new TfrmSplash(nullptr, pack);
  // The owner is bound before Show so the library's windows are owned by the program's window from
  // the start.
  gSplash->BindOwner(appWindow);
  if (appWindow != nullptr) {
    // The program's window leaves the taskbar while the splash stands for it.
    SetWindowLongPtrW(appWindow, GWL_EXSTYLE,
                      GetWindowLongPtrW(appWindow, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  }
  gSplash->Show();
  UpdateWindow(gSplash->Handle());
}

void UpdateCurrentSplash(const wchar_t* text, int index) {
  // A local copy is needed because gSplash is cleared before the splash is released.
  TfrmSplash* splash = gSplash;
  if (splash == nullptr || !splash->Visible()) return;
  splash->ShowProgress(index, text);
  if (KindOfSplashText(reinterpret_cast<std::uintptr_t>(text)) != SplashTextArgument::kClose) {
    return;
  }
  // Cleared before the fade, so updates or CurrentSplash calls made during the animation find no
  // splash instead of one being closed.
  gSplash = nullptr;
  AnimateWindow(splash->Handle(), kSplashFadeMilliseconds, AW_BLEND | AW_HIDE);
  splash->Release();
}

}  // namespace tessaroxa::dialogs
