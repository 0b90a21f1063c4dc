// Every element kind picked by a click on its ink at three zooms, by real mouse messages
// to the page's window. Where to click comes from the seal drawn into a picture, not from
// the element's own region: an outline, fill, glyph or picture the page shows and a
// click does not pick fails here, and so does a pick of the blank inside of an outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "common/gdi_holders_win.h"
#include "geometry/tests/section_win.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/tests/page_fixture_win.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;
using test_support::PageFixture;
using test_support::SizeOf;

constexpr int kFilledStyleCode = acStyleBit;  // sfFilled, 0x8
constexpr int kSectors = 16;
constexpr int kBlankMargin = 4;  // pixels kept from any ink by a click that must miss

struct PickCase {
  const char* name;
  int kind;
  bool filled;
};

const PickCase kPickCases[] = {
    {"ellipse", ekEllipse, false},
    {"filled ellipse", ekEllipse, true},
    {"rectangle", ekRectangle, false},
    {"filled rectangle", ekRectangle, true},
    {"round rectangle", ekRoundRect, false},
    {"chamfered rectangle", ekChamferRect, false},
    {"triangle", ekTriangle, false},
    {"filled triangle", ekTriangle, true},
    {"lozenge", ekLozenge, false},
    {"filled lozenge", ekLozenge, true},
    {"clipped ellipse", ekClippedEllipse, false},
    {"pointed ellipse", ekPointedEllipse, false},
    {"star", ekStar, false},
    {"filled star", ekStar, true},
    {"arc", ekArc, false},
    {"filled arc", ekArc, true},
    {"path", ekPath, false},
    {"rule lines", ekRuleLines, false},
    {"picture", ekImage, false},
    {"arc text", ekArcText, false},
    {"line text", ekLineText, false},
    {"path text", ekPathText, false},
};

// The seal's pixels as the page draws them, white where nothing is.
class SealPicture {
 public:
  explicit SealPicture(TQelSealObj& seal) : seal_(seal) {
    const OwnedGdi<HBITMAP> bitmap(seal.RenderToBitmap(false));
    if (!bitmap) return;
    const SIZE size = SizeOf(bitmap.get());
    copy_ = std::make_unique<Section>(24, size.cx, size.cy);
    MemoryDC from, to;
    DcSelection a(from.get(), bitmap.get()), b(to.get(), copy_->bitmap());
    BitBlt(to.get(), 0, 0, size.cx, size.cy, from.get(), 0, 0, SRCCOPY);
  }
  bool ok() const { return copy_ != nullptr && copy_->ok(); }
  int width() const { return copy_->width(); }
  int height() const { return copy_->height(); }
  bool Ink(int x, int y) const {
    return x >= 0 && y >= 0 && x < width() && y < height() && copy_->At(x, y) != kWhite;
  }
  bool InkWithin(int x, int y, int margin) const {
    for (int dy = -margin; dy <= margin; ++dy)
      for (int dx = -margin; dx <= margin; ++dx)
        if (Ink(x + dx, y + dy)) return true;
    return false;
  }

 private:
  TQelSealObj& seal_;
  std::unique_ptr<Section> copy_;
};

// Per sector round the seal's centre, the ink pixels nearest to and farthest from it:
// both edges of an outline, the middle and the rim of a fill.
std::vector<POINT> InkEdges(const SealPicture& picture) {
  const double cx = picture.width() / 2.0, cy = picture.height() / 2.0;
  struct Reach {
    std::optional<POINT> nearest, farthest;
    double nearestDistance = 0, farthestDistance = 0;
  };
  std::vector<Reach> sectors(kSectors);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (!picture.Ink(x, y)) continue;
      const double angle = std::atan2(y - cy, x - cx) + std::numbers::pi;
      Reach& r = sectors[std::min(kSectors - 1,
                                  static_cast<int>(angle / (2 * std::numbers::pi) * kSectors))];
      const double d = std::hypot(x - cx, y - cy);
      if (!r.nearest || d < r.nearestDistance) {
        r.nearest = POINT{x, y};
        r.nearestDistance = d;
      }
      if (!r.farthest || d > r.farthestDistance) {
        r.farthest = POINT{x, y};
        r.farthestDistance = d;
      }
    }
  std::vector<POINT> points;
  for (const Reach& r : sectors) {
    if (r.nearest) points.push_back(*r.nearest);
    if (r.farthest) points.push_back(*r.farthest);
  }
  return points;
}

// Blank points inside an outline: per sector, halfway from the centre to the nearest ink,
// kept only where no ink is near.
std::vector<POINT> BlankInside(const SealPicture& picture) {
  const int cx = picture.width() / 2, cy = picture.height() / 2;
  std::vector<POINT> points;
  for (const POINT& p : InkEdges(picture)) {
    const POINT half{(cx + p.x) / 2, (cy + p.y) / 2};
    if (!picture.InkWithin(half.x, half.y, kBlankMargin)) points.push_back(half);
  }
  return points;
}

class ElementPickingTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    form->Show();
  }
  void Send(UINT message, WPARAM keys, POINT at) {
    cursor = page->ClientToScreen(at);
    SendMessageW(page->Handle(), message, keys, MAKELPARAM(at.x, at.y));
  }
  // A user's click: the mouse comes over the point, then presses and releases there.
  void Click(POINT at) {
    Send(WM_MOUSEMOVE, 0, at);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Send(WM_LBUTTONUP, 0, at);
  }
  // A seal off the page's corner and between pixels, holding one element of the case,
  // drawn by the page.
  TQelSeal32Basic& PlaceElement(const PickCase& c) {
    TQelSealObj& seal = Seal(3.3, 2.7, 46, 46, {c.kind});
    TQelSeal32Basic& element = *seal.Elements().front();
    if (c.filled) element.SetBoolean(kFilledStyleCode, true);
    if (IsPathKind(c.kind))
      element.SetPathPoints({{4000, 6000}, {26000, 4000}, {24000, 25000}, {6000, 22000}});
    if (c.kind == ekImage) {
      Section section(24, 40, 30);
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) section.Set(x, y, (x / 5 + y / 5) % 2 == 0 ? kBlack : kBlue);
      element.SetBitmap(acText, static_cast<HBITMAP>(CopyImage(section.bitmap(), IMAGE_BITMAP, 0, 0,
                                                               LR_CREATEDIBSECTION)));
    }
    RedrawWindow(page->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return element;
  }
  // Starts from the seal with no current element and the mouse away from it; answers
  // whether a click at the seal point picks the element.
  bool Picks(TQelSealObj& seal, const TQelSeal32Basic& element, POINT inSeal) {
    Send(WM_MOUSEMOVE, 0, POINT{1, 1});
    seal.SetCurrentElement(nullptr);
    Click(POINT{seal.Left() + inSeal.x, seal.Top() + inSeal.y});
    const bool picked = seal.CurrentElement() == &element;
    // The element's grips come with it.
    if (picked) {
      EXPECT_TRUE(seal.Grips() != nullptr && seal.Grips()->Shown());
    }
    return picked;
  }
};

TEST_F(ElementPickingTest, AClickOnAnyInkPicksTheElementAndABlankInsideDoesNot) {
  for (int zoom : {50, 100, 430}) {
    page->SetZoom(zoom);
    for (const PickCase& c : kPickCases) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << zoom << " %");
      TQelSeal32Basic& element = PlaceElement(c);
      TQelSealObj& seal = *page->Seals().back();
      const SealPicture picture(seal);
      ASSERT_TRUE(picture.ok());
      const std::vector<POINT> ink = InkEdges(picture);
      ASSERT_GE(ink.size(), 8U) << "too little ink drawn";
      int missed = 0;
      for (const POINT& p : ink) {
        if (Picks(seal, element, p)) continue;
        ADD_FAILURE() << "ink at " << p.x << "," << p.y << " not picked";
        if (++missed > 3) break;
      }
      // The blank inside of an outline, of a line or a path is no part of it; a text
      // is picked by the cells of its characters, a picture by its box.
      if (!c.filled && IsShapeKind(c.kind) && c.kind != ekImage) {
        for (const POINT& p : BlankInside(picture)) {
          EXPECT_FALSE(Picks(seal, element, p)) << "blank at " << p.x << "," << p.y << " picked";
        }
      }
      page->DeleteAll();
    }
  }
}

// The platform may deliver the move onto a point after the press there, or not at all:
// the press itself decides what it picks.
TEST_F(ElementPickingTest, APressWithNoMoveBeforeItPicksWhatLiesUnderIt) {
  TQelSeal32Basic& element = PlaceElement(kPickCases[0]);
  TQelSealObj& seal = *page->Seals().back();
  const SealPicture picture(seal);
  ASSERT_TRUE(picture.ok());
  for (const POINT& p : InkEdges(picture)) {
    Send(WM_MOUSEMOVE, 0, POINT{1, 1});
    seal.SetCurrentElement(nullptr);
    const POINT at{seal.Left() + p.x, seal.Top() + p.y};
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Send(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(seal.CurrentElement(), &element) << "ink at " << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace tessaroxa::sealmodel
