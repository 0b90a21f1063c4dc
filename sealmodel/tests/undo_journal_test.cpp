/*
 * Checks the undo journal against the fakes over plain records. The main test builds a fresh World
 * for each change case, applies the change with recording on, and requires undo and redo to bring
 * Snapshot back exactly to the bytes before and after, over two cycles. The other tests pin down
 * the journal's rules: behaviour with recording off, emptying of the redo stream, byte sizes of
 * text and picture records, how list records restore visibility, moves and groups, and emptying
 * both streams after a failure.
 */
#include "sealmodel/undo_journal.h"

#include <gtest/gtest.h>

#include <functional>

#include "sealmodel/tests/undo_fakes.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {
namespace {

using geometry::TPoint;
using test_support::FakeElement;
using test_support::FakePage;
using test_support::FakeSeal;
using test_support::PictureBytes;

// A page of three seals: the first holds one element of every variety the journal
// treats apart, the second one rectangle, the third is a film seal.
struct World {
  FakePage page;
  // These point into page.seals and the seals' elements, which the page owns.
  FakeSeal* a;
  FakeSeal* b;
  FakeSeal* film;
  FakeElement* ellipse;
  FakeElement* star;
  FakeElement* picture;
  FakeElement* text;
  FakeElement* path;
  FakeElement* pathText;

  World() {
    // The unit texts are set before any element is made and cleared by the destructor, so every
    // World starts from the same texts.
    SetUnitText(kSystemGuiSection, kDefaultTextNumber, L"SEAL TEXT");
    SetUnitText(kSystemGuiSection, kDefaultPathTextNumber, L"ON A PATH");
    page.journal.SetRecording(false);  // the set-up is not journaled
    page.files[L"logo.png"] = PictureBytes(1);
    page.files[L"other.png"] = PictureBytes(2);
    page.files[L"grain.bmp"] = PictureBytes(3);
    a = &page.AddSeal();
    // Without this flag, SetTextureFile on seal a returns without a change.
    a->SetBoolean(acSealSharedTexture, true);
    ellipse = &a->Add(geometry::ekEllipse);
    star = &a->Add(geometry::ekStar);
    picture = &a->Add(geometry::ekImage);
    // Found in the file map, so the picture is loaded.
    picture->SetString(acText, L"logo.png");
    text = &a->Add(geometry::ekLineText);
    path = &a->Add(geometry::ekPath);
    pathText = &a->Add(geometry::ekPathText);
    b = &page.AddSeal();
    // Written directly into the data, so it is unjournaled even if recording were on.
    b->data.leftMm = 60;
    b->Add(geometry::ekRectangle);
    film = &page.AddSeal();
    film->data.flags |= kSealFilm;
    page.journal.SetRecording(true);
  }
  ~World() { ClearUnitTexts(); }
};

// setUp runs with recording off. change must alter the snapshot and leave exactly one undo record.
struct ChangeCase {
  std::string name;
  std::function<void(World&)> setUp;  // unjournaled
  std::function<void(World&)> change;
};

// One case per attribute code or change variety the journal handles. The test asserts that each
// change alters the snapshot.
std::vector<ChangeCase> EveryCode() {
  std::vector<ChangeCase> cases;
  const auto none = [](World&) {};
  // Adds 1.25 to each geometry index in turn, so every value really changes.
  for (int index = acPosX; index <= acKindParamLast; ++index)
    cases.push_back({"geometry " + std::to_string(index), none, [index](World& w) {
                       w.ellipse->SetDouble(index, w.ellipse->GetDouble(index) + 1.25);
                     }});
  cases.push_back({"position", none, [](World& w) { w.star->SetPosition(3, -2); }});
  cases.push_back({"size", none, [](World& w) { w.star->SetSize(20, 10); }});
  for (int index = acSealLeft; index <= acSealHeight; ++index)
    cases.push_back({"seal value " + std::to_string(index), none,
                     [index](World& w) { w.a->SetDouble(index, 33.5); }});
  cases.push_back({"seal position", none, [](World& w) { w.a->SetPosition(5, 6); }});
  cases.push_back({"seal size", none, [](World& w) { w.a->SetSize(30, 20); }});

  cases.push_back({"text with character offsets",
                   [](World& w) {
                     // Six deltas for character 2, so the text record must carry offsets.
                     for (int which = 0; which < 6; ++which)
                       geometry::SetTextDelta(w.text->data.points, 100 + which, 2, which,
                                              w.text->data.styleWord);
                   },
                   [](World& w) { w.text->SetString(acText, L"NEW TEXT"); }});
  cases.push_back({"text without character offsets", none,
                   [](World& w) { w.text->SetString(acText, L"NEW"); }});
  cases.push_back({"picture by file", none,
                   [](World& w) { w.picture->SetString(acText, L"other.png"); }});
  cases.push_back({"picture by picture", none,
                   [](World& w) { w.picture->SetPicturePng(acText, PictureBytes(7)); }});
  cases.push_back({"picture without a file to a file",
                   [](World& w) { w.picture->SetPicturePng(acText, PictureBytes(5)); },
                   [](World& w) { w.picture->SetString(acText, L"other.png"); }});
  cases.push_back({"font", none, [](World& w) { w.text->SetString(acFontName, L"Other Face"); }});
  cases.push_back({"texture by file", none,
                   [](World& w) { w.star->SetString(acTexture, L"grain.bmp"); }});
  cases.push_back({"texture by code", none, [](World& w) { w.star->SetInteger(acTexture, 0x30007); }});
  cases.push_back({"texture by picture", none,
                   [](World& w) { w.star->SetPicturePng(acTexture, PictureBytes(9)); }});
  cases.push_back({"texture from a picture to a code",
                   [](World& w) { w.star->SetPicturePng(acTexture, PictureBytes(9)); },
                   [](World& w) { w.star->SetInteger(acTexture, 12); }});
  cases.push_back({"texture from a file to a picture",
                   [](World& w) { w.star->SetString(acTexture, L"grain.bmp"); },
                   [](World& w) { w.star->SetPicturePng(acTexture, PictureBytes(4)); }});
  cases.push_back({"path point", none, [](World& w) { w.path->SetPathPoint(1, {-700, 900}); }});
  cases.push_back({"guide path point", none,
                   [](World& w) { w.pathText->SetPathPoint(2, {1234, -5678}); }});
  cases.push_back({"inserted path point", none,
                   [](World& w) { w.path->InsertPathPoint(2, {777, 888}); }});
  cases.push_back({"deleted path point", none, [](World& w) { w.path->DeletePathPoint(1); }});
  cases.push_back({"character move", none, [](World& w) { w.text->SetCharOffset(1, {100, -200}); }});
  cases.push_back({"replaced character", none, [](World& w) { w.text->ReplaceChar(1, L'Q'); }});
  for (int code = acCharOffset; code <= acCharOffsetLast; ++code)
    cases.push_back({"character offset " + std::to_string(code), none,
                     [code](World& w) { w.text->SetTextDelta(3, code, 55 + code); }});
  cases.push_back({"word list", none, [](World& w) { w.star->SetWordList({4, 2, 6}); }});
  for (int code = acStyleWord; code <= acTextureScale; ++code)
    cases.push_back({"integer " + std::to_string(code), none,
                     [code](World& w) { w.star->SetInteger(code, 0x40 + code); }});
  cases.push_back({"deactivated", none, [](World& w) { w.star->SetBoolean(acActive, false); }});
  // Each listed style bit is flipped: code 53 on the picture, 65 on the text, the rest on the
  // ellipse.
  for (int code : {52, 53, 56, 60, 65, 74})
    cases.push_back({"style bit " + std::to_string(code), none, [code](World& w) {
                       FakeElement* e = code == 53 ? w.picture : code == 65 ? w.text : w.ellipse;
                       e->SetBoolean(code, !e->GetBoolean(code));
                     }});
  for (int code = acStyleField; code <= acStyleFieldLast; ++code)
    cases.push_back({"style field " + std::to_string(code), none, [code](World& w) {
                       w.text->SetDWord(code, w.text->GetDWord(code) ^ 1);
                     }});
  cases.push_back({"element order", none, [](World& w) { w.a->MoveElementTo(w.path, 0); }});

  cases.push_back({"seal texture by file", none,
                   [](World& w) { w.a->SetTextureFile(L"grain.bmp"); }});
  cases.push_back({"seal texture by code", none,
                   [](World& w) { w.a->SetInteger(acSealTexture, 0x20003); }});
  cases.push_back({"seal texture by picture", none,
                   [](World& w) { w.a->SetTexturePng(PictureBytes(8)); }});
  cases.push_back({"seal texture scale", none,
                   [](World& w) { w.a->SetInteger(acSealTextureScale, 50); }});
  cases.push_back({"seal colour", none, [](World& w) { w.a->SetInteger(acSealColor, 0x123456); }});
  for (int code : {48, 49, 75, 76})
    cases.push_back({"seal flag " + std::to_string(code), none, [code](World& w) {
                       w.a->SetBoolean(code, !w.a->GetBoolean(code));
                     }});
  cases.push_back({"seal hidden", none, [](World& w) { w.b->SetVisible(false); }});
  // RecordList with acVisibleList hides the listed seals itself, as the deletion test shows.
  cases.push_back({"two seals deleted", none, [](World& w) {
                     const ObjectRef seals[] = {w.a->Ref(), w.b->Ref()};
                     w.page.journal.RecordList(acVisibleList, seals);
                   }});
  cases.push_back({"seal resized by a grip", none,
                   [](World& w) { w.a->ResizeByGrip(2, 3, 50, 40); }});
  cases.push_back({"lone picture resized by a grip",
                   [](World& w) { w.film->Add(geometry::ekImage); },
                   [](World& w) { w.film->ResizeByGrip(2, 3, 20, 30); }});
  cases.push_back({"seals moved together", none, [](World& w) {
                     // The page's ref comes first. Recording is off during the moves, so the list
                     // record is the only one.
                     const ObjectRef list[] = {w.page.Ref(), w.a->Ref(), w.b->Ref()};
                     w.page.journal.RecordList(acMoveList, list);
                     w.page.journal.SetRecording(false);
                     w.a->SetPosition(w.a->data.leftMm + 4, w.a->data.topMm - 3);
                     w.b->SetPosition(w.b->data.leftMm + 4, w.b->data.topMm - 3);
                     w.page.journal.SetRecording(true);
                   }});
  cases.push_back({"seals grouped", none, [](World& w) {
                     // The list is recorded before the ids change, because SetGroupId does not
                     // journal.
                     const ObjectRef list[] = {w.a->Ref(), w.b->Ref()};
                     w.page.journal.RecordList(acGroupList, list);
                     w.a->SetGroupId(9);
                     w.b->SetGroupId(9);
                   }});
  cases.push_back({"seal fitted", none, [](World& w) { w.a->Fit(1, 2, 30, 28, 0.5, -1.5); }});
  cases.push_back({"seal order", none, [](World& w) { w.page.MoveSealTo(w.a->Ref(), 2); }});
  return cases;
}

// Each change is undone to the records before it and redone to the records after it,
// twice over.
TEST(UndoJournalTest, UndoAndRedoAreExactForEveryCode) {
  // setUp runs with recording off even though the World left it on. CanUndoRedo(false) asks about
  // undo and CanUndoRedo(true) about redo.
  for (const ChangeCase& c : EveryCode()) {
    SCOPED_TRACE(c.name);
    World w;
    w.page.journal.SetRecording(false);
    c.setUp(w);
    w.page.journal.SetRecording(true);
    const Bytes before = w.page.Snapshot();
    c.change(w);
    const Bytes after = w.page.Snapshot();
    ASSERT_NE(before, after);
    ASSERT_TRUE(w.page.journal.CanUndoRedo(false));
    ASSERT_FALSE(w.page.journal.CanUndoRedo(true));
    for (int cycle = 0; cycle < 2; ++cycle) {
      EXPECT_FALSE(w.page.journal.Undo());  // it was the only record
      EXPECT_EQ(w.page.Snapshot(), before) << "undo, cycle " << cycle;
      EXPECT_FALSE(w.page.journal.CanUndoRedo(false));
      EXPECT_FALSE(w.page.journal.Redo());
      EXPECT_EQ(w.page.Snapshot(), after) << "redo, cycle " << cycle;
      EXPECT_FALSE(w.page.journal.CanUndoRedo(true));
    }
  }
}

TEST(UndoJournalTest, NothingHappensWhileRecordingIsOff) {
  // The 17 is journaled. With recording off, CanUndoRedo is false and Undo does nothing, yet the
  // record is kept: once recording is on again, Undo restores the original width, not 17 or 18.
  World w;
  const double width = w.star->GetDouble(acWidth);
  w.star->SetDouble(acWidth, 17);
  w.page.journal.SetRecording(false);
  const Bytes changed = w.page.Snapshot();
  EXPECT_FALSE(w.page.journal.CanUndoRedo(false));
  EXPECT_FALSE(w.page.journal.Undo());
  EXPECT_EQ(w.page.Snapshot(), changed);
  w.star->SetDouble(acWidth, 18);  // not journaled either
  w.page.journal.SetRecording(true);
  EXPECT_FALSE(w.page.journal.Undo());
  EXPECT_EQ(w.star->GetDouble(acWidth), width);
}

TEST(UndoJournalTest, ANewChangeEmptiesTheRedoStreamAndEveryChangeIsReported) {
  // Five reports: two changes, one undo, one change and the Clear. Undo returns true because one
  // record remains.
  World w;
  int changes = 0;
  w.page.journal.OnChange = [&changes] { ++changes; };
  w.star->SetDouble(acWidth, 17);
  w.star->SetDouble(acWidth, 18);
  EXPECT_TRUE(w.page.journal.Undo());
  EXPECT_EQ(w.star->GetDouble(acWidth), 17);
  EXPECT_TRUE(w.page.journal.CanUndoRedo(true));
  w.star->SetDouble(acHeight, 5);
  EXPECT_FALSE(w.page.journal.CanUndoRedo(true));
  w.page.journal.Clear();
  EXPECT_FALSE(w.page.journal.CanUndoRedo(false));
  EXPECT_EQ(changes, 5);
}

// The seals' own visibility reports during the undo of a deletion are not journaled.
// The page's selection frame is held around each record's seals and fitted once, after
// the last: seal by seal, hiding thousands of selected seals fitted it thousands of times.
TEST(UndoJournalTest, DeletedSealsComeBackTogetherAndNothingElseIsJournaled) {
  World w;
  const ObjectRef seals[] = {w.a->Ref(), w.b->Ref()};
  // Hiding both seals holds the frame once, which gives one release. Undo and redo each add one,
  // giving 3, and neither leaves a new record.
  w.page.journal.RecordList(acVisibleList, seals);
  EXPECT_EQ(w.page.frameReleases, 1);
  EXPECT_FALSE(w.a->visible);
  EXPECT_FALSE(w.b->visible);
  EXPECT_FALSE(w.page.journal.Undo());
  EXPECT_TRUE(w.a->visible);
  EXPECT_TRUE(w.b->visible);
  EXPECT_EQ(w.page.journal.UndoBytes(), 0u);
  EXPECT_FALSE(w.page.journal.Redo());
  EXPECT_FALSE(w.a->visible);
  EXPECT_FALSE(w.b->visible);
  EXPECT_EQ(w.page.journal.RedoBytes(), 0u);
  EXPECT_EQ(w.page.frameReleases, 3);
  EXPECT_EQ(w.page.frameHolds, 0);
}

TEST(UndoJournalTest, UndoingAFreehandElementsCreationDeactivatesIt) {
  // Added inactive and unjournaled; turning it active is the journaled creation.
  World w;
  w.page.journal.SetRecording(false);
  FakeElement& drawn = w.a->Add(geometry::ekPath);
  drawn.active = false;
  w.page.journal.SetRecording(true);
  drawn.SetBoolean(acActive, true);  // it gets the journal
  w.page.journal.Undo();
  EXPECT_FALSE(drawn.active);
  w.page.journal.Redo();
  EXPECT_TRUE(drawn.active);
}

TEST(UndoJournalTest, AnInsertedPathPointComesBackAtItsIndex) {
  World w;
  // Inserted between the points 5000,1000 and 10000,0; undo must restore four points with 10000,0
  // back at index 2.
  w.path->InsertPathPoint(2, {777, 888});
  w.page.journal.Undo();
  ASSERT_EQ(StoredPathPoints(w.path->data).size(), 4u);
  EXPECT_EQ(w.path->GetPathPoint(2), (TPoint{10000, 0}));
  w.page.journal.Redo();
  ASSERT_EQ(StoredPathPoints(w.path->data).size(), 5u);
  EXPECT_EQ(w.path->GetPathPoint(2), (TPoint{777, 888}));
}

// The record of a text change: code, object, the text, the offset count and points.
TEST(UndoJournalTest, TextWithAllOffsetsZeroStoresNoPoints) {
  World w;
  const std::size_t n = w.text->data.text.size();
  // For n characters this is 17 + 2n bytes; a 9-character text gives 35. With every offset zero
  // the record is four bytes more; after a nonzero delta at character 0 it grows by 3 × n × 8.
  const std::size_t head = 1 + 8 + 4 + 2 * n + 4;
  w.text->SetString(acText, L"NEW");
  EXPECT_EQ(w.page.journal.UndoBytes(), head + 4);
  w.page.journal.Undo();
  // The text is back to its first value. One delta is made nonzero directly, and Clear leaves the
  // next record to be measured alone.
  geometry::SetTextDelta(w.text->data.points, 5, 0, 0, w.text->data.styleWord);
  w.page.journal.Clear();
  w.text->SetString(acText, L"NEW");
  EXPECT_EQ(w.page.journal.UndoBytes(), head + 4 + 3 * n * 8);
}

// A picture whose file exists is reloaded from it; one without a file is carried.
TEST(UndoJournalTest, PicturesTravelOnlyWithoutTheirFile) {
  World w;
  // Byte size of the old name: 8 characters, 16 bytes, so the first record is 1+8+4+16+4+4 = 37.
  const std::size_t name = 2 * std::wstring(L"logo.png").size();
  w.picture->SetString(acText, L"other.png");
  EXPECT_EQ(w.page.journal.UndoBytes(), 1 + 8 + 4 + name + 4 + 4);
  w.page.journal.Clear();
  // With other.png gone, its picture must be carried: 8 picture bytes instead of a name. Undo then
  // gives back that picture with an empty text.
  w.page.files.erase(L"other.png");
  w.picture->SetString(acText, L"logo.png");
  EXPECT_EQ(w.page.journal.UndoBytes(), 1 + 8 + 4 + 4 + 4 + PictureBytes(2).size() + 4);
  w.page.journal.Undo();
  EXPECT_EQ(w.picture->pictures.picturePng, PictureBytes(2));
  EXPECT_EQ(w.picture->data.text, L"");
}

// Lengths and indexes beyond 16 bits survive the round trip.
TEST(UndoJournalTest, LongTextsAndFarIndexesDoNotWrap) {
  World w;
  const std::wstring long_text(40000, L'x');
  // The long text is set unjournaled. Then three records follow, undone in reverse: text,
  // character, delta.
  w.page.journal.SetRecording(false);
  w.text->SetString(acText, long_text);
  w.page.journal.SetRecording(true);
  w.text->SetTextDelta(35000, acCharOffset, 321);
  w.text->ReplaceChar(39999, L'y');
  w.text->SetString(acText, L"short");
  w.page.journal.Undo();
  EXPECT_EQ(w.text->data.text.size(), 40000u);
  w.page.journal.Undo();
  EXPECT_EQ(w.text->data.text.back(), L'x');
  w.page.journal.Undo();
  EXPECT_EQ(w.text->GetTextDelta(35000, acCharOffset), 0);
  w.page.journal.Redo();
  EXPECT_EQ(w.text->GetTextDelta(35000, acCharOffset), 321);
}

// A move changes no seal's look: its smoothed picture stays, as it does for the move itself.
TEST(UndoJournalTest, MovedSealsRepaintTheirOldAndNewPlaceWithRedrawingOff) {
  World w;
  // The page's ref comes first, as in the move case. b is moved unjournaled, so undo puts it back.
  const ObjectRef list[] = {w.page.Ref(), w.b->Ref()};
  w.page.journal.RecordList(acMoveList, list);
  w.page.journal.SetRecording(false);
  w.b->SetPosition(100, 10);
  w.page.journal.SetRecording(true);
  w.page.journal.Undo();
  // The undone move uses RelayoutMoved rather than Relayout, fits the frame once, repaints one
  // area and ends with redrawing on.
  EXPECT_EQ(w.b->movedRelayouts, 1);
  EXPECT_EQ(w.b->relayouts, 0);
  EXPECT_TRUE(w.page.redrawing);
  EXPECT_EQ(w.page.frameFits, 1);
  ASSERT_EQ(w.page.repainted.size(), 1u);
  EXPECT_EQ(w.page.repainted[0], (PixelRect{60, 0, 144, 54}));
}

TEST(UndoJournalTest, RegroupingDeselectsSealsThatGetAGroupBack) {
  World w;
  // a starts in group 4 and b in group 0. The list is recorded before a leaves its group.
  w.a->data.groupId = 4;
  const ObjectRef list[] = {w.a->Ref(), w.b->Ref()};
  w.page.journal.RecordList(acGroupList, list);
  w.a->SetGroupId(0);
  w.a->selected = w.b->selected = true;
  w.page.journal.Undo();
  EXPECT_FALSE(w.a->selected);
  EXPECT_TRUE(w.b->selected);  // group 0 back: stays selected
  EXPECT_EQ(w.page.groupingUpdates, 1);
}

// A failure while applying empties both streams and is reported.
TEST(UndoJournalTest, AFailureWhileApplyingEmptiesBothStreams) {
  World w;
  // Two records, one undone, so both streams hold data before the failing undo.
  w.star->SetDouble(acWidth, 17);
  w.star->SetDouble(acHeight, 18);
  w.page.journal.Undo();
  int changes = 0;
  w.page.journal.OnChange = [&changes] { ++changes; };
  // Every SetDouble on the star now throws, so applying its record fails.
  w.star->broken = true;
  EXPECT_TRUE(w.page.journal.CanUndoRedo(false));
  w.page.journal.Undo();
  EXPECT_EQ(w.page.journal.UndoBytes(), 0u);
  EXPECT_EQ(w.page.journal.RedoBytes(), 0u);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace tessaroxa::sealmodel
