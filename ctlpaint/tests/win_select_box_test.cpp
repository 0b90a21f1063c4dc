// Select box items on DIB sections and the drop-down set-up on a real combo box.
#include <gtest/gtest.h>

#include "ctlpaint/paintvane.h"
#include "ctlpaint/tests/dib_surface.h"

namespace {

using tessaroxa::ctlpaint::test_support::DibSurface;
using tessaroxa::ctlpaint::test_support::kBlack;

// Colour of the item brush, which fills unselected list items and edit fields.
constexpr COLORREF kFace = RGB(250, 250, 250);
// Ink expected for selected items with colour index 0.
constexpr COLORREF kRed = RGB(255, 0, 0);
// Ink for colour index 1, and the colour of the anchor dot when the ink is red.
constexpr COLORREF kBlue = RGB(32, 32, 208);
// Ink of odd unselected list items in the drawn styles.
constexpr COLORREF kOddBlue = RGB(80, 111, 240);
// With a 12-pixel font, 1.5 x 12 = 18 separates list items (kItem is 22 high) from edit fields
// (the 16-high one below).
constexpr int kFontHeight = 12;
// A list item (22 > 1.5 x 12) at (10, 10, 150, 32) of a black 160 x 40 surface.
constexpr RECT kItem{10, 10, 150, 32};

// Each test gets one face brush, created in the constructor and deleted in the destructor.
class SelectBoxItemTest : public testing::Test {
 protected:
  SelectBoxItemTest() : brush_(CreateSolidBrush(kFace)) {}
  ~SelectBoxItemTest() override { DeleteObject(brush_); }
  // The text colour is reset to black before every draw, because unselected even items take their
  // ink from the DC's text colour.
  BOOL Draw(DibSurface& s, TSelectBoxStyle style, int index, bool selected, BYTE color_index = 0,
            bool enabled = true, const RECT& item = kItem) {
    SetTextColor(s.dc(), RGB(0, 0, 0));
    return QelLineSelectBoxDrawItems(s.dc(), L"Text", style, index, kFontHeight, item.left,
                                     item.top, item.right, item.bottom, brush_, color_index,
                                     selected, false, enabled);
  }
  // Counts black pixels outside the item as all black pixels minus those inside it. The result
  // equals kOutside only when nothing was drawn outside the item.
  static int Outside(const DibSurface& s, const RECT& item = kItem) {
    return s.Count(kBlack) - s.CountIn(item, kBlack);
  }
  HBRUSH brush_;
};

// 160 x 40 - 140 x 22 = 6400 - 3080 = 3320 black pixels lie outside the item.
constexpr int kOutside = 160 * 40 - 140 * 22;

// 7 styles x 10 indices x 2 selection states give 140 draws, each on a new surface.
TEST_F(SelectBoxItemTest, EveryStyleAndEntryStaysInsideItsItem) {
  const TSelectBoxStyle styles[] = {bsNormal, bsLineBox, bsZhuanLun, bsTriangle,
                                    bsArc,    bsFrame,   bsLocMode};
  for (TSelectBoxStyle style : styles) {
    for (int index = 0; index <= 9; ++index) {
      for (bool selected : {false, true}) {
        DibSurface surface(160, 40, kBlack);
        ASSERT_TRUE(Draw(surface, style, index, selected));
        EXPECT_EQ(Outside(surface), kOutside) << style << " " << index;
      }
    }
  }
}

TEST_F(SelectBoxItemTest, SelectionFaceAndDrawingColours) {
  struct Case {
    TSelectBoxStyle style;
    int index;
    bool selected;
    BYTE color_index;
    bool enabled;
    COLORREF ink;
  };
  const Case cases[] = {
      {bsLineBox, 0, true, 0, true, kRed},
      {bsLineBox, 0, true, 1, true, kBlue},
      {bsLineBox, 1, false, 0, true, kOddBlue},  // odd list items of the drawn styles
      {bsLineBox, 2, false, 0, true, kBlack},    // the DC's text colour
      {bsFrame, 1, false, 0, true, kOddBlue},
      {bsZhuanLun, 0, true, 0, true, kRed},
      {bsArc, 2, true, 1, true, kBlue},
      {bsLineBox, 0, true, 0, false, GetSysColor(COLOR_BTNSHADOW)},
  };
  for (const Case& c : cases) {
    DibSurface surface(160, 40, kBlack);
    ASSERT_TRUE(Draw(surface, c.style, c.index, c.selected, c.color_index, c.enabled));
    EXPECT_GT(surface.CountIn(kItem, c.ink), 0) << c.style << " " << c.index;
    if (c.selected) {
      // Inset by one horizontally, outlined in blue, filled light blue.
      EXPECT_EQ(surface.At(11, 10), RGB(49, 105, 198));
      // Column 10, the item's own left edge, stays black whether or not the item is selected.
      EXPECT_EQ(surface.At(10, 20), kBlack);
      EXPECT_EQ(surface.At(13, 12), RGB(198, 211, 239));
    } else {
      // An unselected list item shows the brush colour at (11, 12).
      EXPECT_EQ(surface.At(11, 12), kFace);
      EXPECT_EQ(surface.At(10, 20), kBlack);
    }
  }
}

TEST_F(SelectBoxItemTest, LineStylesAndEditField) {
  // The solid line runs unbroken; the dashed one does not.
  int solid_gaps = -1;
  int dash_gaps = -1;
  for (int index : {0, 1}) {
    DibSurface surface(160, 40, kBlack);
    ASSERT_TRUE(Draw(surface, bsLineBox, index, true));
    // Row 21 is the item's middle (10 + 22 / 2). It holds 100 pixels between x 40 and 140, so 100
    // minus the red ones counts the gaps.
    const int ink = surface.CountIn(RECT{40, 21, 140, 22}, kRed);
    (index == 0 ? solid_gaps : dash_gaps) = 100 - ink;
  }
  EXPECT_EQ(solid_gaps, 0);
  EXPECT_GT(dash_gaps, 10);
  // The edit field (16 high) is filled with the brush even when selected.
  const RECT edit{10, 10, 150, 26};
  DibSurface surface(160, 40, kBlack);
  // A selected bsFrame edit field at index 1 with colour index 0: it gets red ink, and unlike a
  // list item its column 10 is filled.
  ASSERT_TRUE(Draw(surface, bsFrame, 1, true, 0, true, edit));
  EXPECT_EQ(surface.At(10, 12), kFace);
  EXPECT_EQ(surface.CountIn(edit, RGB(198, 211, 239)), 0);
  EXPECT_GT(surface.CountIn(edit, kRed), 0);
}

TEST_F(SelectBoxItemTest, AnchorDotColourFollowsTheInk) {
  // Red ink (selected, colour index 0) gets a blue dot; any other a red one.
  struct Case {
    bool selected;
    COLORREF dot;
  };
  // bsLocMode at index 6. In both cases the dot covers exactly 9 pixels of its colour.
  for (const Case& c : {Case{true, kBlue}, Case{false, RGB(224, 32, 32)}}) {
    DibSurface surface(160, 40, kBlack);
    ASSERT_TRUE(Draw(surface, bsLocMode, 6, c.selected));
    EXPECT_EQ(surface.CountIn(kItem, c.dot), 9) << c.selected;
  }
}

TEST_F(SelectBoxItemTest, NegativeIndexDrawsNothing) {
  DibSurface surface(160, 40, kBlack);
  // A negative index returns false.
  EXPECT_FALSE(Draw(surface, bsFrame, -1, true));
  EXPECT_FALSE(QelLineSelectBoxDrawItems(nullptr, L"", bsFrame, 0, 12, 0, 0, 9, 9, brush_, 0, false,
                                         false, true));
  // The raw style value 7 is also refused. After all three refusals the surface is still wholly
  // black.
  EXPECT_FALSE(Draw(surface, static_cast<TSelectBoxStyle>(7), 0, true));
  EXPECT_EQ(surface.Count(kBlack), 160 * 40);
}

// The item height is 22 for bsLineBox with font height 12 and 18 for bsFrame with 10. Only the
// line box's drop-down reaches two inches.
TEST(SelectBoxDropDownTest, ItemHeightAndLineBoxWidth) {
  const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr,
                                      nullptr, nullptr);
  auto make_combo = [parent] {
    // Owner-drawn, fixed-height combo boxes with strings. They are children of the hidden parent
    // and are destroyed along with it.
    return CreateWindowExW(0, L"COMBOBOX", L"",
                           WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 0,
                           60, 200, parent, nullptr, nullptr, nullptr);
  };
  const HDC screen = GetDC(nullptr);
  // Two inches in screen pixels, for example 192 at 96 dots per inch.
  const int two_inches = 2 * GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);

  const HWND lines = make_combo();
  ASSERT_TRUE(QelLineSelectBoxDropDown(lines, bsLineBox, 12));
  EXPECT_EQ(SendMessageW(lines, CB_GETITEMHEIGHT, 0, 0), 22);
  EXPECT_GE(SendMessageW(lines, CB_GETDROPPEDWIDTH, 0, 0), two_inches);

  const HWND frames = make_combo();
  ASSERT_TRUE(QelLineSelectBoxDropDown(frames, bsFrame, 10));
  EXPECT_EQ(SendMessageW(frames, CB_GETITEMHEIGHT, 0, 0), 18);
  EXPECT_LT(SendMessageW(frames, CB_GETDROPPEDWIDTH, 0, 0), two_inches);

  EXPECT_FALSE(QelLineSelectBoxDropDown(frames, bsFrame, 1));  // an item 0 high
  EXPECT_FALSE(QelLineSelectBoxDropDown(nullptr, bsFrame, 12));
  DestroyWindow(parent);
}

}  // namespace
