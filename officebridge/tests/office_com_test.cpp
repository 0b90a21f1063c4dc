// The placement through the COM glue: the fake office program as an IDispatch handed
// over by the acquisition seam, message boxes answered by the prompt seam.
#include <gtest/gtest.h>

#include <thread>

#include <algorithm>

#include "officebridge/com_apartment_win.h"
#include "officebridge/dispatch_object_win.h"
#include "officebridge/office_services_win.h"
#include "officebridge/office_target.h"
#include "officebridge/tests/expected_calls.h"
#include "officebridge/tests/fake_dispatch_win.h"
#include "officebridge/tests/running_office_win.h"
#include "officebridge/tests/test_files_win.h"

namespace tessaroxa::officebridge {
namespace {

using test_support::AnswerAsFreshOffice;
using test_support::FakeDispatchOffice;
using test_support::FakeOfficeScript;
using test_support::FileExists;
using test_support::MakeTempFile;

// This owner handle is recorded by the prompt seam, so the tests can check that each box names it.
const HWND kOwner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
// This is the program name the tables expect in each caption.
constexpr wchar_t kProgram[] = L"officebridge_com_tests";

// One message-box request as the prompt seam received it; the defaulted == lets whole vectors of
// them be compared.
struct Prompt {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
  bool operator==(const Prompt&) const = default;
};

Prompt Warning(const std::wstring& text) {
  return {kOwner, text, L"Error...", MB_ICONWARNING | MB_OK};
}

// One fake office program with its seams; no office is at hand unless `present`.
struct FakeOffice {
  // The acquire seam records each ProgID and returns a fresh application reference, or null when
  // present is false. The prompt seam returns 0 for the first prompt_failures boxes and IDOK after
  // that, so prompt_failures = 1 fails only the first box.
  FakeOffice() {
    AnswerAsFreshOffice(script);
    seams.acquire = [this](const wchar_t* prog_id) -> IDispatch* {
      acquired.push_back(prog_id);
      return present ? dispatch.NewApplicationReference() : nullptr;
    };
    seams.prompt = [this](HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
      prompts.push_back({owner, text, caption, type});
      return prompts.size() <= prompt_failures ? 0 : IDOK;
    };
  }
  // Checks that every reference the glue took on a fake object was released, and that none was
  // released once too often.
  void ExpectNoReferencesLeft() const {
    EXPECT_EQ(dispatch.OutstandingReferences(), 0);
    EXPECT_EQ(dispatch.over_releases(), 0);
  }

  FakeOfficeScript script;
  // dispatch is declared after script because it keeps a reference to it, and members are
  // initialised in declaration order.
  FakeDispatchOffice dispatch{script};
  OfficeSeams seams;
  bool present = true;
  std::size_t prompt_failures = 0;
  std::vector<std::wstring> acquired;
  std::vector<Prompt> prompts;
};

// A clean placement for each target: the log equals that target's table, its ProgID is acquired
// once, no box appears, the picture file is deleted and no reference remains.
TEST(OfficeComTest, EachTargetReceivesItsCallsThroughCom) {
  for (int target = 0; target < kTargetCount; ++target) {
    SCOPED_TRACE(target);
    FakeOffice office;
    const std::wstring picture = MakeTempFile();
    RunInterfaceForOffice(office.seams, kOwner, picture.c_str(), true, test_support::kPictureXMm,
                          test_support::kPictureYMm, target);
    EXPECT_EQ(office.script.log(), test_support::ExpectedPlacementCalls(target, picture, kProgram));
    EXPECT_EQ(office.acquired, std::vector<std::wstring>{ProgId(*FindTarget(target))});
    EXPECT_TRUE(office.prompts.empty());
    EXPECT_FALSE(FileExists(picture));
    office.ExpectNoReferencesLeft();
  }
}

// A probe run first counts the operations of a clean placement for the target. Each operation is
// then refused in a run of its own; a probe of 12 operations gives runs refusing 1 through 12.
// Every run must show exactly one refusal box, delete the picture and release everything.
TEST(OfficeComTest, RefusalAtAnyCallIsReportedDeletesThePictureAndLeaksNothing) {
  for (int target = 0; target < kTargetCount; ++target) {
    FakeOffice probe;
    const std::wstring probe_picture = MakeTempFile();
    RunInterfaceForOffice(probe.seams, kOwner, probe_picture.c_str(), true, 50, 20, target);
    const OfficeTarget office_target = *FindTarget(target);
    for (int refused = 1; refused <= probe.script.operations(); ++refused) {
      SCOPED_TRACE(testing::Message() << "target " << target << " operation " << refused);
      FakeOffice office;
      office.script.RefuseOperation(refused);
      const std::wstring picture = MakeTempFile();
      RunInterfaceForOffice(office.seams, kOwner, picture.c_str(), true, 50, 20, target);
      EXPECT_EQ(office.prompts, std::vector<Prompt>{Warning(RefusedMessage(office_target))});
      EXPECT_FALSE(FileExists(picture));
      office.ExpectNoReferencesLeft();
    }
  }
}

// Target 2 is PowerPoint. Activate failing in GetIDsOfNames must be reported exactly like a
// refused call.
TEST(OfficeComTest, UnknownMemberIsARefusal) {
  FakeOffice office;
  office.dispatch.MakeUnknown(L"Activate");
  const std::wstring picture = MakeTempFile();
  RunInterfaceForOffice(office.seams, kOwner, picture.c_str(), false, 50, 20, 2);
  EXPECT_EQ(office.prompts,
            std::vector<Prompt>{Warning(L"Microsoft PowerPoint has refused to call!")});
  EXPECT_FALSE(FileExists(picture));
  office.ExpectNoReferencesLeft();
}

// An office that cannot be acquired (acquire returns null) counts as a refusal on target 4, ET.
// The refusal box fails, so the not-installed message is shown next.
TEST(OfficeComTest, MissingOfficeIsARefusalAndAFailedBoxFallsBackToNotInstalled) {
  FakeOffice office;
  office.present = false;
  office.prompt_failures = 1;
  const std::wstring picture = MakeTempFile();
  RunInterfaceForOffice(office.seams, kOwner, picture.c_str(), true, 50, 20, 4);
  EXPECT_EQ(office.prompts, (std::vector<Prompt>{Warning(L"Kingsoft ET has refused to call!"),
                                                 Warning(L"Kingsoft ET may not be installed!")}));
  EXPECT_FALSE(FileExists(picture));
}

// With a count argument of 1, the test expects two placed pictures, both files deleted, and the
// save coming just before Quit.
TEST(OfficeComTest, DocumentOfSeveralPicturesIsSavedAndEveryPictureDeleted) {
  FakeOffice office;
  const std::wstring pictures[] = {MakeTempFile(), MakeTempFile()};
  const wchar_t* names[] = {pictures[0].c_str(), pictures[1].c_str()};
  const TOfficePicturePos positions[] = {{50, 20}, {100, 30}};
  RunSaveAsOfficeDocument(office.seams, kOwner, false, L"C:\\Docs\\seals.doc", 297, 210, 10, 15, 20,
                          25, names, 1, positions);
  const auto& log = office.script.log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], LR"(App.ActiveDocument.SaveAs("C:\Docs\seals.doc"))");
  EXPECT_EQ(log.back(), L"App.Quit()");
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::wstring& line) { return line.ends_with(L".Select()"); }),
            2);
  EXPECT_TRUE(office.prompts.empty());
  EXPECT_FALSE(FileExists(pictures[0]));
  EXPECT_FALSE(FileExists(pictures[1]));
  office.ExpectNoReferencesLeft();
}

// Passing true here acquires WPS.Application. A count of -1 with null lists still saves and quits,
// while a count of 0 with null lists acquires nothing and shows no box.
TEST(OfficeComTest, DocumentWithoutPictureListsPlacesNothing) {
  FakeOffice office;
  RunSaveAsOfficeDocument(office.seams, kOwner, true, L"C:\\Docs\\empty.doc", 210, 297, 0, 0, 0, 0,
                          nullptr, -1, nullptr);
  EXPECT_EQ(office.script.log().back(), L"App.Quit()");
  EXPECT_EQ(office.acquired, std::vector<std::wstring>{L"WPS.Application"});

  FakeOffice unread;
  RunSaveAsOfficeDocument(unread.seams, kOwner, true, L"C:\\Docs\\empty.doc", 210, 297, 0, 0, 0, 0,
                          nullptr, 0, nullptr);
  EXPECT_TRUE(unread.acquired.empty());
  EXPECT_TRUE(unread.prompts.empty());
}

// What CoInitializeEx answers on this thread once the office call is over.
HRESULT ApartmentAfterPlacing(DWORD existing_apartment, bool has_apartment, HRESULT* during) {
  HRESULT after = E_FAIL;
  std::thread worker([&] {
    if (has_apartment) CoInitializeEx(nullptr, existing_apartment);
    FakeOffice office;
    office.seams.acquire = [&](const wchar_t*) -> IDispatch* {
      *during = CoInitializeEx(nullptr, existing_apartment);
      if (SUCCEEDED(*during)) CoUninitialize();
      return office.dispatch.NewApplicationReference();
    };
    const std::wstring picture = MakeTempFile();
    RunInterfaceForOffice(office.seams, kOwner, picture.c_str(), false, 50, 20, 1);
    EXPECT_TRUE(office.prompts.empty());
    // S_OK here means the glue left no apartment of its own behind.
    after = CoInitializeEx(nullptr, existing_apartment);
    if (SUCCEEDED(after)) CoUninitialize();
    if (has_apartment) CoUninitialize();
  });
  worker.join();
  return after;
}

TEST(OfficeComTest, ComIsInitialisedForTheCallAndLeftAsItWas) {
  HRESULT during = E_FAIL;
  // A thread without COM gets a single-threaded apartment for the call only.
  EXPECT_EQ(ApartmentAfterPlacing(COINIT_APARTMENTTHREADED, false, &during), S_OK);
  // S_FALSE during the call means the glue had entered a single-threaded apartment for it.
  EXPECT_EQ(during, S_FALSE);
  // Threads with an apartment keep theirs, of either kind.
  EXPECT_EQ(ApartmentAfterPlacing(COINIT_APARTMENTTHREADED, true, &during), S_FALSE);
  EXPECT_EQ(during, S_FALSE);
  EXPECT_EQ(ApartmentAfterPlacing(COINIT_MULTITHREADED, true, &during), S_FALSE);
  EXPECT_EQ(during, S_FALSE);
}

// RunningOffice makes the fake application findable under a ProgID, and AcquireRunningOrNew must
// return an IDispatch that reaches the script. The test releases its own reference at once, so
// once the block ends every reference taken by RunningOffice and the glue must be gone.
TEST(OfficeComTest, RunningProgramIsFoundThroughItsProgId) {
  ComApartment apartment;
  FakeOfficeScript script;
  FakeDispatchOffice dispatch(script);
  {
    IDispatch* application = dispatch.NewApplicationReference();
    test_support::RunningOffice running(L"Tessaroxa.FakeOffice.Application", application);
    application->Release();
    ASSERT_TRUE(running.registered());
    ASSERT_TRUE(running.running());

    IDispatch* found = AcquireRunningOrNew(L"Tessaroxa.FakeOffice.Application");
    ASSERT_NE(found, nullptr);
    WrapDispatch(found)->Put(L"Visible", true);
    EXPECT_EQ(script.log(), std::vector<std::wstring>{L"App.Visible := True"});
  }
  EXPECT_EQ(dispatch.OutstandingReferences(), 0);
  EXPECT_EQ(dispatch.over_releases(), 0);
}

// Both an unregistered ProgID and a registered one with nothing running must yield null.
TEST(OfficeComTest, ProgramThatIsNeitherRunningNorStartableIsNotFound) {
  ComApartment apartment;
  EXPECT_EQ(AcquireRunningOrNew(L"Tessaroxa.NoSuchOffice.Application"), nullptr);
  test_support::RunningOffice registered_only(L"Tessaroxa.IdleOffice.Application");
  ASSERT_TRUE(registered_only.registered());
  EXPECT_EQ(AcquireRunningOrNew(L"Tessaroxa.IdleOffice.Application"), nullptr);
}

}  // namespace
}  // namespace tessaroxa::officebridge
