// The edit and arrange commands run by id on the active page: each step undone and
// redone gives back the seal records it had, compared through the document writer's
// records; the picture command and the colour command.
#include <windows.h>

#include <commdlg.h>
#include <gtest/gtest.h>

#include <functional>

#include "designer/tests/command_fixture_win.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/seal_element_win.h"

namespace tessaroxa::designer {
namespace {

using sealmodel::TQelSealObj;
using test_support::CommandTest;

using EditCommandTest = CommandTest;

// Three seals; `selected` of them (from the first) selected.
std::vector<TQelSealObj*> ThreeSeals(TfrmChild& child, int selected) {
  std::vector<TQelSealObj*> seals{&CommandTest::AddSeal(child, 20, 20),
                                  &CommandTest::AddSeal(child, 60, 30),
                                  &CommandTest::AddSeal(child, 100, 50, geometry::ekRectangle)};
  // Clearing the selection first means that exactly the first `selected` seals end up selected,
  // whatever AddSeal left selected.
  child.Page()->DeselectAll();
  // `selected` must lie between 0 and 3. A larger count would index past the three seals.
  for (int i = 0; i < selected; ++i) child.Page()->AddToSelection(*seals[static_cast<size_t>(i)]);
  return seals;
}

// Each case opens a fresh child document and clears its journal after preparation. One Undo then
// reverses only the command under test, and one Redo repeats it.
TEST_F(EditCommandTest, EachStepUndoneAndRedoneGivesBackItsRecords) {
  // Each case gives a command id, how many of the three seals are selected, and an optional setup.
  const struct {
    const char* command;
    int selected;
    // Runs before the journal is cleared.
    std::function<void(TfrmChild&, EditCommandTest&)> prepare;
  } cases[] = {
      {"EditCut", 2, nullptr},
      {"EditPaste", 1,
       [](TfrmChild& c, EditCommandTest& t) {
         // Paste needs something copied first. The one selected seal is copied and then
         // deselected. A failed ASSERT here leaves only the lambda, but the failure is still
         // recorded for the test.
         ASSERT_TRUE(t.Run("EditCopy"));
         c.Page()->DeselectAll();
       }},
      {"EditDelete", 2, nullptr},
      {"EditClear", 0, nullptr},
      {"EditGroup", 2, nullptr},
      {"EditUngroup", 2, [](TfrmChild&, EditCommandTest& t) { ASSERT_TRUE(t.Run("EditGroup")); }},
      {"EditTopLayer", 1, nullptr},
      {"EditUpLayer", 1, nullptr},
      {"alPageLeft", 1, nullptr},
      {"alPageBottom", 1, nullptr},
  };
  // The table includes EditClear with no selection, so the check that something changed holds even
  // when nothing is selected.
  for (const auto& c : cases) {
    // SCOPED_TRACE adds the command id to every failure message inside this iteration.
    SCOPED_TRACE(c.command);
    TfrmChild& child = NewChild();
    ThreeSeals(child, c.selected);
    if (c.prepare) c.prepare(child, *this);
    // Without this clear, EditUndo could reach the seals' creation or the setup's copy or group
    // instead of the command itself.
    child.Page()->UndoManager().Clear();
    const auto before = Records(child);
    ASSERT_TRUE(Run(c.command));
    const auto after = Records(child);
    // This guards against a case passing trivially, where undo and redo compare equal only because
    // the command left every record as it was.
    EXPECT_NE(after, before) << "the command changed nothing";
    ASSERT_TRUE(Run("EditUndo"));
    // Undo must give back exactly the records from before the command.
    EXPECT_EQ(Records(child), before);
    ASSERT_TRUE(Run("EditRedo"));
    // Redo must give back exactly the records the command first produced, not merely something
    // different from before.
    EXPECT_EQ(Records(child), after);
    // The document is marked unmodified and closed, and pending messages are processed before the
    // next case opens its own child.
    child.Page()->SetModified(false);
    child.Close();
    framework::Application().ProcessMessages();
  }
}

// Neither copying nor selecting everything may alter a record. Select-all must still select all
// three seals.
TEST_F(EditCommandTest, CopyAndSelectAllLeaveTheRecords) {
  TfrmChild& child = NewChild();
  ThreeSeals(child, 1);
  const auto before = Records(child);
  ASSERT_TRUE(Run("EditCopy"));
  ASSERT_TRUE(Run("EditSelectAll"));
  EXPECT_EQ(child.Page()->SelectedCount(), 3);
  EXPECT_EQ(Records(child), before);
}

// With no child window open, each edit and arrange command is run anyway.
TEST_F(EditCommandTest, WithoutADocumentEditAndArrangeDoNothing) {
  for (const char* command :
       {"EditUndo", "EditCut", "EditPaste", "EditDelete", "EditClear", "EditGroup", "EditTopLayer",
        "EditSelectAll", "al_Center", "alPageBottom"}) {
    SCOPED_TRACE(command);
    // Each command must still report true. The real check is that none of them opens a document.
    EXPECT_TRUE(Run(command));
    EXPECT_EQ(form->MDIChildCount(), 0);
  }
}

TEST_F(EditCommandTest, ThePictureCommandRunsThePicturesDrawingTool) {
  TfrmChild& child = NewChild();
  // The Image_16 tool starts unchecked, so any check afterwards comes from the command.
  ASSERT_FALSE(IsChecked("Image_16"));
  // The tool asks for the picture first; cancelled, it stays unchecked.
  ASSERT_TRUE(Run("EditImageFromFile"));
  EXPECT_FALSE(IsChecked("Image_16"));
  // Exactly one dialog was shown by the cancelled run.
  ASSERT_EQ(dialogs.size(), 1u);
  // From here on the dialog is accepted with a file name. The cast assumes the dialog raised is an
  // open dialog.
  answerDialog = [](framework::TCommonDialog& dialog) {
    static_cast<framework::TOpenDialog&>(dialog).fileName = L"C:\\seal.png";
    return true;
  };
  // With a file chosen, the same command checks the tool and arms the page for inserting that
  // file.
  ASSERT_TRUE(Run("EditImageFromFile"));
  EXPECT_TRUE(IsChecked("Image_16"));
  // The insert code 16 matches the number in the Image_16 action's name.
  EXPECT_EQ(child.Page()->InsertCode(), 16);
  EXPECT_EQ(child.Page()->InsertFile(), L"C:\\seal.png");
  EXPECT_EQ(child.Page()->ToolMode(), 2);
}

TEST_F(EditCommandTest, TheColourCommandColoursTheCurrentElementOrThePalette) {
  TfrmChild& child = NewChild();
  TQelSealObj& seal = AddSeal(child, 20, 20);
  child.Page()->AddToSelection(seal);
  // Pending messages are processed so that the page's current element follows the seal's new
  // current element.
  seal.SetCurrentElement(seal.Elements().front());
  framework::Application().ProcessMessages();
  sealmodel::TQelSeal32Basic* element = child.Page()->CurrentElement();
  ASSERT_EQ(element, seal.Elements().front());
  // A known colour is stored on the element so that the colour the dialog offers can be compared
  // with it.
  element->SetInteger(sealmodel::acColor, 0x0000FF);
  form->ToggleDrawTools();
  DWORD options = 0;
  framework::TColor offered = 0;
  // The handler records the options and the colour the dialog was opened with, then answers with a
  // new colour.
  answerDialog = [&](framework::TCommonDialog& dialog) {
    auto& colour = static_cast<framework::TColorDialog&>(dialog);
    options = colour.options;
    offered = colour.color;
    colour.color = 0x00FF00;
    return true;
  };
  ASSERT_TRUE(Run("EditSetColor"));
  // The dialog opens on the current element's colour.
  EXPECT_EQ(offered, 0x0000FFu);
  // Masking checks only these four flags and ignores any other option bits that are set.
  EXPECT_EQ(options & (CC_FULLOPEN | CC_PREVENTFULLOPEN | CC_SOLIDCOLOR | CC_ANYCOLOR),
            static_cast<DWORD>(CC_FULLOPEN | CC_PREVENTFULLOPEN | CC_SOLIDCOLOR | CC_ANYCOLOR));
  // An accepted colour goes both to the element and to the draw tools' colour box.
  EXPECT_EQ(element->GetInteger(sealmodel::acColor), 0x00FF00);
  EXPECT_EQ(form->DrawToolsForm()->ColorBox()->Color(), 0x00FF00u);
  // Cancelled, the colour stays.
  answerDialog = [](framework::TCommonDialog&) { return false; };
  ASSERT_TRUE(Run("EditSetColor"));
  // A cancelled dialog writes nothing to the element.
  EXPECT_EQ(element->GetInteger(sealmodel::acColor), 0x00FF00);
  // Without a current element the palette's colour is chosen. (A blank document has no
  // current seal either, and there the command is disabled.)
  seal.SetCurrentElement(nullptr);
  framework::Application().ProcessMessages();
  // The current element must really be gone before the palette branch is tested.
  ASSERT_EQ(child.Page()->CurrentElement(), nullptr);
  answerDialog = [](framework::TCommonDialog& dialog) {
    static_cast<framework::TColorDialog&>(dialog).color = 0x123456;
    return true;
  };
  ASSERT_TRUE(Run("EditSetColor"));
  EXPECT_EQ(form->DrawToolsForm()->ColorBox()->Color(), 0x123456u);
  // Only the palette's colour box takes the new colour. The element keeps the colour it was given
  // earlier.
  EXPECT_EQ(element->GetInteger(sealmodel::acColor), 0x00FF00);
}

}  // namespace
}  // namespace tessaroxa::designer
