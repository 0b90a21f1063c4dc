/*
 * Tests PlaceIntoOffice against a scripted fake office. Each case builds a FakeOfficeScript that
 * answers as a fresh office, a FakeServices that holds the picture file, and a RecordingObject
 * application over the script. It then compares two things with expected sequences: the script's
 * log of office calls, and the services' events, which record acquiring the ProgID, deleting the
 * picture and each warning.
 */
#include "officebridge/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "officebridge/office_target.h"
#include "officebridge/tests/expected_calls.h"
#include "officebridge/tests/fake_office.h"
#include "officebridge/tests/fake_services.h"

namespace tessaroxa::officebridge {
namespace {

using test_support::AnswerAsFreshOffice;
using test_support::ExpectedPlacementCalls;
using test_support::FakeOfficeScript;
using test_support::FakeServices;
using test_support::kPictureXMm;
using test_support::kPictureYMm;
using test_support::RecordingObject;

const std::wstring kPicture = L"C:\\Temp\\seal.png";

// Builds the expected log for an opaque placement: the full expectation with every line that
// mentions PictureFormat taken out.
std::vector<std::wstring> WithoutTransparency(std::vector<std::wstring> lines) {
  std::erase_if(lines, [](const std::wstring& line) {
    return line.find(L"PictureFormat") != std::wstring::npos;
  });
  return lines;
}

class PlacementTest : public testing::Test {
 protected:
  void SetUp() override {
    AnswerAsFreshOffice(script_);
    services_.files.insert(kPicture);
    services_.application = std::make_shared<RecordingObject>(script_, test_support::kRootPath);
  }

  // Uses the fixture's script and services. The picture stays at the fixed test position, and
  // transparency is on unless the caller says otherwise.
  void Place(int target, bool transparent = true) {
    PlaceIntoOffice(services_, kPicture, transparent, kPictureXMm, kPictureYMm, target);
  }

  FakeOfficeScript script_;
  FakeServices services_;
};

TEST_F(PlacementTest, EachTargetReceivesItsCallsAndThePictureIsDeleted) {
  for (bool transparent : {true, false}) {
    // Targets 0 to 5 are the six known ones; the last test shows that -1, 6, 7 and 100 do nothing.
    for (int target = 0; target < 6; ++target) {
      SCOPED_TRACE(testing::Message() << "target " << target << " transparent " << transparent);
      // Each case gets its own script and services, so logs and events from one target or mode
      // never carry into the next.
      FakeOfficeScript script;
      AnswerAsFreshOffice(script);
      FakeServices services;
      services.files.insert(kPicture);
      services.application = std::make_shared<RecordingObject>(script, test_support::kRootPath);

      PlaceIntoOffice(services, kPicture, transparent, kPictureXMm, kPictureYMm, target);

      auto expected = ExpectedPlacementCalls(target, kPicture, L"Tester");
      if (!transparent) expected = WithoutTransparency(expected);
      EXPECT_EQ(script.log(), expected);
      const std::wstring prog_id = ProgId(*FindTarget(target));
      // A clean run gives exactly two events, acquire then delete. That means no warning, and the
      // picture is deleted once.
      EXPECT_EQ(services.events,
                (std::vector<std::wstring>{L"acquire " + prog_id, L"delete " + kPicture}));
    }
  }
}

TEST_F(PlacementTest, OpenDocumentsAndSlidesAreUsedAsTheyAre) {
  for (const wchar_t* count :
       {L"App.Documents.Count", L"App.WorkBooks.Count", L"App.Presentations.Count",
        L"App.ActivePresentation.Slides.Count"}) {
    // A count of 2 makes every document, workbook, presentation and slide look as if it already
    // exists. No Add() or Slides.Add call may then appear.
    script_.Answer(count, std::int32_t{2});
  }
  for (int target = 0; target < 6; ++target) Place(target);
  EXPECT_TRUE(std::none_of(script_.log().begin(), script_.log().end(), [](const std::wstring& l) {
    return l.find(L"Add()") != std::wstring::npos || l.find(L"Slides.Add") != std::wstring::npos;
  }));
}

TEST_F(PlacementTest, RefusalAtAnyStepIsReportedAfterTheFileIsDeleted) {
  for (int target = 0; target < 6; ++target) {
    // This probe run refuses nothing and only counts how many operations a full placement of this
    // target performs.
    FakeOfficeScript clean;
    AnswerAsFreshOffice(clean);
    FakeServices probe;
    probe.files.insert(kPicture);
    probe.application = std::make_shared<RecordingObject>(clean, test_support::kRootPath);
    PlaceIntoOffice(probe, kPicture, true, kPictureXMm, kPictureYMm, target);
    ASSERT_GT(clean.operations(), 5);

    const OfficeTarget office = *FindTarget(target);
    // Refuses each operation in turn, counting from 1, so every step of the placement is tried as
    // the failing one.
    for (int refused = 1; refused <= clean.operations(); ++refused) {
      SCOPED_TRACE(testing::Message() << "target " << target << " operation " << refused);
      FakeOfficeScript script;
      AnswerAsFreshOffice(script);
      script.RefuseOperation(refused);
      FakeServices services;
      services.files.insert(kPicture);
      services.application = std::make_shared<RecordingObject>(script, test_support::kRootPath);

      PlaceIntoOffice(services, kPicture, true, kPictureXMm, kPictureYMm, target);

      // On a refusal the picture is deleted before the warning and once more after it. The message
      // comes from RefusedMessage for this target.
      EXPECT_EQ(services.events,
                (std::vector<std::wstring>{L"acquire " + ProgId(office), L"delete " + kPicture,
                                           L"warn Error... " + RefusedMessage(office),
                                           L"delete " + kPicture}));
    }
  }
}

TEST_F(PlacementTest, MissingApplicationIsReportedAsRefusal) {
  // With no application, target 2 (PowerPoint.Application) takes the same path as a refused call.
  services_.application = nullptr;
  Place(2);
  EXPECT_EQ(services_.events,
            (std::vector<std::wstring>{L"acquire PowerPoint.Application", L"delete " + kPicture,
                                       L"warn Error... Microsoft PowerPoint has refused to call!",
                                       L"delete " + kPicture}));
}

TEST_F(PlacementTest, RefusalThatCannotBeReportedFallsBackToNotInstalled) {
  services_.application = nullptr;
  // The first warning is answered with false. A second warning, saying the program may not be
  // installed, must then follow before the final deletion.
  services_.warn_answers = {false};
  Place(3);
  EXPECT_EQ(services_.events,
            (std::vector<std::wstring>{L"acquire WPS.Application", L"delete " + kPicture,
                                       L"warn Error... Kingsoft WPS has refused to call!",
                                       L"warn Error... Kingsoft WPS may not be installed!",
                                       L"delete " + kPicture}));
}

TEST_F(PlacementTest, MissingPictureOrUnknownTargetDoesNothing) {
  // The reference run deletes the file, so the second run below starts with no picture and must
  // record no events at all, not even the acquire.
  Place(0);  // reference run: the file goes
  EXPECT_FALSE(services_.files.count(kPicture));
  services_.events.clear();
  Place(0);  // now missing
  EXPECT_TRUE(services_.events.empty());

  // Targets out of range must leave both the events and the picture file untouched.
  for (int target : {-1, 6, 7, 100}) {
    services_.files.insert(kPicture);
    Place(target);
    EXPECT_TRUE(services_.events.empty()) << target;
    EXPECT_TRUE(services_.files.count(kPicture)) << target;
  }
}

}  // namespace
}  // namespace tessaroxa::officebridge
