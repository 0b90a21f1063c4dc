/*
 * Tests the COM wrapper from dispatch_object_win.h against a scripted fake IDispatch office. It
 * checks argument order and names, conversion of answers into values, release of unkept
 * references, and the mapping of every failure to AutomationError. After each test the fixture
 * checks that no reference is left outstanding or released too often.
 */
#include "officebridge/dispatch_object_win.h"

#include <gtest/gtest.h>

#include "officebridge/tests/fake_dispatch_win.h"
#include "officebridge/tests/fake_office.h"

namespace tessaroxa::officebridge {
namespace {

using test_support::FakeDispatchOffice;
using test_support::FakeOfficeScript;

class DispatchObjectTest : public testing::Test {
 protected:
  // The fixture's application reference is dropped first, so a count of zero shows that the test
  // itself kept no reference.
  void TearDown() override {
    app_.reset();
    EXPECT_EQ(office_.OutstandingReferences(), 0);
    EXPECT_EQ(office_.over_releases(), 0);
  }

  FakeOfficeScript script_;
  FakeDispatchOffice office_{script_};
  // Members are built in declaration order: the script, then the office using it, then the
  // application reference that TearDown resets.
  ObjectRef app_ = WrapDispatch(office_.NewApplicationReference());
};

TEST_F(DispatchObjectTest, ArgumentsArriveInOrderWithTheirNames) {
  app_->Call(L"AddPicture", {{L"", std::wstring(L"C:\\a b.png")},
                             {L"", std::int32_t{-1}},
                             {L"Left", 52.5},
                             {L"SaveWithDocument", true}});
  app_->Call(L"Select", {});
  app_->Put(L"Caption", std::wstring(L"Word for Tessaroxa"));
  app_->Put(L"Visible", false);
  // Raw strings keep each backslash as a single character in the expected log lines.
  EXPECT_EQ(script_.log(),
            (std::vector<std::wstring>{
                LR"(App.AddPicture("C:\a b.png", -1, Left:=52.5, SaveWithDocument:=True))",
                L"App.Select()",
                LR"(App.Caption := "Word for Tessaroxa")",
                L"App.Visible := False",
            }));
}

TEST_F(DispatchObjectTest, AnswersBecomeValuesOfTheirKind) {
  script_.Answer(L"App.Count", std::int32_t{3});
  script_.Answer(L"App.LeftMargin", 72.0);  // answered as a single-precision value
  script_.Answer(L"App.Scale", 0.1);
  script_.Answer(L"App.Name", std::wstring(L"Sheet 1"));
  script_.Answer(L"App.Visible", true);
  EXPECT_EQ(AsInt(app_->Get(L"Count")), 3);
  EXPECT_EQ(AsDouble(app_->Get(L"LeftMargin")), 72.0);
  EXPECT_EQ(AsDouble(app_->Get(L"Scale")), 0.1);
  EXPECT_EQ(std::get<std::wstring>(app_->Get(L"Name")), L"Sheet 1");
  EXPECT_EQ(std::get<bool>(app_->Get(L"Visible")), true);

  script_.Answer(L"App.ActiveDocument.Shapes.Count", std::int32_t{7});
  ObjectRef shapes = GetChild(*GetChild(*app_, L"ActiveDocument"), L"Shapes");
  EXPECT_EQ(AsInt(shapes->Get(L"Count")), 7);
  // The intermediate ActiveDocument was released after its statement, leaving only app_ and
  // shapes.
  EXPECT_EQ(office_.OutstandingReferences(), 2);  // the application and the shapes
}

TEST_F(DispatchObjectTest, AnswersNobodyKeepsAreReleased) {
  for (int i = 0; i < 3; ++i) {
    app_->Call(L"Activate", {});       // answers an object, dropped
    GetChild(*app_, L"ActiveWindow");  // held only for the statement
  }
  // Only app_ remains after three rounds, so both the dropped call result and the temporary child
  // were released.
  EXPECT_EQ(office_.OutstandingReferences(), 1);
}

TEST_F(DispatchObjectTest, EveryFailureBecomesAnAutomationError) {
  office_.MakeUnknown(L"Activate");
  EXPECT_THROW(app_->Call(L"Activate", {}), AutomationError);

  script_.RefuseOperation(1);
  EXPECT_THROW(app_->Put(L"Visible", true), AutomationError);

  script_.Answer(L"App.Name", std::wstring(L"not a number"));
  EXPECT_THROW(AsInt(app_->Get(L"Name")), AutomationError);

  // A positional argument after a named one also throws.
  EXPECT_THROW(app_->Call(L"AddPicture", {{L"Left", 1.0}, {L"", 2.0}}), AutomationError);
  // Only the Name read is logged: the unknown method, the refused put and the misordered call
  // leave no entry.
  EXPECT_EQ(script_.log(), std::vector<std::wstring>{L"App.Name"});
}

}  // namespace
}  // namespace tessaroxa::officebridge
