/*
 * Tests SaveDocumentWithPictures, which sets up a page in Word or WPS, adds each picture at its
 * position, saves the document, quits the program and deletes the pictures. Each case compares the
 * fake script's log with expected calls and checks the services' events. A refused picture is
 * warned about and skipped, and the run goes on. Other refusals, or a warning that cannot be
 * shown, stop the run: the program still quits, and one not-installed warning follows the
 * deletions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <memory>

#include "officebridge/placement.h"
#include "officebridge/tests/fake_office.h"
#include "officebridge/tests/fake_services.h"

namespace tessaroxa::officebridge {
namespace {

using test_support::FakeOfficeScript;
using test_support::FakeServices;
using test_support::RecordingObject;

const std::wstring kFirst = L"C:\\Temp\\a.png";
const std::wstring kSecond = L"C:\\Temp\\b.png";
const std::wstring kDocument = L"C:\\Docs\\seals.doc";
// Width 297, height 210, then left, top, right and bottom margins, all in millimetres. The
// expected log shows them turned into points at 72/25.4 per mm and rounded: 297 mm is about 841.9,
// giving 842, and a 15 mm top margin is about 42.5, giving 43.
const PageLayout kLandscapeA4{297, 210, 10, 15, 20, 25};
// Every picture call in the log starts with this path, so RefusePath on it refuses AddPicture
// calls.
const std::wstring kShape = L"App.ActiveDocument.Shapes.AddPicture";

class SaveDocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    script_.Answer(L"App.Documents.Count", std::int32_t{0});
    // Both pictures exist at the start, so each run is expected to delete each one.
    services_.files = {kFirst, kSecond};
    services_.application = std::make_shared<RecordingObject>(script_, test_support::kRootPath);
  }

  void Save(bool use_wps = false) {
    SaveDocumentWithPictures(services_, use_wps, kDocument, kLandscapeA4,
                             {{kFirst, 50, 20}, {kSecond, 100, 30}});
  }

  // True when this exact line appears anywhere in the script's log.
  bool Logged(const std::wstring& line) const {
    return std::find(script_.log().begin(), script_.log().end(), line) != script_.log().end();
  }

  FakeOfficeScript script_;
  FakeServices services_;
};

// For Word the expected picture positions match the millimetre position in points minus the
// margins read back. For 50 mm, about 141.7 points less 28 gives 114. For 100 mm, about 283.5 less
// 28 gives 255.
TEST_F(SaveDocumentTest, WordBuildsThePageSavesAndQuits) {
  Save();
  const std::vector<std::wstring> expected = {
      L"App.Visible := False",
      L"App.Documents.Count",
      L"App.Documents.Add()",
      L"App.ActiveDocument.PageSetup.Orientation := 1",
      L"App.ActiveDocument.PageSetup.PageWidth := 842",
      L"App.ActiveDocument.PageSetup.PageHeight := 595",
      L"App.ActiveDocument.PageSetup.LeftMargin := 28",
      L"App.ActiveDocument.PageSetup.TopMargin := 43",
      L"App.ActiveDocument.PageSetup.RightMargin := 57",
      L"App.ActiveDocument.PageSetup.BottomMargin := 71",
      L"App.ActiveDocument.PageSetup.LeftMargin",
      L"App.ActiveDocument.PageSetup.TopMargin",
      kShape + L"(\"" + kFirst +
          L"\", LinkToFile:=False, SaveWithDocument:=True, Left:=114, Top:=14)",
      kShape + L".ZOrder(5)",
      kShape + L".PictureFormat.TransparentBackground := True",
      kShape + L".PictureFormat.TransparencyColor := 16777215",
      kShape + L".Select()",
      kShape + L"(\"" + kSecond +
          L"\", LinkToFile:=False, SaveWithDocument:=True, Left:=255, Top:=42)",
      kShape + L".ZOrder(5)",
      kShape + L".PictureFormat.TransparentBackground := True",
      kShape + L".PictureFormat.TransparencyColor := 16777215",
      kShape + L".Select()",
      L"App.ActiveDocument.SaveAs(\"" + kDocument + L"\")",
      L"App.Quit()",
  };
  EXPECT_EQ(script_.log(), expected);
  // A clean run gives no warning, only the acquire and one deletion per picture, in list order.
  EXPECT_EQ(services_.events,
            (std::vector<std::wstring>{L"acquire Word.Application", L"delete " + kFirst,
                                       L"delete " + kSecond}));
}

// A page narrower than it is high gives orientation 0. WPS places the picture at its full page
// position, about 141.7 and 56.7 points rounded to 142 and 57, without reading or subtracting the
// margins.
TEST_F(SaveDocumentTest, WpsPortraitPageReadsNoMargins) {
  SaveDocumentWithPictures(services_, true, kDocument, {210, 297, 10, 10, 10, 10},
                           {{kFirst, 50, 20}});
  EXPECT_EQ(services_.events.front(), L"acquire WPS.Application");
  EXPECT_TRUE(Logged(L"App.ActiveDocument.PageSetup.Orientation := 0"));
  EXPECT_TRUE(Logged(kShape + L"(\"" + kFirst +
                     L"\", LinkToFile:=False, SaveWithDocument:=True, Left:=142, Top:=57)"));
  EXPECT_FALSE(Logged(L"App.ActiveDocument.PageSetup.LeftMargin"));
}

TEST_F(SaveDocumentTest, RefusedPictureIsReportedAndTheNextOneStillPlaced) {
  // Refuses the first AddPicture call; the events show it is kFirst's.
  script_.RefusePath(kShape, 1);
  Save();
  // The refused picture is deleted, warned about and deleted again. The second picture is then
  // still placed and deleted in turn.
  EXPECT_EQ(services_.events,
            (std::vector<std::wstring>{L"acquire Word.Application", L"delete " + kFirst,
                                       L"warn Error... Microsoft Word has refused to call!",
                                       L"delete " + kFirst, L"delete " + kSecond}));
  EXPECT_TRUE(Logged(kShape + L"(\"" + kSecond +
                     L"\", LinkToFile:=False, SaveWithDocument:=True, Left:=255, Top:=42)"));
  EXPECT_TRUE(Logged(L"App.ActiveDocument.SaveAs(\"" + kDocument + L"\")"));
  EXPECT_EQ(script_.log().back(), L"App.Quit()");
}

TEST_F(SaveDocumentTest, OtherFailuresStopQuitAndReportNotInstalled) {
  struct Case {
    const wchar_t* path;
    int occurrence;
  };
  // Each case refuses one step outside the picture calls. The occurrence 2 of TopMargin is the
  // read after it was set.
  const Case cases[] = {
      {L"App.Visible", 0},
      {L"App.Documents.Count", 0},
      {L"App.ActiveDocument.PageSetup.Orientation", 0},
      {L"App.ActiveDocument.PageSetup.BottomMargin", 0},
      {L"App.ActiveDocument.PageSetup.TopMargin", 2},  // the margin read back
      {L"App.ActiveDocument.SaveAs", 0},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE takes narrow text, so the path is copied wide character by wide character into
    // a std::string.
    SCOPED_TRACE(testing::Message() << std::string(c.path, c.path + wcslen(c.path)));
    FakeOfficeScript script;
    script.Answer(L"App.Documents.Count", std::int32_t{0});
    script.RefusePath(c.path, c.occurrence);
    FakeServices services;
    services.files = {kFirst, kSecond};
    services.application = std::make_shared<RecordingObject>(script, test_support::kRootPath);

    SaveDocumentWithPictures(services, false, kDocument, kLandscapeA4,
                             {{kFirst, 50, 20}, {kSecond, 100, 30}});

    EXPECT_EQ(script.log().back(), L"App.Quit()");
    // These failures give no "refused to call" message. Both pictures are deleted first, then a
    // single not-installed warning ends the events.
    EXPECT_EQ(services.events,
              (std::vector<std::wstring>{L"acquire Word.Application", L"delete " + kFirst,
                                         L"delete " + kSecond,
                                         L"warn Error... Microsoft Word may not be installed!"}));
  }
}

TEST_F(SaveDocumentTest, MissingApplicationIsReportedAsNotInstalled) {
  // Unlike PlaceIntoOffice, a missing application here is reported as not installed rather than as
  // a refusal.
  services_.application = nullptr;
  Save(true);
  EXPECT_EQ(services_.events,
            (std::vector<std::wstring>{L"acquire WPS.Application", L"delete " + kFirst,
                                       L"delete " + kSecond,
                                       L"warn Error... Kingsoft WPS may not be installed!"}));
}

TEST_F(SaveDocumentTest, QuitThatFailsAfterSavingIsNotReported) {
  script_.RefusePath(L"App.Quit");
  Save();
  EXPECT_TRUE(Logged(L"App.ActiveDocument.SaveAs(\"" + kDocument + L"\")"));
  // A refused Quit after a successful SaveAs adds nothing to the events.
  EXPECT_EQ(services_.events.size(), 3u);  // acquire and two deletions, no message
}

TEST_F(SaveDocumentTest, RefusalThatCannotBeReportedEndsTheRun) {
  script_.RefusePath(kShape, 1);
  // The warning about the refused picture is answered with false. The run then stops before
  // SaveAs, still quits, and ends with the not-installed warning.
  services_.warn_answers = {false};
  Save();
  EXPECT_FALSE(Logged(L"App.ActiveDocument.SaveAs(\"" + kDocument + L"\")"));
  EXPECT_EQ(script_.log().back(), L"App.Quit()");
  EXPECT_EQ(services_.events.back(), L"warn Error... Microsoft Word may not be installed!");
}

}  // namespace
}  // namespace tessaroxa::officebridge
