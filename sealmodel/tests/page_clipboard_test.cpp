// The page's clipboard over the real clipboard under Wine: seals and groups pasted as
// new groups in one undo step, single elements, the fall-back to pictures, and blocks
// that do not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "common/tests/drop_files_win.h"
#include "common/tests/temp_folder_win.h"
#include "framework/clipboard_win.h"
#include "geometry/tests/section_win.h"
#include "imaging/pixvane.h"
#include "sealmodel/clipboard_stream.h"
#include "sealmodel/picture_failure.h"
#include "sealmodel/seal_clipboard_win.h"
#include "sealmodel/tests/clipboard_blocks.h"
#include "sealmodel/tests/clipboard_offers_win.h"
#include "sealmodel/tests/page_fixture_win.h"

namespace tessaroxa::sealmodel {
namespace {

using test_support::TempPath;

using namespace geometry;
using test_support::OfferOnClipboard;
using test_support::PackedDib;
using test_support::PageFixture;

// Adds to the page fixture two helpers that reach past the page to the raw clipboard, so that a
// test can both plant bytes and inspect exactly what a copy wrote.
class PageClipboardTest : public PageFixture {
 protected:
  // Hands the raw bytes back through `block` as well as parsed, so a test can check the header
  // itself; the parsed result is checked for presence before use, as an unreadable block may yield
  // none.
  std::optional<ClipboardContent> Content(std::vector<std::uint8_t>& block) {
    block = GetClipboardStream();
    return ReadClipboardStream(block);
  }
  // Puts bytes under the private format and, when given, a bitmap beside them.
  void PutRaw(const std::vector<std::uint8_t>& bytes, HBITMAP bitmap = nullptr) {
    // An ASSERT inside this void helper leaves only the helper on failure, so the caller goes on
    // with whatever the clipboard held before.
    framework::TClipboard& clipboard = framework::Clipboard();
    ASSERT_TRUE(clipboard.Open());
    // Clearing first drops the formats of earlier tests, so a paste sees only what is put here.
    clipboard.Clear();
    clipboard.SetData(SealClipboardFormat, bytes.data(), bytes.size());
    // Goes through the plain Win32 call while the clipboard is open; once it succeeds, the system
    // owns the bitmap and the test must not delete it.
    if (bitmap != nullptr) SetClipboardData(CF_BITMAP, bitmap);
    // Closing is needed before the page can open the clipboard itself to paste.
    clipboard.Close();
  }
};

TEST_F(PageClipboardTest, AGroupPastedTwiceBecomesTwoNewGroupsInOneUndoStepEach) {
  TQelSealObj& a = Seal(10, 10, 30, 30);
  TQelSealObj& b = Seal(50, 10, 30, 30);
  page->SelectAll();
  page->GroupSelection();
  // Grouping two seals gives them group 1; each paste must then mint a fresh id rather than reuse
  // 1.
  ASSERT_EQ(a.GroupId(), 1);
  ASSERT_EQ(b.GroupId(), 1);
  ASSERT_TRUE(page->CopyToClipboard());

  ASSERT_TRUE(page->PasteFromClipboard());
  ASSERT_TRUE(page->PasteFromClipboard());
  // Counts visible seals per group id: the original pair keeps 1 and the two pastes get 2 and 3,
  // two members each.
  std::map<int, int> members;
  for (TQelSealObj* s : VisibleSeals()) ++members[s->GroupId()];
  EXPECT_EQ(members, (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}}));
  // The last paste is the selection, centred on what shows of the page.
  ASSERT_EQ(page->SelectedCount(), 2);
  // The pasted pair is checked against the visible centre: both copies sit at the same top with
  // height 30, so top + 15 is their middle; across, the middle of their joint span is used.
  double cx = 0, cy = 0;
  page->VisibleCentreMm(cx, cy);
  const TQelSealObj& first = *page->Selection()[0];
  const TQelSealObj& second = *page->Selection()[1];
  // The originals span 10 to 80 mm, so the pasted pair is 70 mm wide and its left edge should lie
  // at cx - 35.
  EXPECT_NEAR((std::min(first.SealLeft(), second.SealLeft()) +
               std::max(first.SealLeft() + first.SealWidth(), second.SealLeft() + second.SealWidth())) / 2,
              cx, 1e-9);
  EXPECT_NEAR(first.SealTop() + 15, cy, 1e-9);

  // Each undo takes back one whole paste, both seals at once: 6 visible seals, then 4, then 2.
  page->Undo();
  EXPECT_EQ(VisibleSeals().size(), 4u);
  page->Undo();
  EXPECT_EQ(VisibleSeals().size(), 2u);
}

TEST_F(PageClipboardTest, TheCountIsTheNumberOfSealsWritten) {
  // An empty initializer list gives a seal with no elements, which the copy skips.
  Seal(10, 10, 30, 30, {});  // empty: writes no record
  Seal(50, 10, 30, 30);
  page->SelectAll();
  ASSERT_TRUE(page->CopyToClipboard());
  std::vector<std::uint8_t> block;
  const auto content = Content(block);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->seals.size(), 1u);
  std::int32_t count = 0;
  // The first four bytes hold the seal count as a 32-bit integer; memcpy reads it regardless of
  // the buffer's alignment. It must say 1, not the 2 seals selected.
  std::memcpy(&count, block.data(), 4);
  EXPECT_EQ(count, 1);
  ASSERT_TRUE(page->PasteFromClipboard());
  // Two seals on the page plus the one record pasted make 3.
  EXPECT_EQ(VisibleSeals().size(), 3u);
}

TEST_F(PageClipboardTest, CutDeletesOnlyWhatReachedTheClipboard) {
  TQelSealObj& empty = Seal(10, 10, 30, 30, {});
  // A sentinel of three bytes shows whether the failed cut touched the clipboard at all.
  PutRaw({1, 2, 3});
  // Nothing was written, so nothing is hidden: the empty seal stays visible and the sentinel
  // survives unchanged.
  EXPECT_FALSE(page->CutToClipboard());  // an empty seal writes nothing
  EXPECT_TRUE(empty.Visible());
  EXPECT_EQ(GetClipboardStream(), (std::vector<std::uint8_t>{1, 2, 3}));

  TQelSealObj& full = Seal(50, 10, 30, 30);
  EXPECT_TRUE(page->CutToClipboard());
  // A cut seal is hidden rather than removed from the page's list, which is why counts here go
  // through VisibleSeals.
  EXPECT_FALSE(full.Visible());
  EXPECT_TRUE(page->PasteFromClipboard());
  // The empty seal plus the pasted copy of the cut one.
  EXPECT_EQ(VisibleSeals().size(), 2u);
}

TEST_F(PageClipboardTest, AnElementGoesIntoTheCurrentSealElseIntoANewSealOfItsSealsSize) {
  TQelSealObj& source = Seal(10, 10, 40, 30, {ekEllipse, ekRectangle});
  // Index 1 is the rectangle, the second kind passed to Seal.
  TQelSeal32Basic* rectangle = source.Elements()[1];
  // The pasted copy must read back these same 5 and -3 through GetDouble(5) and GetDouble(6).
  rectangle->SetPosition(5, -3);
  source.SetCurrentElement(rectangle);
  ASSERT_EQ(page->CurrentElement(), rectangle);
  ASSERT_TRUE(page->CopyToClipboard());

  // Adding this seal makes it current, so the element paste lands in it; its container width then
  // reads 44, the target's, not the source's 40.
  TQelSealObj& target = Seal(100, 100, 44, 44, {ekEllipse});
  ASSERT_EQ(page->CurrentSeal(), &target);
  const int before = target.ActiveCount();
  ASSERT_TRUE(page->PasteFromClipboard());
  ASSERT_EQ(target.ActiveCount(), before + 1);
  const TQelSeal32Basic& pasted = *target.Elements().back();
  EXPECT_EQ(pasted.Kind(), ekRectangle);
  EXPECT_DOUBLE_EQ(pasted.GetDouble(5), 5);
  EXPECT_DOUBLE_EQ(pasted.GetDouble(6), -3);
  EXPECT_DOUBLE_EQ(pasted.GetDouble(acContainerWidth), 44);
  // One undo removes the pasted element alone.
  page->Undo();
  EXPECT_EQ(target.ActiveCount(), before);

  // With nothing current, the element gets a new seal of its source seal's 40 x 30 size, whose
  // middle (left + 20) is the visible centre.
  page->DeselectAll();
  const std::size_t seals = VisibleSeals().size();
  ASSERT_TRUE(page->PasteFromClipboard());
  ASSERT_EQ(VisibleSeals().size(), seals + 1);
  TQelSealObj& made = *page->CurrentSeal();
  EXPECT_DOUBLE_EQ(made.SealWidth(), 40);
  EXPECT_DOUBLE_EQ(made.SealHeight(), 30);
  double cx = 0, cy = 0;
  page->VisibleCentreMm(cx, cy);
  EXPECT_NEAR(made.SealLeft() + 20, cx, 1e-9);
  EXPECT_EQ(made.ActiveCount(), 1);
}

TEST_F(PageClipboardTest, ASmallBlockFallsBackToTheBitmap) {
  // The 24-bit section is filled but not put on the clipboard; only `handed` is offered.
  Section picture(24, 40, 30);
  picture.Fill(RGB(0, 0, 200));
  HBITMAP handed = CreateBitmap(40, 30, 1, 32, nullptr);
  // Four zero bytes under the private format sit beside the bitmap; the paste must fall back to
  // the bitmap and make a seal whose first element is an image holding a picture.
  PutRaw({0, 0, 0, 0}, handed);
  const std::size_t seals = VisibleSeals().size();
  ASSERT_TRUE(page->PasteFromClipboard());
  ASSERT_EQ(VisibleSeals().size(), seals + 1);
  EXPECT_EQ(page->CurrentSeal()->Elements().front()->Kind(), ekImage);
  EXPECT_NE(page->CurrentSeal()->Elements().front()->Picture(), nullptr);

  // After the clear no format is offered, so the paste reports failure.
  framework::Clipboard().Clear();
  EXPECT_FALSE(page->PasteFromClipboard());  // nothing on the clipboard
}

TEST_F(PageClipboardTest, DamagedBlocksPasteNothingAndSaySoOnce) {
  // Giving the message a known text lets `boxes` be compared exactly.
  SetUnitText(kMessageBoxSection, kDamagedClipboardText, L"box 28");
  Seal(10, 10, 30, 30);
  TQelSealObj& current = Seal(50, 10, 30, 30);
  ASSERT_EQ(page->CurrentSeal(), &current);
  const std::size_t seals = page->Seals().size();
  const int elements = current.ActiveCount();
  // Taken before the loop, so the check after it shows that no failed paste left an undo step
  // behind.
  const bool undoable = page->CanUndoRedo(false);
  for (const auto& block : test_support::DamagedClipboardBlocks()) {
    PutRaw(block.bytes);
    // Cleared for each block, so each one must raise the box exactly once by itself.
    boxes.clear();
    EXPECT_FALSE(page->PasteFromClipboard()) << block.name;
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"box 28"}) << block.name;
    EXPECT_EQ(page->Seals().size(), seals) << block.name;
    EXPECT_EQ(current.ActiveCount(), elements) << block.name;
    // The clipboard must be closed again even when parsing fails partway.
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << block.name;
  }
  EXPECT_EQ(page->CanUndoRedo(false), undoable);
}

// Bitmaps another program puts on the clipboard: held to the picture limit by the size
// the form it put declares, refused with one box before any copy is made, and the
// clipboard closed again after every paste, refused, failed or done.
TEST_F(PageClipboardTest, BitmapsBeyondThePictureLimitAreRefusedOnceAndTheClipboardIsFree) {
  SetUnitText(kMessageBoxSection, kPictureTooLargeText, L"box 25");
  SetUnitText(kMessageBoxSection, kDamagedClipboardText, L"box 28");
  // Each case offers one format and names the box it must raise; nullptr marks a case that must
  // paste without any box.
  const struct {
    const char* name;
    std::function<void()> offer;
    const wchar_t* box;  // nullptr: pasted
  } cases[] = {
      {"1-bit bitmap 16000 x 16000",
       [&] { OfferOnClipboard(CF_BITMAP, CreateBitmap(16000, 16000, 1, 1, nullptr)); }, L"box 25"},
      {"1-bit DIB 16000 x 16000", [&] { OfferOnClipboard(CF_DIB, PackedDib(16000, 16000, 1)); },
       L"box 25"},
      {"DIB header of 30000 x 30000 without rows",
       [&] { OfferOnClipboard(CF_DIB, PackedDib(30000, -30000, 1, false)); }, L"box 25"},
      {"DIB header of 2^31 - 1 x 1",
       [&] { OfferOnClipboard(CF_DIB, PackedDib(0x7FFFFFFF, 1, 24, false)); }, L"box 25"},
      {"DIB of no known header",
       [&] {
         // The first DWORD of a packed DIB is its header's size; overwriting it with 20, which
         // matches no header, turns the refusal from the size box into the damaged box.
         HGLOBAL dib = PackedDib(40, 30, 1);
         *static_cast<DWORD*>(GlobalLock(dib)) = 20;
         GlobalUnlock(dib);
         OfferOnClipboard(CF_DIB, dib);
       },
       L"box 28"},
      {"24-bit DIB 40 x 30", [&] { OfferOnClipboard(CF_DIB, PackedDib(40, 30, 24)); }, nullptr},
      {"1-bit bitmap 5000 x 7000, the limit",
       [&] { OfferOnClipboard(CF_BITMAP, CreateBitmap(5000, 7000, 1, 1, nullptr)); }, nullptr},
  };
  for (const auto& c : cases) {
    c.offer();
    // Deselecting makes each picture paste as a new seal, which the visible count then shows.
    page->DeselectAll();
    const std::size_t seals = VisibleSeals().size();
    boxes.clear();
    const bool pasted = page->PasteFromClipboard();
    // Checked in every case, refused, failed or pasted.
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << c.name;
    if (c.box == nullptr) {
      EXPECT_TRUE(pasted) << c.name;
      EXPECT_TRUE(boxes.empty()) << c.name;
      EXPECT_EQ(VisibleSeals().size(), seals + 1) << c.name;
    } else {
      EXPECT_FALSE(pasted) << c.name;
      EXPECT_EQ(boxes, std::vector<std::wstring>{c.box}) << c.name;
      EXPECT_EQ(VisibleSeals().size(), seals) << c.name;
    }
  }
  // Leaves nothing for the tests that follow.
  framework::Clipboard().Clear();
}

TEST_F(PageClipboardTest, CopyAsPicturePutsABitmap) {
  // With no seals there is nothing to draw, so no picture is copied.
  EXPECT_FALSE(page->CopyAsPicture());
  Seal(10, 10, 30, 30);
  // Cleared first, so a CF_BITMAP found afterwards can only come from this copy.
  framework::Clipboard().Clear();
  ASSERT_TRUE(page->CopyAsPicture());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
}

TEST_F(PageClipboardTest, APictureFileCopiedInAFileManagerIsPasted) {
  const std::wstring file = TempPath(L"tessaroxa_pasted.bmp");
  Section picture(24, 50, 40);
  picture.Fill(RGB(30, 160, 30));
  // A zero result marks the file as written.
  ASSERT_EQ(SaveToFileAsAnyImage(file.c_str(), picture.bitmap(), 96, false), 0);

  // The same file list a file manager offers, placed under CF_HDROP alone.
  const std::vector<std::uint8_t> drop = tessaroxa::test_support::DropFilesBlock({file});
  framework::TClipboard& clipboard = framework::Clipboard();
  ASSERT_TRUE(clipboard.Open());
  clipboard.Clear();
  clipboard.SetData(CF_HDROP, drop.data(), drop.size());
  clipboard.Close();

  std::wstring found;
  // The path found on the clipboard must be the file itself, before the paste turns it into one
  // seal with an image element.
  ASSERT_TRUE(ClipboardImageFile(found));
  EXPECT_EQ(found, file);
  ASSERT_TRUE(page->PasteFromClipboard());
  ASSERT_EQ(VisibleSeals().size(), 1u);
  EXPECT_EQ(VisibleSeals()[0]->Elements().front()->Kind(), ekImage);
}

}  // namespace
}  // namespace tessaroxa::sealmodel
