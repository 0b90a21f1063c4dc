// The element class with a recording journal and seal: what each setter journals,
// changes and tells, and its stream record with real pictures.
#include "sealmodel/seal_element_win.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/stream.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/shapecore.h"
#include "imaging/pixvane.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/tests/element_fakes_win.h"
#include "sealmodel/tests/record_fixtures.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;

class ElementTest : public testing::Test {
 protected:
  // SetUp and TearDown bracket every test with the text setup, so each test begins from the same
  // default texts.
  void SetUp() override { FillDefaultTexts(); }
  void TearDown() override { ClearUnitTexts(); }

  // An element on a page: active, its journal recording, nothing recorded yet.
  std::unique_ptr<TQelSeal32Basic> OnPage(int kind) {
    // The element is built against the fixture's fake seal and only then given the recording
    // journal; Forget then drops whatever joining the page produced, so each test sees only what
    // its own calls journal, send or change.
    auto element = std::make_unique<TQelSeal32Basic>(nullptr, kind, &seal);
    element->SetUndoManager(&journal);
    Forget();
    return element;
  }
  // Resets all three recorders at once; tests call it after preparing an element so that setup
  // steps are not counted against the call under test.
  void Forget() {
    journal.entries.clear();
    seal.messages.clear();
    seal.changes = 0;
  }
  // Writes the element into a fresh memory stream; tests compare these bytes before and after a
  // call to show the stored state did not change, or that a read-back element matches its source.
  static framework::TMemoryStream Record(const TQelSeal32Basic& element) {
    framework::TMemoryStream stream;
    element.WriteToStream(stream);
    return stream;
  }

  // Tests set its width, selection and hover before building an element, then read back its change
  // count, messages, current and highlighted elements.
  FakeSeal seal;
  // Collects journal entries as pairs; in the path cases the second value is the point index, and
  // clearing its recording flag lets a test run setters outside recording.
  RecordingJournal journal;
};

// A 24-bit device-independent bitmap of the given pixel size serves as a picture or a texture.
HBITMAP Picture(int width, int height) { return Create24BitDIBitmap(width, height); }

TEST_F(ElementTest, DefaultsFollowTheSeal) {
  seal.width = 30;
  // The default size is taken from the seal: a seal width of 30 gives an element width of 28, and
  // the expected height is 40.
  TQelSeal32Basic element(nullptr, ekRectangle, &seal);
  EXPECT_DOUBLE_EQ(element.GetDouble(kGeoWidth), 28);
  EXPECT_DOUBLE_EQ(element.GetDouble(kGeoHeight), 40);
  EXPECT_FALSE(element.Active());
  EXPECT_EQ(Record(element).Size(), 0);  // inactive: nothing written
}

TEST_F(ElementTest, TheCurrentValueNeitherJournalsNorChanges) {
  using Set = std::function<bool(TQelSeal32Basic&)>;
  // Each case names the element kind it needs, a label printed on failure, and a setter that
  // writes back exactly the value its getter just returned.
  struct Case {
    int kind;
    const char* what;
    Set set;
  };
  std::vector<Case> cases;
  // Paths get three points before the case is recorded.
  const auto prepare = [](TQelSeal32Basic& e) {
    if (e.Kind() == ekPath) e.SetPathPoints(PathOf(3));
  };
  // Every double code from 0 to 15 is covered on an ellipse; the dword and string codes below need
  // a line text.
  for (int i = 0; i < 16; ++i)
    cases.push_back({ekEllipse, "double", [i](auto& e) { return e.SetDouble(i, e.GetDouble(i)); }});
  for (int c : {34, 38, 39, 40, 41})
    cases.push_back(
        {ekEllipse, "integer", [c](auto& e) { return e.SetInteger(c, e.GetInteger(c)); }});
  for (int c = 50; c <= 79; ++c)
    cases.push_back(
        {ekEllipse, "boolean", [c](auto& e) { return e.SetBoolean(c, e.GetBoolean(c)); }});
  // Code 200 is stored in its own style bit rather than with codes 50 to 79, so it is listed
  // apart.
  cases.push_back(
      {ekEllipse, "negative", [](auto& e) { return e.SetBoolean(200, e.GetBoolean(200)); }});
  for (int c = 80; c <= 87; ++c)
    cases.push_back({ekLineText, "dword", [c](auto& e) { return e.SetDWord(c, e.GetDWord(c)); }});
  for (int c : {32, 33, 34})
    cases.push_back(
        {ekLineText, "string", [c](auto& e) { return e.SetString(c, e.GetString(c)); }});
  cases.push_back({ekEllipse, "position", [](auto& e) {
                     return e.SetPosition(e.GetDouble(kGeoOffsetX), e.GetDouble(kGeoOffsetY));
                   }});
  cases.push_back({ekEllipse, "size", [](auto& e) {
                     return e.SetSize(e.GetDouble(kGeoWidth), e.GetDouble(kGeoHeight));
                   }});
  cases.push_back({ekEllipse, "word list", [](auto& e) { return e.SetWordList(e.GetWordList()); }});
  // The texture handle already held is passed back in as bitmap 34.
  cases.push_back(
      {ekEllipse, "texture bitmap", [](auto& e) { return e.SetBitmap(34, e.Texture()); }});
  cases.push_back({ekLineText, "text delta",
                   [](auto& e) { return e.SetTextDelta(1, 93, e.GetTextDelta(1, 93)); }});
  // The offset is fetched for character 2 and set again unchanged; the path case below does the
  // same with point 1.
  cases.push_back({ekLineText, "char offset", [](auto& e) {
                     POINT p{};
                     e.GetCharOffset(2, p);
                     return e.SetCharOffset(2, p);
                   }});
  cases.push_back({ekPath, "path point", [](auto& e) {
                     POINT p{};
                     e.GetPathPoint(1, p);
                     return e.SetPathPoint(1, p);
                   }});
  // Each case must return false, journal nothing, leave the change count at zero and keep the
  // record byte for byte.
  for (const Case& c : cases) {
    auto element = OnPage(c.kind);
    prepare(*element);
    // The baseline is taken after prepare so the three path points belong to it, and Forget then
    // drops what prepare journaled.
    const auto before = Record(*element).Bytes();
    Forget();
    EXPECT_FALSE(c.set(*element)) << c.what;
    EXPECT_TRUE(journal.entries.empty()) << c.what;
    EXPECT_EQ(seal.changes, 0) << c.what;
    EXPECT_EQ(Record(*element).Bytes(), before) << c.what;
  }
}

TEST_F(ElementTest, WhatEachChangeJournals) {
  using Set = std::function<void(TQelSeal32Basic&)>;
  // Each case lists the exact journal entries expected and whether the seal's change count must
  // rise.
  struct Case {
    const char* what;
    Set set;
    std::vector<JournalEntry> journaled;
    bool changed;  // the seal is told
  };
  // The table pins the split: code 0 and codes 1 to 4 tell the seal without journaling, state bits
  // 75 to 79 do neither, position journals under 28 rather than the offset codes, and size
  // journals under 29 yet leaves the change count at zero.
  const Case cases[] = {
      {"resolution", [](auto& e) { e.SetDouble(0, 300); }, {}, true},
      {"origin and container",
       [](auto& e) {
         for (int i = 1; i <= 4; ++i) e.SetDouble(i, 7);
       },
       {},
       true},
      {"state bits",
       [](auto& e) {
         for (int c = 75; c <= 79; ++c) e.SetBoolean(c, !e.GetBoolean(c));
       },
       {},
       false},
      {"negative", [](auto& e) { e.SetBoolean(200, true); }, {}, true},
      {"offset", [](auto& e) { e.SetDouble(5, 3); }, {{5, 0}}, true},
      {"kind value", [](auto& e) { e.SetDouble(13, 3); }, {{13, 0}}, true},
      {"position", [](auto& e) { e.SetPosition(1, 2); }, {{28, 0}}, true},
      {"size", [](auto& e) { e.SetSize(10, 20); }, {{29, 0}}, false},
      {"ink", [](auto& e) { e.SetInteger(39, 0xFF); }, {{39, 0}}, true},
      {"style bit", [](auto& e) { e.SetBoolean(52, true); }, {{52, 0}}, true},
      {"edge pattern", [](auto& e) { e.SetDWord(84, 2); }, {{84, 0}}, true},
      {"font", [](auto& e) { e.SetString(33, L"Other Face"); }, {{33, 0}}, true},
      {"word list",
       [](auto& e) {
         e.SetWordList({1, 2});
       },
       {{37, 0}},
       true},
      {"texture file", [](auto& e) { e.SetString(34, L"Z:\\no\\such.bmp"); }, {{34, 0}}, true},
  };
  // A fresh element per case keeps one case's entries and change count out of the next.
  for (const Case& c : cases) {
    auto element = OnPage(ekEllipse);
    c.set(*element);
    EXPECT_EQ(journal.entries, c.journaled) << c.what;
    EXPECT_EQ(seal.changes > 0, c.changed) << c.what;
  }
  // With recording off the setter still takes effect and returns true, but adds no entry.
  auto replaying = OnPage(ekEllipse);
  journal.recording = false;
  EXPECT_TRUE(replaying->SetDouble(5, 9));
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(ElementTest, EdgePatternResizesAShapeBuffer) {
  // Edge pattern 3 on a rectangle resizes the point buffer to ShapeDataSize of the new style word,
  // here 2 × (8 + 4) + 2 = 26 points.
  auto element = OnPage(ekRectangle);
  element->SetDWord(84, 3);
  EXPECT_EQ(element->Data().points.size(),
            static_cast<std::size_t>(ShapeDataSize(element->Data().styleWord, ekRectangle)));
  EXPECT_EQ(element->Data().points.size(), 2u * (8 + 4) + 2);
}

TEST_F(ElementTest, AnEdgePatternOnAPathTextKeepsItsPath) {
  // On a path text the edge pattern is accepted, yet the four path points and the buffer length
  // stay as they were.
  auto element = OnPage(ekPathText);
  element->SetPathPoints(PathOf(4));
  const auto length = element->Data().points.size();
  EXPECT_TRUE(element->SetDWord(84, 1));
  EXPECT_EQ(element->PathPointCount(), 4);
  EXPECT_EQ(element->Data().points.size(), length);
}

TEST_F(ElementTest, TheNegativeFlagHasItsOwnBit) {
  // Code 200 starts false and sets sfNegative when turned on; a second identical set returns
  // false, and neither call journals.
  auto element = OnPage(ekEllipse);
  EXPECT_FALSE(element->GetBoolean(200));
  EXPECT_TRUE(element->SetBoolean(200, true));
  EXPECT_TRUE(element->GetBoolean(200));
  EXPECT_NE(element->Data().styleWord & sfNegative, 0u);
  EXPECT_FALSE(element->GetBoolean(79));  // vector output stays as it was
  EXPECT_FALSE(element->SetBoolean(200, true));
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(ElementTest, JoiningAndLeavingThePage) {
  // With the seal selected before construction, the element joins as active, the journal holds a
  // single entry under 50 once attached, and the seal takes it as both current and highlighted.
  seal.selected = true;
  TQelSeal32Basic element(nullptr, ekStar, &seal);
  element.SetUndoManager(&journal);
  EXPECT_TRUE(element.Active());
  EXPECT_EQ(journal.entries, (std::vector<JournalEntry>{{50, 0}}));
  EXPECT_EQ(seal.current, &element);
  EXPECT_EQ(seal.highlighted, &element);
  seal.hovered = &element;
  // Clearing code 50 takes the element off the page: the seal's current element is reset to null
  // and the element is listed once as having left.
  EXPECT_TRUE(element.SetBoolean(50, false));
  EXPECT_EQ(seal.current, nullptr);
  EXPECT_EQ(seal.left_elements, std::vector<TQelSeal32Basic*>{&element});
}

TEST_F(ElementTest, BecomingCurrentTellsThePage) {
  // Turning 77 on sends one WM_SELECTCHANGE carrying the seal's parameter and the element pointer
  // and journals nothing; turning it off sends another with both parameters zero.
  auto element = OnPage(ekLineText);
  element->SetBoolean(77, true);
  ASSERT_EQ(seal.messages.size(), 1u);
  EXPECT_EQ(seal.messages[0].message, WM_SELECTCHANGE);
  EXPECT_EQ(seal.messages[0].wParam, seal.SealParam());
  EXPECT_EQ(seal.messages[0].lParam, reinterpret_cast<LPARAM>(element.get()));
  EXPECT_TRUE(journal.entries.empty());
  element->SetBoolean(77, false);
  EXPECT_EQ(seal.messages.back().wParam, 0u);
  EXPECT_EQ(seal.messages.back().lParam, 0);
}

TEST_F(ElementTest, PathPointsInsertClampedAndDeleteDownToTwo) {
  auto element = OnPage(ekPath);
  element->SetPathPoints(PathOf(3));
  Forget();
  // Worked: from three points, index -1 is clamped to the front (entry 96, 0), leaving four; index
  // 99 is clamped to the end, index 4 (entry 96, 4), leaving five.
  EXPECT_TRUE(element->InsertPathPoint(-1, POINT{-7, -7}));
  EXPECT_TRUE(element->InsertPathPoint(99, POINT{9, 9}));
  TPoints points;
  ASSERT_EQ(element->GetPathPoints(points), 5);
  EXPECT_EQ(points.front(), (TPoint{-7, -7}));
  EXPECT_EQ(points.back(), (TPoint{9, 9}));
  EXPECT_EQ(journal.entries, (std::vector<JournalEntry>{{96, 0}, {96, 4}}));

  // Moving point 2 journals it under 36 and sends WM_PATHCHANGED with the point index as wParam.
  EXPECT_TRUE(element->SetPathPoint(2, POINT{5, 5}));
  EXPECT_EQ(journal.entries.back(), (JournalEntry{36, 2}));
  EXPECT_EQ(seal.messages.back().message, WM_PATHCHANGED);
  EXPECT_EQ(seal.messages.back().wParam, 2u);

  // Three deletions at index 1 take five points down to two while the element stays active.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(element->DeletePathPoint(1));
  EXPECT_EQ(element->PathPointCount(), 2);
  EXPECT_TRUE(element->Active());
  Forget();
  EXPECT_TRUE(element->DeletePathPoint(0));  // two points: the element goes instead
  EXPECT_FALSE(element->Active());
  EXPECT_EQ(element->PathPointCount(), 2);
  EXPECT_EQ(journal.entries, (std::vector<JournalEntry>{{50, 0}}));
}

TEST_F(ElementTest, AFullPathTakesNoFurtherPointAndJournalsNothing) {
  auto element = OnPage(ekPath);
  element->SetPathPoints(PathOf(511));  // as many as the style word can count
  ASSERT_EQ(element->PathPointCount(), 511);
  const geometry::ElementStyle style = element->Data().styleWord;
  Forget();
  // The rejected insert returns false and leaves the count, the style word and the journal
  // untouched.
  EXPECT_FALSE(element->InsertPathPoint(5, POINT{1, 1}));
  EXPECT_EQ(element->PathPointCount(), 511);
  EXPECT_EQ(element->Data().styleWord, style);
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(ElementTest, PictureAspectFollowsThePicture) {
  auto element = OnPage(ekImage);
  ASSERT_TRUE(element->GetBoolean(kKeepAspectCode));  // pictures keep their aspect from the start
  // A 40 × 10 picture has aspect 4:1, so at 12 mm wide the height is 12 / 4 = 3; then width 20
  // gives height 5, and height 10 gives width 40.
  element->SetBitmap(32, Picture(40, 10));
  EXPECT_EQ(element->PictureSizeLoaded().width, 40);
  EXPECT_DOUBLE_EQ(element->GetDouble(kGeoHeight), 3);  // 12 mm wide
  element->SetDouble(kGeoWidth, 20);
  EXPECT_DOUBLE_EQ(element->GetDouble(kGeoHeight), 5);
  element->SetDouble(kGeoHeight, 10);
  EXPECT_DOUBLE_EQ(element->GetDouble(kGeoWidth), 40);
  // Once code 53 is cleared, changing the width to 30 leaves the height at 10.
  element->SetBoolean(53, false);
  element->SetDouble(kGeoWidth, 30);
  EXPECT_DOUBLE_EQ(element->GetDouble(kGeoHeight), 10);
}

TEST_F(ElementTest, ClearingTheFingerprintCodeKeepsTheTexture) {
  auto element = OnPage(ekEllipse);
  ASSERT_TRUE(element->SetInteger(34, 0x10003));
  const HBITMAP texture = element->Texture();
  ASSERT_NE(texture, nullptr) << "Fingerprint.dll beside the test";
  // Setting the code to -1 keeps the loaded texture handle and journals under 34; only
  // ClearTexture releases it, returning true once and false when there is none.
  EXPECT_TRUE(element->SetInteger(34, -1));
  EXPECT_EQ(element->Texture(), texture);
  EXPECT_EQ(element->GetInteger(34), -1);
  EXPECT_EQ(journal.entries.back(), (JournalEntry{34, 0}));
  EXPECT_TRUE(element->ClearTexture());
  EXPECT_EQ(element->Texture(), nullptr);
  EXPECT_FALSE(element->ClearTexture());
}

TEST_F(ElementTest, RandomFingerprintDrawsANewCode) {
  auto element = OnPage(ekEllipse);
  // The drawn code's low 16 bits are below 20, and a second draw must differ from the first.
  ASSERT_TRUE(element->RandomFingerprint(true));
  const int first = element->GetInteger(34);
  EXPECT_LT(first & 0xFFFF, 20);
  ASSERT_TRUE(element->RandomFingerprint(true));
  EXPECT_NE(element->GetInteger(34), first);
}

TEST_F(ElementTest, AssignSharesThePictureHandles) {
  auto source = OnPage(ekImage);
  source->SetBitmap(32, Picture(8, 8));
  source->SetBitmap(34, Picture(4, 4));
  // The copy has no seal; Assign gives it the source's kind, geometry and print mode and the very
  // same picture and texture handles.
  TQelSeal32Basic copy(nullptr, ekEllipse);
  copy.Assign(*source);
  EXPECT_EQ(copy.Picture(), source->Picture());
  EXPECT_EQ(copy.Texture(), source->Texture());
  EXPECT_EQ(copy.Kind(), ekImage);
  EXPECT_EQ(copy.Data().geometry, source->Data().geometry);
  EXPECT_TRUE(copy.GetBoolean(78));  // print mode
  // Called before the copy is destroyed, because its picture handles are the ones the source
  // holds.
  copy.ForgetSharedPictures();
}

TEST_F(ElementTest, ReplacingTheSelectedCharacterLaysTheTextOutAgain) {
  auto element = OnPage(ekLineText);
  HDC dc = CreateCompatibleDC(nullptr);
  ElementData& data = element->DataForEngine();
  // The selection is set through the engine directly on the element's data, with sfRebuild cleared
  // first so the last check shows that ReplaceSelChar sets it again.
  data.styleWord &= ~sfRebuild;
  ASSERT_TRUE(SetTextSelIndex(dc, reinterpret_cast<POINT*>(data.points.data()),
                              static_cast<int>(data.points.size()) - 1, 2,
                              static_cast<DWORD>(data.styleWord)));
  DeleteDC(dc);
  ASSERT_EQ(element->SelCharIndex(), 2);
  // Replacing the character at index 2 rewrites the string and journals one entry, 88 with index
  // 3.
  EXPECT_TRUE(element->ReplaceSelChar(L'X'));
  EXPECT_EQ(element->GetString(32), L"SEXL TEXT");
  EXPECT_EQ(journal.entries, (std::vector<JournalEntry>{{88, 3}}));
  EXPECT_NE(element->Data().styleWord & sfRebuild, 0u);
}

TEST_F(ElementTest, RecordsWithPicturesReadBackByteForByte) {
  // makers[i] prepares kinds[i]: a picture on an image, a texture bitmap on a rectangle, a
  // fingerprint code on an ellipse, a text delta on an arc text and four points on a path text.
  const std::function<void(TQelSeal32Basic&)> makers[] = {
      [](auto& e) { e.SetBitmap(32, Picture(6, 3)); },
      [](auto& e) { e.SetBitmap(34, Picture(5, 5)); },
      [](auto& e) { e.SetInteger(34, 0x20005); },
      [](auto& e) { e.SetTextDelta(0, 90, 250); },
      [](auto& e) { e.SetPathPoints(PathOf(4)); },
  };
  const int kinds[] = {ekImage, ekRectangle, ekEllipse, ekArcText, ekPathText};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kinds[i]);
    auto element = OnPage(kinds[i]);
    makers[i](*element);
    auto first = Record(*element);
    TQelSeal32Basic read(nullptr, ekEllipse, &seal);
    // The stream is rewound before reading, and the read must consume exactly the record.
    first.SetPosition(0);
    ASSERT_TRUE(read.ReadFromStream(first));
    EXPECT_EQ(first.Position(), first.Size());
    // The read element has to be activated, since an inactive element writes an empty record.
    read.SetBoolean(50, true);
    EXPECT_EQ(Record(read).Bytes(), first.Bytes());
    EXPECT_EQ(read.Picture() != nullptr, element->Picture() != nullptr);
  }
}

TEST_F(ElementTest, ARecordThatDoesNotFitLeavesTheElement) {
  auto element = OnPage(ekImage);
  element->SetBitmap(32, Picture(6, 3));
  auto bytes = Record(*element).Bytes();
  // Dropping the last five bytes makes the record end early; the read must fail, leave the stream
  // at 0 and leave the target's record unchanged.
  bytes.resize(bytes.size() - 5);
  framework::TMemoryStream cut(bytes);
  auto target = OnPage(ekStar);
  const auto before = Record(*target).Bytes();
  EXPECT_FALSE(target->ReadFromStream(cut));
  EXPECT_EQ(cut.Position(), 0);
  EXPECT_EQ(Record(*target).Bytes(), before);
}

}  // namespace
}  // namespace tessaroxa::sealmodel
