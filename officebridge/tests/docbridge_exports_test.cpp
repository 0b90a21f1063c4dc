// Docbridge.dll as the designer calls it, with its default ways of finding the office
// program: the fake office registered under the real ProgID and found running.
#include "officebridge/docbridge.h"

#include <gtest/gtest.h>

#include "officebridge/com_apartment_win.h"
#include "officebridge/tests/expected_calls.h"
#include "officebridge/tests/fake_dispatch_win.h"
#include "officebridge/tests/running_office_win.h"
#include "officebridge/tests/test_files_win.h"

namespace tessaroxa::officebridge {
namespace {

using test_support::FileExists;
using test_support::MakeTempFile;

TEST(DocbridgeExportsTest, ExportsAreFoundByTheirUndecoratedNames) {
  HMODULE docbridge = GetModuleHandleW(L"Docbridge.dll");
  ASSERT_NE(docbridge, nullptr);
  EXPECT_NE(GetProcAddress(docbridge, "InterfaceForOffice"), nullptr);
  EXPECT_NE(GetProcAddress(docbridge, "SaveAsOfficeDocument"), nullptr);
}

TEST(DocbridgeExportsTest, MissingPictureOrUnknownTargetDoesNothing) {
  // Either would otherwise end in a message box, which would stop this test.
  InterfaceForOffice(nullptr, L"C:\\no such folder\\seal.png", true, 50, 20, 0);
  InterfaceForOffice(nullptr, nullptr, true, 50, 20, 0);
  const std::wstring picture = MakeTempFile();
  for (TOfficeTarget target : {-1, 6, 1000}) {
    InterfaceForOffice(nullptr, picture.c_str(), true, 50, 20, target);
    EXPECT_TRUE(FileExists(picture)) << target;
  }
  DeleteFileW(picture.c_str());
}

TEST(DocbridgeExportsTest, RunningWordReceivesPicturesAndDocuments) {
  ComApartment apartment;
  test_support::FakeOfficeScript script;
  test_support::AnswerAsFreshOffice(script);
  test_support::FakeDispatchOffice office(script);
  {
    IDispatch* application = office.NewApplicationReference();
    test_support::RunningOffice running(L"Word.Application", application);
    application->Release();
    ASSERT_TRUE(running.running());  // else the bridge would wait on a message box

    const std::wstring picture = MakeTempFile();
    InterfaceForOffice(nullptr, picture.c_str(), true, test_support::kPictureXMm,
                       test_support::kPictureYMm, 0);
    EXPECT_EQ(script.log(),
              test_support::ExpectedPlacementCalls(0, picture, L"docbridge_exports_tests"));
    EXPECT_FALSE(FileExists(picture));

    const std::wstring page_picture = MakeTempFile();
    const wchar_t* files[] = {page_picture.c_str()};
    const TOfficePicturePos positions[] = {{10, 10}};
    SaveAsOfficeDocument(nullptr, false, L"C:\\Docs\\seals.doc", 210, 297, 20, 20, 20, 20, files, 0,
                         positions, 0);
    EXPECT_EQ(script.log().back(), L"App.Quit()");
    EXPECT_FALSE(FileExists(page_picture));
  }
  EXPECT_EQ(office.OutstandingReferences(), 0);
  EXPECT_EQ(office.over_releases(), 0);
}

}  // namespace
}  // namespace tessaroxa::officebridge
