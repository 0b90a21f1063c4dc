// The seal control on a small page with the real journal: undo and redo of every code
// through the element and seal setters, the stream record, fitting and resizing, the
// negative, and rendering copies.
#include "sealmodel/seal_object_win.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/gdi_holders_win.h"
#include "common/numeric.h"
#include "common/tests/temp_folder_win.h"
#include "framework/stream.h"
#include "geometry/element_kind.h"
#include "geometry/tests/section_win.h"
#include "imaging/pixvane.h"
#include "sealmodel/element_record.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_record.h"
#include "sealmodel/tests/record_fixtures.h"
#include "sealmodel/tests/test_page_win.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;
using test_support::TestPage;

// The ink a new ellipse is expected to have; renders are also checked for pixels of this colour.
constexpr COLORREF kInk = 0x3000E6;

using test_support::TempPath;

// A small picture file of one colour.
std::wstring WritePicture(const wchar_t* name, COLORREF color) {
  // A 24-bit section of 6 x 4 pixels in one colour, saved as a temporary picture file at 96 dpi;
  // the path is returned.
  Section section(24, 6, 4);
  section.Fill(color);
  const std::wstring path = TempPath(name);
  SaveToFileAsAnyImage(path.c_str(), section.bitmap(), 96, false);
  return path;
}

// CopyImage makes a new 5 x 3 DIB section that outlives the local Section; the caller holds the
// returned handle.
HBITMAP PictureOf(COLORREF color) {
  Section section(24, 5, 3);
  section.Fill(color);
  return static_cast<HBITMAP>(::CopyImage(section.bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// Every seal of the page in order, with its visibility, and every element with its
// activity, as stream records; the marks that the next drawing clears are left out.
Bytes Snapshot(const TestPage& page) {
  // Per seal: one visibility byte, one activity byte per element, then the seal's stream record;
  // so a change to any of these makes snapshots differ.
  Bytes out;
  for (const TQelSealObj* seal : page.seals) {
    out.push_back(seal->Visible());
    SealData data;
    data.groupId = seal->GroupId();
    data.flags = seal->Flags();
    // Seal values 1 to 4 go into the record's left, top, width and height.
    data.leftMm = seal->GetDouble(1);
    data.topMm = seal->GetDouble(2);
    data.widthMm = seal->GetDouble(3);
    data.heightMm = seal->GetDouble(4);
    data.sealColor = seal->SealColor();
    data.textureFile = seal->TextureFile();
    data.fingerprintCode = seal->FingerprintCode();
    data.texturePng = seal->TexturePng();
    std::vector<StoredElement> stored;
    for (const TQelSeal32Basic* e : seal->Elements()) {
      out.push_back(e->Active());
      // Texture and picture are encoded as PNG blocks, so pictures set by handle compare by their
      // pixels.
      StoredElement s{e->Data(), {EncodePngBlock(e->Texture()), EncodePngBlock(e->Picture())}};
      // sfSelected is masked too, so a change of selection alone does not count as a change.
      s.data.styleWord &= ~(sfRebuild | sfDeviceStale | sfActiveMark | sfSelected);
      stored.push_back(std::move(s));
    }
    WriteSealRecord(data, stored, out);
  }
  return out;
}

class SealObjectTest : public testing::Test {
 protected:
  // A failed initialisation stops the test at once; the default texts are set before any seal is
  // built, and TearDown clears them for the next test.
  void SetUp() override {
    ASSERT_TRUE(InitializeSealModel());
    FillDefaultTexts();
  }
  void TearDown() override { ClearUnitTexts(); }
};

// A page with one seal of every variety of element and a second seal of one rectangle.
struct World {
  // Members are built in declaration order, so both picture files are written before the
  // constructor body uses logo.
  TestPage page;
  TQelSealObj* a;
  TQelSealObj* b;
  TQelSeal32Basic *ellipse, *star, *picture, *text, *path;
  std::wstring logo = WritePicture(L"seal_test_logo.bmp", RGB(0, 0, 255));
  std::wstring other = WritePicture(L"seal_test_other.bmp", RGB(0, 255, 0));

  World() {
    a = &page.AddSeal({ekEllipse, ekStar, ekImage, ekLineText, ekPath});
    ellipse = a->Elements()[0];
    star = a->Elements()[1];
    picture = a->Elements()[2];
    text = a->Elements()[3];
    path = a->Elements()[4];
    // Setting up with the journal off, then clearing it, leaves each World with an empty undo
    // history.
    page.journal.SetRecording(false);
    a->SetBoolean(acSealSharedTexture, true);
    picture->SetString(acText, logo);
    path->SetPathPoints(PathOf(4));
    b = &page.AddSeal({ekRectangle});
    // b sits at 50, 5, apart from a.
    b->SetPosition(50, 5);
    page.journal.Clear();
    page.journal.SetRecording(true);
  }
};

// setUp runs with the journal off, so only change is undone and redone.
struct ChangeCase {
  std::string name;
  std::function<void(World&)> change;
  std::function<void(World&)> setUp = [](World&) {};  // not journaled
};

std::vector<ChangeCase> EveryCode() {
  std::vector<ChangeCase> cases;
  // Geometry values 5 to 15 of the ellipse, each raised by 1.25.
  for (int index = 5; index <= 15; ++index)
    cases.push_back({"geometry " + std::to_string(index), [index](World& w) {
                       w.ellipse->SetDouble(index, w.ellipse->GetDouble(index) + 1.25);
                     }});
  cases.push_back({"position", [](World& w) { w.star->SetPosition(3, -2); }});
  cases.push_back({"size", [](World& w) { w.star->SetSize(20, 10); }});
  cases.push_back({"text", [](World& w) { w.text->SetString(acText, L"NEW TEXT"); }});
  // The offset is set first, so undoing the new text must bring back the old text together with
  // its offsets.
  cases.push_back({"text with offsets", [](World& w) { w.text->SetString(acText, L"NEW"); },
                   [](World& w) { w.text->SetTextDelta(1, acCharOffset, 700); }});
  cases.push_back({"picture by file", [](World& w) { w.picture->SetString(acText, w.other); }});
  cases.push_back({"picture by picture",
                   [](World& w) { w.picture->SetBitmap(acText, PictureOf(RGB(9, 9, 9))); }});
  cases.push_back({"font", [](World& w) { w.text->SetString(acFontName, L"Other Face"); }});
  cases.push_back({"texture by file", [](World& w) { w.star->SetString(acTexture, w.other); }});
  cases.push_back({"texture by picture",
                   [](World& w) { w.star->SetBitmap(acTexture, PictureOf(RGB(1, 2, 3))); }});
  cases.push_back({"path point", [](World& w) { w.path->SetPathPoint(1, POINT{-700, 900}); }});
  cases.push_back({"inserted path point",
                   [](World& w) { w.path->InsertPathPoint(2, POINT{777, 888}); }});
  cases.push_back({"deleted path point", [](World& w) { w.path->DeletePathPoint(1); }});
  cases.push_back({"character move", [](World& w) { w.text->SetCharOffset(1, POINT{100, -200}); }});
  // ReplaceSelChar needs a current element in text editing, arranged unjournaled in setUp.
  cases.push_back({"replaced character", [](World& w) { w.text->ReplaceSelChar(L'Q'); },
                   [](World& w) {
                     w.a->SetCurrentElement(w.text);
                     w.a->SetTextEditing(true);
                   }});
  for (int code = 90; code <= 95; ++code)
    cases.push_back({"character offset " + std::to_string(code),
                     [code](World& w) { w.text->SetTextDelta(2, code, 55 + code); }});
  cases.push_back({"word list", [](World& w) { w.star->SetWordList({4, 2, 6}); }});
  for (int code = 38; code <= 41; ++code)
    cases.push_back({"integer " + std::to_string(code),
                     [code](World& w) { w.star->SetInteger(code, 0x40 + code); }});
  cases.push_back({"deactivated", [](World& w) { w.star->SetBoolean(acActive, false); }});
  for (int code : {52, 53, 60, 74})
    cases.push_back({"style bit " + std::to_string(code), [code](World& w) {
                       // Code 53 is flipped on the picture and the others on the ellipse; flipping
                       // the current value always makes a change.
                       TQelSeal32Basic* e = code == 53 ? w.picture : w.ellipse;
                       e->SetBoolean(code, !e->GetBoolean(code));
                     }});
  for (int code = 80; code <= 87; ++code)
    cases.push_back({"style field " + std::to_string(code),
                     [code](World& w) { w.text->SetDWord(code, w.text->GetDWord(code) ^ 1); }});
  cases.push_back({"element order", [](World& w) { w.a->MoveElementTo(w.path, 0); }});
  for (int index = 1; index <= 4; ++index)
    cases.push_back({"seal value " + std::to_string(index),
                     [index](World& w) { w.a->SetDouble(index, 33.5); }});
  cases.push_back({"seal position", [](World& w) { w.a->SetPosition(5, 6); }});
  cases.push_back({"seal size", [](World& w) { w.a->SetSize(30, 20); }});
  cases.push_back({"seal texture by file", [](World& w) { w.a->SetTextureFile(w.logo); }});
  cases.push_back({"seal texture by picture",
                   [](World& w) { w.a->SetTextureBitmap(PictureOf(RGB(7, 7, 7))); }});
  cases.push_back({"seal texture scale", [](World& w) { w.a->SetInteger(acSealTextureScale, 50); }});
  cases.push_back({"seal colour", [](World& w) { w.a->SetInteger(acSealColor, 0x123456); }});
  for (int code : {48, 49, 75, 76})
    cases.push_back({"seal flag " + std::to_string(code),
                     [code](World& w) { w.a->SetBoolean(code, !w.a->GetBoolean(code)); }});
  cases.push_back({"seal hidden", [](World& w) { w.b->Hide(); }});
  cases.push_back({"seal resized by a grip", [](World& w) { w.a->SetBoundsMm(2, 3, 50, 40); }});
  cases.push_back({"seal fitted", [](World& w) { w.a->FitToElements(); },
                   [](World& w) {
                     // An 80 x 80 seal leaves room to shrink, and the render gives the fit the
                     // element boxes it needs.
                     w.a->SetSize(80, 80);
                     DeleteObject(w.a->RenderToBitmap(false));  // the elements' boxes
                   }});
  cases.push_back({"two seals deleted", [](World& w) {
                     const ObjectRef seals[] = {w.a->Ref(), w.b->Ref()};
                     w.page.journal.RecordList(acVisibleList, seals);
                   }});
  cases.push_back({"seals moved together", [](World& w) {
                     // The page itself leads the list, followed by the seals; the moves happen
                     // with recording off, so only the recorded list lets them be undone.
                     const ObjectRef list[] = {reinterpret_cast<ObjectRef>(&w.page), w.a->Ref(),
                                               w.b->Ref()};
                     w.page.journal.RecordList(acMoveList, list);
                     w.page.journal.SetRecording(false);
                     w.a->SetPosition(9, 9);
                     w.b->SetPosition(70, 30);
                     w.page.journal.SetRecording(true);
                   }});
  cases.push_back({"seals grouped", [](World& w) {
                     const ObjectRef list[] = {w.a->Ref(), w.b->Ref()};
                     // The list is recorded before the group ids change.
                     w.page.journal.RecordList(acGroupList, list);
                     w.a->SetGroupId(3);
                     w.b->SetGroupId(3);
                   }});
  cases.push_back({"seal order", [](World& w) { w.page.MoveSealTo(w.a->Ref(), 1); }});
  return cases;
}

// Each case gets a new World; after the change, undoing everything and redoing everything must
// reproduce the exact snapshots, twice, so redo must leave a history that undoes again.
TEST_F(SealObjectTest, UndoAndRedoAreExactForEveryCode) {
  for (const ChangeCase& c : EveryCode()) {
    SCOPED_TRACE(c.name);
    World w;
    w.page.journal.SetRecording(false);
    c.setUp(w);
    w.page.journal.SetRecording(true);
    const Bytes before = Snapshot(w.page);
    c.change(w);
    const Bytes after = Snapshot(w.page);
    // This guard keeps a case whose change the snapshot cannot see from passing without testing
    // anything.
    ASSERT_NE(before, after);
    ASSERT_TRUE(w.page.journal.CanUndoRedo(false));
    for (int cycle = 0; cycle < 2; ++cycle) {
      // Undo runs until nothing is left, so a change journaled as several steps is still undone in
      // full.
      while (w.page.journal.Undo()) {
      }
      EXPECT_EQ(Snapshot(w.page), before) << "undo, cycle " << cycle;
      while (w.page.journal.Redo()) {
      }
      EXPECT_EQ(Snapshot(w.page), after) << "redo, cycle " << cycle;
    }
  }
}

// The replaced character is laid out again, as reloading the document would.
TEST_F(SealObjectTest, UndoingAReplacedCharacterMarksTheTextForLayout) {
  World w;
  w.a->SetCurrentElement(w.text);
  w.a->SetTextEditing(true);
  w.text->ReplaceSelChar(L'Q');
  DeleteObject(w.a->RenderToBitmap(false));  // drawing clears the mark
  ASSERT_FALSE(w.text->Data().styleWord & sfRebuild);
  // Undo is expected to set the rebuild mark again.
  w.page.journal.Undo();
  EXPECT_TRUE(w.text->Data().styleWord & sfRebuild);
}

TEST_F(SealObjectTest, AddingASealIsUndoneByHidingIt) {
  TestPage page;
  TQelSealObj& seal = page.AddSeal({ekEllipse});
  EXPECT_TRUE(seal.Visible());
  EXPECT_TRUE(seal.Elements()[0]->Active());
  // Undoing the addition hides the seal; redo shows it again.
  page.journal.Undo();
  EXPECT_FALSE(seal.Visible());
  page.journal.Redo();
  EXPECT_TRUE(seal.Visible());
}

// A seal read from a document is placed without a journal of its own: placing it
// activates its elements and shows it, and none of that is an undo step.
TEST_F(SealObjectTest, PlacingASealWithoutAJournalRecordsNothing) {
  TestPage page;
  auto* seal = new TQelSealObj(&page);
  TQelSeal32Basic* element = seal->NewElement(ekEllipse);
  seal->PlaceOn(&page);
  EXPECT_TRUE(seal->Visible());
  EXPECT_TRUE(element->Active());
  // Placing gives the seal the page's journal, but records nothing in it.
  EXPECT_EQ(seal->UndoManager(), &page.journal);
  EXPECT_TRUE(seal->Placed());
  EXPECT_FALSE(page.journal.CanUndoRedo(false));
}

TEST_F(SealObjectTest, StreamRecordSizesAndRoundTrip) {
  TestPage page;
  TQelSealObj& film = page.AddSeal();
  film.SetBoolean(acSealFilm, true);
  TQelSealObj& empty = page.AddSeal();
  TQelSealObj& hidden = page.AddSeal({ekEllipse});
  hidden.Hide();
  TQelSealObj& full = page.AddSeal({ekStar, ekImage, ekArcText});
  full.Elements()[1]->SetBitmap(acText, PictureOf(RGB(200, 10, 10)));
  // A seal's size is what WriteToStream puts into a memory stream.
  const auto size_of = [](const TQelSealObj& seal) {
    framework::TMemoryStream stream;
    seal.WriteToStream(stream);
    return stream.Size();
  };
  // A film seal with no elements writes 60 bytes; an empty seal and a hidden seal write nothing.
  EXPECT_EQ(size_of(film), 60);
  EXPECT_EQ(size_of(empty), 0);
  EXPECT_EQ(size_of(hidden), 0);

  framework::TMemoryStream first;
  ASSERT_TRUE(full.WriteToStream(first));
  first.SetPosition(0);
  TQelSealObj copy(nullptr);
  ASSERT_TRUE(copy.ReadFromStream(first, kGroupIdVersion));
  // Reading consumes the whole record.
  EXPECT_EQ(first.Position(), first.Size());
  ASSERT_EQ(copy.Elements().size(), 3u);
  copy.SetUndoManager(nullptr);  // shown, elements active, no journal
  // Activating the elements makes the copy match the original, so its rewrite can be compared.
  for (TQelSeal32Basic* e : copy.Elements()) e->SetBoolean(acActive, true);
  framework::TMemoryStream second;
  ASSERT_TRUE(copy.WriteToStream(second));
  // The rewritten record is byte for byte the same as the original.
  EXPECT_EQ(second.Bytes(), first.Bytes());

  // A record cut short leaves the seal as it was and the stream where it stood.
  framework::TMemoryStream cut(Bytes(first.Bytes().begin(), first.Bytes().end() - 1));
  TQelSealObj untouched(nullptr);
  EXPECT_FALSE(untouched.ReadFromStream(cut, kGroupIdVersion));
  // On failure the stream is back at 0 and the seal still has no elements.
  EXPECT_EQ(cut.Position(), 0);
  EXPECT_TRUE(untouched.Elements().empty());
}

TEST_F(SealObjectTest, ResolutionsOfTenOrLessAreIgnored) {
  TestPage page;
  TQelSealObj& seal = page.AddSeal({ekEllipse});
  const RECT before = seal.BoundsRect();
  // 10, 0 and -96 are all ignored, and the resolution stays 96.
  for (double dpi : {10.0, 0.0, -96.0}) {
    seal.SetResolution(dpi);
    EXPECT_EQ(seal.Resolution(), 96) << dpi;
  }
  const RECT after = seal.BoundsRect();
  EXPECT_TRUE(EqualRect(&before, &after));
  seal.SetResolution(192);
  // Width in pixels is Round(dpi * 44 / 25.4): 192 * 44 = 8448, / 25.4 = 332.6, which gives 333.
  EXPECT_EQ(seal.Width(), Round(192 * 44 / 25.4));
  EXPECT_EQ(seal.Elements()[0]->GetDouble(acResolution), 192);
}

TEST_F(SealObjectTest, FittingAnUnchangedContentBoxDoesNothingEvenAfterAMove) {
  TestPage page;
  TQelSealObj& seal = page.AddSeal({ekEllipse});
  seal.Elements()[0]->SetSize(20, 10);
  seal.SetSize(60, 60);
  // The render gives the element its box, which fitting needs.
  DeleteObject(seal.RenderToBitmap(false));
  page.journal.Clear();
  seal.FitToElements();
  EXPECT_TRUE(page.journal.CanUndoRedo(false));
  // The 20 mm ellipse fits into a seal of about 22 mm, which leaves 1 mm on each side.
  EXPECT_NEAR(seal.GetDouble(3), 22, 0.3);
  seal.SetPosition(seal.GetDouble(1) + 7, seal.GetDouble(2));
  page.journal.Clear();
  DeleteObject(seal.RenderToBitmap(false));
  // Moving the seal moves its content with it, so the second fit finds nothing to change and
  // journals nothing.
  seal.FitToElements();
  EXPECT_FALSE(page.journal.CanUndoRedo(false));
}

TEST_F(SealObjectTest, GripResizeMovesElementsOrFitsALonePicture) {
  TestPage page;
  TQelSealObj& lone = page.AddSeal({ekImage});
  TQelSeal32Basic* picture = lone.Elements()[0];
  picture->SetBitmap(acText, PictureOf(RGB(0, 0, 0)));  // 5 x 3 pixels
  picture->SetBoolean(53, true);
  lone.SetBoundsMm(0, 0, 32, 20);
  // A 32 x 20 seal gives the picture 30 mm of width, 1 mm in from each side; its height keeps the
  // 5 : 3 ratio.
  EXPECT_DOUBLE_EQ(picture->GetDouble(acWidth), 30);
  EXPECT_DOUBLE_EQ(picture->GetDouble(acHeight), 18);  // 30 x 3 / 5
  EXPECT_DOUBLE_EQ(picture->GetDouble(acContainerWidth), 32);

  TQelSealObj& two = page.AddSeal({ekImage, ekEllipse});
  two.SetBoundsMm(4, 0, 40, 44);  // the left edge moved 4 mm in
  for (TQelSeal32Basic* e : two.Elements()) {
    // With the left edge 4 mm in, the centre moves 2 mm right, so elements placed from the centre
    // shift by -2 mm to stay where they were.
    EXPECT_DOUBLE_EQ(e->GetDouble(acPosX), -2);
    EXPECT_DOUBLE_EQ(e->GetDouble(acPosY), 0);
    EXPECT_DOUBLE_EQ(e->GetDouble(acContainerWidth), 40);
  }
}

TEST_F(SealObjectTest, NegativeOnlyWhenSwitchedOn) {
  TestPage page;
  TQelSealObj& seal = page.AddSeal({ekEllipse, ekImage});
  seal.SetBoolean(acSealNegative, false);  // already off: nothing
  EXPECT_EQ(static_cast<COLORREF>(seal.Elements()[0]->GetInteger(acColor)), kInk);
  seal.SetBoolean(acSealNegative, true);
  TQelSeal32Basic* ellipse = seal.Elements()[0];
  TQelSeal32Basic* picture = seal.Elements()[1];
  // Switching the negative on sets the seal colour to 0, makes the ellipse's ink 0 and its fill
  // white, and sets the picture's bits.
  EXPECT_EQ(seal.SealColor(), 0u);
  EXPECT_EQ(ellipse->GetInteger(acColor), 0);
  EXPECT_EQ(ellipse->GetInteger(acFillColor), 0xFFFFFF);
  EXPECT_TRUE(ellipse->GetBoolean(acNegative));
  EXPECT_TRUE(ellipse->GetBoolean(74));
  EXPECT_TRUE(picture->GetBoolean(56));
  EXPECT_TRUE(picture->GetBoolean(54));
  EXPECT_EQ(picture->GetInteger(acStyleWord), picture->GetInteger(acFillColor));
  const int ink = ellipse->GetInteger(acColor);
  seal.SetBoolean(acSealNegative, false);  // switching it off converts nothing back or again
  EXPECT_EQ(ellipse->GetInteger(acColor), ink);
}

// A colour render is in the seal's own colours and leaves the seal as it was; a mono
// render is black on white.
TEST_F(SealObjectTest, RenderingCopiesKeepTheSealAndItsColours) {
  TestPage page;
  TQelSealObj& seal = page.AddSeal({ekEllipse});
  seal.Elements()[0]->SetBoolean(52, true);  // filled
  const Bytes before = Snapshot(page);
  // Resolution 0 renders at screen resolution, so the bitmap is as wide as the seal on the page.
  HBITMAP colour = seal.RenderAtDpi(0, false);
  ASSERT_NE(colour, nullptr);
  const SIZE size = BitmapSize(colour);
  EXPECT_EQ(size.cx, seal.Width());
  // The render is copied into a section whose pixels can be counted.
  SectionCanvas sheet(24, size.cx, size.cy);
  {
    MemoryDC dc;
    DcSelection selection(dc.get(), colour);
    BitBlt(sheet.dc(), 0, 0, size.cx, size.cy, dc.get(), 0, 0, SRCCOPY);
  }
  const int pixels = size.cx * size.cy;
  EXPECT_GT(pixels - sheet.CountNot(kInk), 0);
  // Counts black pixels: none are expected in a colour render.
  EXPECT_EQ(pixels - sheet.CountNot(0), 0);  // nothing turned black
  DeleteObject(colour);
  HBITMAP mono = seal.RenderAtDpi(300, true);
  BITMAP info{};
  GetObjectW(mono, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  // Mono is one bit per pixel; 300 * 44 / 25.4 = 519.7 gives a width of 520.
  EXPECT_EQ(info.bmWidth, static_cast<LONG>(Round(300 * 44 / 25.4)));
  DeleteObject(mono);
  // Rendering leaves the seal's snapshot unchanged.
  EXPECT_EQ(Snapshot(page), before);
}

TEST_F(SealObjectTest, RenderingCopiesLeakNoGdiObjects) {
  TestPage page;
  TQelSealObj& seal = page.AddSeal({ekEllipse, ekStar, ekImage, ekLineText});
  seal.Elements()[2]->SetBitmap(acText, PictureOf(RGB(20, 40, 60)));
  seal.Elements()[1]->SetInteger(acTexture, 0x10002);
  DeleteObject(seal.RenderAtDpi(150, false));  // first use loads what stays loaded
  DeleteObject(seal.MakeThumbnail());
  // The baseline is taken after the first use; twenty rounds, colour and mono in turn, each bitmap
  // deleted, must end at the same count of held GDI objects.
  const long before = HeldGdiObjects();
  for (int i = 0; i < 20; ++i) {
    DeleteObject(seal.RenderAtDpi(150, i % 2 == 0));
    DeleteObject(seal.MakeThumbnail());
  }
  EXPECT_EQ(HeldGdiObjects(), before);
  EXPECT_NE(seal.Elements()[2]->Picture(), nullptr);  // the shared pictures survive
}

TEST_F(SealObjectTest, SelectionReportsToThePage) {
  TestPage page;
  TQelSealObj& first = page.AddSeal({ekEllipse});
  TQelSealObj& second = page.AddSeal({ekStar});
  page.Forget();
  first.Select(true);
  // Counting covers only what follows Forget.
  EXPECT_EQ(page.Count(WM_SELECTCHANGE), 1);
  second.Select(true);  // one selected seal at most
  EXPECT_FALSE(first.IsSelected());
  EXPECT_TRUE(second.IsSelected());
  page.Forget();
  second.ActivateElement(second.Elements()[0]);
  EXPECT_TRUE(second.Elements()[0]->GetBoolean(acCurrent));
  // Activating an element makes the page lay out its grips again.
  EXPECT_GT(page.gripRelayouts, 0);
  // A new element of the selected seal becomes its current one: switching from one
  // current element to another makes two reports, and the first is announced.
  TQelSeal32Basic* text = second.NewElement(ekLineText);
  const int pending = GPendingChanges;
  text->SetUndoManager(&page.journal);
  EXPECT_EQ(second.CurrentElement(), text);
  // Giving the new element the journal makes it current and raises GPendingChanges by exactly one.
  EXPECT_EQ(GPendingChanges, pending + 1);
  EXPECT_FALSE(second.Elements()[0]->GetBoolean(acCurrent));
  // Characters: a selected character goes to the page with the element and its index.
  page.Forget();
  second.SetTextEditing(true);
  EXPECT_EQ(text->SelCharIndex(), 0);
  second.SetSelChar(3);
  EXPECT_EQ(text->SelCharIndex(), 3);
  ASSERT_FALSE(page.messages.empty());
  EXPECT_EQ(page.messages.back().message, static_cast<UINT>(WM_SELECTCHANGE));
  EXPECT_EQ(page.messages.back().wParam, reinterpret_cast<WPARAM>(text));
  // The last message names the element in wParam and the character index, 3, in lParam.
  EXPECT_EQ(page.messages.back().lParam, 3);
  second.SetTextEditing(false);
  // The index is -1 when the element is not being edited.
  EXPECT_EQ(text->SelCharIndex(), -1);
  second.Hide();  // deleted: deselected, current element cleared
  EXPECT_FALSE(second.IsSelected());
  EXPECT_EQ(second.CurrentElement(), nullptr);
  EXPECT_FALSE(text->GetBoolean(acCurrent));
}

TEST_F(SealObjectTest, ElementOrderSkipsInactiveElements) {
  TestPage page;
  TQelSealObj& seal = page.AddSeal({ekEllipse, ekStar, ekArc, ekRectangle});
  const auto elements = seal.Elements();
  elements[1]->SetBoolean(acActive, false);
  seal.MoveElementForward(elements[0], false);
  // Element 1 is inactive and is skipped: stepping forward moves element 0 past element 1 and
  // element 2, giving e1, e2, e0, e3.
  EXPECT_EQ(seal.IndexOf(elements[0]), 2);
  seal.MoveElementBack(elements[0], true);  // the first active place; 0 holds the inactive one
  EXPECT_EQ(seal.IndexOf(elements[0]), 1);
  seal.MoveElementForward(elements[0], true);
  // Moving forward to the end puts it at the last index, 3.
  EXPECT_EQ(seal.IndexOf(elements[0]), 3);
  page.journal.Undo();
  // One undo reverts only the last move, back to index 1.
  EXPECT_EQ(seal.IndexOf(elements[0]), 1);
}

}  // namespace
}  // namespace tessaroxa::sealmodel
