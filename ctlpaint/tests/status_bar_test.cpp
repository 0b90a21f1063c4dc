// The system bar, status bar and keyboard-lamp exports on memory DCs and a real
// window; key events go to a recorder instead of the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/key_sender_win.h"
#include "ctlpaint/paintvane.h"

namespace {

// A white 32-bit DIB section selected into a memory DC.
class Canvas {
 public:
  // A negative height makes the DIB top-down, so y grows downwards as in windows; the white fill
  // gives a known background for pixel checks.
  Canvas(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // The original bitmap is selected back first, since GDI does not delete a bitmap still selected
  // into a DC.
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

HFONT BarFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Measures with the same stock font the bar functions get, so expected widths match theirs.
int Width(HDC dc, const wchar_t* text) {
  HGDIOBJ old = SelectObject(dc, BarFont());
  SIZE size{};
  GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
  SelectObject(dc, old);
  return size.cx;
}

int RectWidth(const RECT& r) { return r.right - r.left; }

TEST(SystemBarTest, ButtonIndicesAndHotButton) {
  // On a 56-wide bar x 1, 20 and 37 fall on buttons 1 to 3, while x 18 lies between buttons and
  // gives 0.
  EXPECT_EQ(GetSystemBarButtonIndex(20, 5, 56, 18), 2);
  EXPECT_EQ(GetSystemBarButtonIndex(1, 5, 56, 18), 1);
  EXPECT_EQ(GetSystemBarButtonIndex(37, 5, 56, 18), 3);
  EXPECT_EQ(GetSystemBarButtonIndex(18, 5, 56, 18), 0);
  Canvas canvas(56, 18);
  EXPECT_TRUE(DrawSystemBar(canvas.dc(), 0, 56, 18));
  EXPECT_EQ(canvas.At(2, 8), RGB(239, 239, 239));
  // Hot button 1 takes the highlight colour while button 2 keeps the plain face.
  EXPECT_TRUE(DrawSystemBar(canvas.dc(), 1, 56, 18));
  EXPECT_EQ(canvas.At(2, 8), RGB(198, 211, 239));
  EXPECT_EQ(canvas.At(20, 8), RGB(239, 239, 239));
  // Hot index 4 is out of range: the call reports false but still draws the bar with no hot
  // button.
  EXPECT_FALSE(DrawSystemBar(canvas.dc(), 4, 56, 18));
  EXPECT_EQ(canvas.At(2, 8), RGB(239, 239, 239));  // drawn without a hot button
  EXPECT_FALSE(DrawSystemBar(nullptr, 0, 56, 18));
}

TEST(StatusBarLayoutTest, NormalAndPrintRows) {
  Canvas canvas(10, 10);
  RECT r[4]{};
  // The first pane starts 16 past the given 22 and spans rows 2 to 22; each pane is as wide as its
  // text, an empty one 0 wide, with 19 pixels between panes.
  ASSERT_TRUE(StatusBarSetNormalInfo(canvas.dc(), BarFont(), &r[0], &r[1], &r[2], &r[3], L"X: 12",
                                     L"", L"Info", L"More info", 22));
  EXPECT_EQ(r[0].left, 22 + 16);
  EXPECT_EQ(r[0].top, 2);
  EXPECT_EQ(r[0].bottom, 22);
  EXPECT_EQ(RectWidth(r[0]), Width(canvas.dc(), L"X: 12"));
  EXPECT_EQ(RectWidth(r[1]), 0);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(r[i].left, r[i - 1].right + 19);
  EXPECT_EQ(RectWidth(r[3]), Width(canvas.dc(), L"More info"));
  RECT p[3]{};
  ASSERT_TRUE(StatusBarSetPrintInfo(canvas.dc(), BarFont(), &p[0], &p[1], &p[2], L"Page 1", L"A4",
                                    L"Printer", 20));
  // The print row starts the same way: 20 + 16 = 36.
  EXPECT_EQ(p[0].left, 36);
  EXPECT_EQ(p[2].left, p[1].right + 19);
  // A null DC or a null font makes the layout fail.
  EXPECT_FALSE(StatusBarSetNormalInfo(nullptr, BarFont(), &r[0], &r[1], &r[2], &r[3], L"", L"", L"",
                                      L"", 22));
  EXPECT_FALSE(StatusBarSetPrintInfo(canvas.dc(), nullptr, &p[0], &p[1], &p[2], L"", L"", L"", 22));
}

TEST(StatusBarLayoutTest, DocumentPanesFollowTheTemplates) {
  Canvas canvas(10, 10);
  RECT r[7]{};
  const RECT print_b{100, 2, 250, 22};
  // Pane widths come from fixed template texts, so they stay put as the shown numbers change; the
  // last pane starts 19 past print_b's right edge and is as wide as the fifth.
  ASSERT_TRUE(StatusBarSetDocumentBarRect(canvas.dc(), BarFont(), &r[0], &r[1], &r[2], &r[3], &r[4],
                                          &r[5], &r[6], print_b, 0, 22, L"Laser"));
  EXPECT_EQ(r[0].left, 38);
  EXPECT_EQ(RectWidth(r[0]), Width(canvas.dc(), L"9999.9mm"));
  EXPECT_EQ(RectWidth(r[1]), RectWidth(r[0]));
  EXPECT_EQ(RectWidth(r[2]), Width(canvas.dc(), L"999.99mm x 999.99mm"));
  // The saved-state pane fits "Modified", so "Saved!" never moves what follows.
  EXPECT_EQ(RectWidth(r[3]), Width(canvas.dc(), L"Modified"));
  EXPECT_GT(RectWidth(r[3]), Width(canvas.dc(), L"Saved!"));
  EXPECT_EQ(RectWidth(r[4]), Width(canvas.dc(), L"999.9mm x 999.9mm"));
  EXPECT_EQ(RectWidth(r[5]), Width(canvas.dc(), L"Laser"));
  for (int i = 1; i < 6; ++i) EXPECT_EQ(r[i].left, r[i - 1].right + 19);
  EXPECT_EQ(r[6].left, 250 + 19);
  EXPECT_EQ(RectWidth(r[6]), RectWidth(r[5]));
}

TEST(StatusBarLayoutTest, ProgressBarAndLamps) {
  Canvas canvas(10, 10);
  RECT text{}, bar{};
  // The 100-wide bar ends 20 short of the 600 right edge, at 480 to 580, and rows 4 to 20; the
  // text pane ends where the bar starts.
  ASSERT_TRUE(StatusBarSetPrgBarInfo(canvas.dc(), BarFont(), &text, &bar, 100, 600, 22, L"Busy"));
  EXPECT_EQ(bar.left, 480);
  EXPECT_EQ(bar.top, 4);
  EXPECT_EQ(bar.right, 580);
  EXPECT_EQ(bar.bottom, 20);
  EXPECT_EQ(text.right, 480);
  EXPECT_EQ(RectWidth(text), Width(canvas.dc(), L"Busy"));
  RECT scrl{}, num{}, caps{};
  // The scroll lamp is a 5 x 12 box ending 24 short of the right edge; each lamp further left ends
  // 9 plus the width of the next lamp's label before it, leaving room for that label.
  ASSERT_TRUE(StatusBarSetKeyboardStateLamp(canvas.dc(), BarFont(), &scrl, &num, &caps, 600, 22));
  EXPECT_EQ(scrl.left, 571);
  EXPECT_EQ(scrl.top, 6);
  EXPECT_EQ(scrl.right, 576);
  EXPECT_EQ(scrl.bottom, 18);
  EXPECT_EQ(num.right, scrl.left - 9 - Width(canvas.dc(), L"SCRL:"));
  EXPECT_EQ(caps.right, num.left - 9 - Width(canvas.dc(), L"NUM:"));
  EXPECT_EQ(RectWidth(caps), 5);
  // A null font makes the lamp layout fail.
  EXPECT_FALSE(StatusBarSetKeyboardStateLamp(canvas.dc(), nullptr, &scrl, &num, &caps, 600, 22));
}

TEST(StatusBarLayoutTest, IconSquareWithAndWithoutStrip) {
  // Ten icons of 12 x 12, as the library's strip.
  HBITMAP strip = CreateBitmap(120, 12, 1, 32, nullptr);
  ASSERT_NE(strip, nullptr);
  // The square is the 12-pixel icon plus 4, centred in the 22-high bar at (22 - 16) / 2 = 3, and
  // it ends just before x 98.
  const int size = 12 + 4;
  const int top = (22 - size) / 2;
  EXPECT_TRUE(PtInIcon(22, 100, 2, 150, 22, strip, 98 - size, top));
  EXPECT_TRUE(PtInIcon(22, 100, 2, 150, 22, strip, 97, top + size - 1));
  EXPECT_FALSE(PtInIcon(22, 100, 2, 150, 22, strip, 98, top));
  EXPECT_FALSE(PtInIcon(22, 100, 2, 150, 22, strip, 97 - size, top));
  // Without a strip the square is also 16, so x 82 to 97 hit and 81 misses.
  EXPECT_TRUE(PtInIcon(22, 100, 2, 150, 22, nullptr, 82, 3));  // 16 without a strip
  EXPECT_FALSE(PtInIcon(22, 100, 2, 150, 22, nullptr, 81, 3));
  DeleteObject(strip);
}

struct KeyEvent {
  BYTE vk, scan;
  DWORD flags;
  bool operator==(const KeyEvent&) const = default;
};
std::vector<KeyEvent> g_events;
// Records each event instead of sending it, so the real key state never changes.
void RecordKey(BYTE vk, BYTE scan, DWORD flags) { g_events.push_back({vk, scan, flags}); }

TEST(StatusBarKeysTest, LampClickPressesAndReleasesTheKey) {
  const tessaroxa::KeySenderFn previous = tessaroxa::SetKeySender(RecordKey);
  g_events.clear();
  // A lamp click sends a down and an up of the key with its mapped scan code.
  EXPECT_TRUE(VirtualKeybd_Event(VK_CAPITAL));
  const BYTE scan = static_cast<BYTE>(MapVirtualKeyW(VK_CAPITAL, MAPVK_VK_TO_VSC));
  EXPECT_EQ(g_events,
            (std::vector<KeyEvent>{{VK_CAPITAL, scan, 0}, {VK_CAPITAL, scan, KEYEVENTF_KEYUP}}));
  g_events.clear();
  // Key 0 sends nothing and fails.
  EXPECT_FALSE(VirtualKeybd_Event(0));
  EXPECT_TRUE(g_events.empty());
  tessaroxa::SetKeySender(previous);
}

// Fill colour of the progress blocks, as the pixel checks show.
constexpr COLORREF kBlock = RGB(15, 48, 255);

TEST(StatusBarProgressTest, HalfwayBlocks) {
  for (bool offscreen : {false, true}) {
    Canvas canvas(320, 24);
    // Position 50 of maximum 100 on the bar from 200 to 300 must give the same pixels whether
    // drawn straight or offscreen.
    ASSERT_TRUE(StatusBarDrawProgressBar(canvas.dc(), L"Busy", 150, 2, 200, 22, 200, 4, 300, 20, 50,
                                         100, 100, offscreen));
    EXPECT_EQ(canvas.At(202, 10), kBlock);
    EXPECT_EQ(canvas.At(253, 10), kBlock);  // the block starting at bar left + 50
    EXPECT_EQ(canvas.At(256, 10), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(200, 10), RGB(172, 168, 153));  // frame
    EXPECT_EQ(canvas.At(206, 10), RGB(255, 255, 255));  // gap between blocks
  }
}

TEST(StatusBarProgressTest, MaximumZeroDrawsNothing) {
  Canvas canvas(320, 24);
  // Maximum 0 returns false and leaves every probe from 150 to 297 white.
  EXPECT_FALSE(StatusBarDrawProgressBar(canvas.dc(), L"Busy", 150, 2, 200, 22, 200, 4, 300, 20, 50,
                                        100, 0, false));
  for (int x = 150; x < 300; x += 3) EXPECT_EQ(canvas.At(x, 10), RGB(255, 255, 255)) << x;
  // A null DC fails as well.
  EXPECT_FALSE(StatusBarDrawProgressBar(nullptr, L"", 0, 0, 0, 0, 0, 0, 10, 10, 1, 1, 1, false));
}

class StatusBarWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    wnd_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 22, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(wnd_, nullptr);
  }
  void TearDown() override { DestroyWindow(wnd_); }

  // Builds a paint record whose rects come from the layout functions above, filled the way a
  // caller would fill it.
  TStatusBarPaintRecord Record(HDC dc) {
    TStatusBarPaintRecord r{};
    r.Wnd = wnd_;
    r.DC = dc;
    r.Font = BarFont();
    r.Background = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    StatusBarSetKeyboardStateLamp(dc, BarFont(), &r.ScrollLamp, &r.NumLamp, &r.CapsLamp, 600, 22);
    StatusBarSetDocumentBarRect(dc, BarFont(), &r.DocumentPanes[0], &r.DocumentPanes[1],
                                &r.DocumentPanes[2], &r.DocumentPanes[3], &r.DocumentPanes[4],
                                &r.DocumentPanes[5], &r.PrintPanes[2], RECT{}, 0, 22, L"Laser");
    StatusBarSetPrgBarInfo(dc, BarFont(), &r.ProgressText, &r.ProgressBar, 100, 600, 22, L"Busy");
    r.DocumentTexts[0] = L"12.5mm";
    r.DocumentTexts[4] = L"Laser";
    r.ProgressTextString = L"Busy";
    r.LampText = L"Ready";
    return r;
  }

  HWND wnd_ = nullptr;
};

TEST_F(StatusBarWindowTest, PaintsLampsAndRestoresTheDc) {
  Canvas canvas(600, 22);
  TStatusBarPaintRecord r = Record(canvas.dc());
  r.CapsLock = TRUE;
  r.BarType = btDocument;
  SetTextColor(canvas.dc(), RGB(1, 2, 3));
  SetBkMode(canvas.dc(), OPAQUE);
  ASSERT_TRUE(QelUnicodeStatusBarPaint(r));
  // Caps Lock on lights its lamp bright green while the others stay dark green; the top two rows
  // take the bar's edge colours.
  EXPECT_EQ(canvas.At(r.CapsLamp.left + 2, 10), RGB(0, 240, 0));
  EXPECT_EQ(canvas.At(r.NumLamp.left + 2, 10), RGB(0, 81, 0));
  EXPECT_EQ(canvas.At(r.ScrollLamp.left + 2, 10), RGB(0, 81, 0));
  EXPECT_EQ(canvas.At(300, 0), RGB(158, 191, 245));
  EXPECT_EQ(canvas.At(300, 1), RGB(216, 232, 252));
  // The DC's text colour, background mode and font are back to what the caller set before the
  // paint.
  EXPECT_EQ(GetTextColor(canvas.dc()), RGB(1, 2, 3));
  EXPECT_EQ(GetBkMode(canvas.dc()), OPAQUE);
  EXPECT_NE(GetCurrentObject(canvas.dc(), OBJ_FONT), BarFont());
}

TEST_F(StatusBarWindowTest, PaintsTheProgressBarInsteadOfTheLamps) {
  Canvas canvas(600, 22);
  TStatusBarPaintRecord r = Record(canvas.dc());
  r.ProgressShown = TRUE;
  r.CapsLock = TRUE;
  r.Position = 50;
  r.BarWidth = 100;
  r.Max = 100;
  ASSERT_TRUE(QelUnicodeStatusBarPaint(r));
  // With the progress shown the bar gets its blocks, and the caps lamp is not lit although Caps
  // Lock is on.
  EXPECT_EQ(canvas.At(r.ProgressBar.left + 3, 10), kBlock);
  EXPECT_NE(canvas.At(r.CapsLamp.left + 2, 10), RGB(0, 240, 0));
  // A null window makes the paint fail.
  r.Wnd = nullptr;
  EXPECT_FALSE(QelUnicodeStatusBarPaint(r));
}

TEST_F(StatusBarWindowTest, PositionTextOnTheWindow) {
  // Draws the text on the window itself; a null window fails.
  EXPECT_TRUE(StatusBarDrawPositionStr(wnd_, BarFont(), L"12.5mm", 40, 2, 90, 22, RGB(0, 0, 0)));
  EXPECT_FALSE(StatusBarDrawPositionStr(nullptr, BarFont(), L"12.5mm", 40, 2, 90, 22, 0));
}

}  // namespace
