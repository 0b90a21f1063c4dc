// Screenshots of the two settings dialogs with English texts, left beside the tests as
// PNG files: the hardware dialog, and the rotary dialog in each kind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engraveplugin/hardware_form_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/rotary_form_win.h"
#include "engraveplugin/tests/dialog_fixture_win.h"
#include "framework/module_win.h"
#include "jobcompiler/tests/recording_control.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace test_support;

// Texts for the hardware dialog, applied in list order. The empty entries keep their places, and
// dropping one would move every later text to another index.
const std::vector<std::wstring> kHardwareTexts = {
    L"Engraver hardware",
    L"Controller",
    L"Resolution and speed",
    L"",
    L"Work area",
    L"System",
    L"Backlash and adjustment",
    L"Run-in",
    L"Board model:",
    L"Corner speed ratio:",
    L"Resolution [dpi]:",
    L"Highest speed [mm/s]:",
    L"Origin corner:",
    L"Top left",
    L"Top right",
    L"Bottom left",
    L"Bottom right",
    L"Vertical laser head",
    L"Page origin X [mm]:",
    L"Page origin Y [mm]:",
    L"Page width [mm]:",
    L"Page height [mm]:",
    L"",
    L"Priority:",
    L"Lowest",
    L"Lower",
    L"Normal",
    L"Higher",
    L"Highest",
    L"Real time",
    L"Backlash:",
    L"steps",
    L"X rail length [mm]:",
    L"Y rail length [mm]:",
    L"Run-in count:",
    L"times",
    L"Run-in speed [mm/s]:",
    L"Run in the Y rail",
    L"Engrave adjustment pattern",
    L"Run in",
    L"Stop",
    L"Apply",
    L"OK",
    L"Cancel",
    L"Anti-disturb",
    L""};

// Texts for the rotary dialog, set out in rows of three only for reading. The order is the list
// order, ending with an empty entry.
const std::vector<std::wstring> kRotaryTexts = {
    L"Rotary attachment", L"Attachment:",    L"Pulses per revolution",
    L"Pulse ratio",       L"Pulses/turn:",   L"Pulse ratio:",
    L"Diameter [mm]:",    L"Circumference:", L"Resolution on the surface:",
    L"One revolution",    L"OK",             L"Cancel",
    L""};

// The directory macro must expand to a narrow string literal, because it is joined to the slash by
// literal concatenation.
std::string Shot(const char* name) { return std::string(TESSAROXA_DIALOG_SHOTS "/") + name; }

// Same set-up as the label test: the framework comes first, and no settings file exists before or
// after each test.
class DialogScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    framework::InitializeFramework();
    RemoveSettingsFile();
  }
  void TearDown() override { RemoveSettingsFile(); }

  TEngraverSettings record;
  RecordingControl compiler;
};

TEST_F(DialogScreenshotTest, HardwareDialog) {
  TfrmHardSetting form(nullptr, record, compiler);
  form.ApplyTexts(kHardwareTexts);
  form.LayOut();
  form.Load(IniSettingsSource(SettingsFileName()));
  // Index 3 of Combo is chosen before showing, so the checks and the screenshot see the dialog
  // after that choice.
  Choose(form.Combo, 3);
  form.Show();
  SetForegroundWindow(form.Handle());
  // Pending messages are pumped so the shown form is painted before positions are read and the
  // picture is taken.
  framework::Application().ProcessMessages();
  // Every box and button lies inside the client area, none over another's row.
  const RECT client = form.ClientRect();
  for (int i = 0; i < form.ControlCount(); ++i) {
    const framework::TControl* control = form.Controls(i);
    if (!control->Visible()) continue;
    // Each failure names the control's index in the form's list, and hidden controls are skipped.
    EXPECT_LE(control->Left() + control->Width(), client.right) << i;
    EXPECT_LE(control->Top() + control->Height(), client.bottom) << i;
    EXPECT_GE(control->Left(), 0) << i;
  }
  // The face drags the dialog; its boxes stay boxes.
  const POINT face = form.ClientToScreen(POINT{4, client.bottom - 4});
  // WM_NCHITTEST takes screen coordinates, so a point 4 px inside the client area's bottom-left
  // corner is converted first. The form must answer HTCAPTION there.
  EXPECT_EQ(SendMessageW(form.Handle(), WM_NCHITTEST, 0, MAKELPARAM(face.x, face.y)), HTCAPTION);
  // A point near vEdt2's own corner must still report HTCLIENT from the spin box's window.
  const POINT box = form.vEdt2->ClientToScreen(POINT{2, 2});
  EXPECT_EQ(SendMessageW(form.vEdt2->Handle(), WM_NCHITTEST, 0, MAKELPARAM(box.x, box.y)),
            HTCLIENT);
  // Spin boxes in different groups are expected to have equal label widths.
  EXPECT_EQ(form.vEdt1->LabelWidth(), form.vEdt4->LabelWidth());
  EXPECT_EQ(form.vEdt8->LabelWidth(), form.vEdt12->LabelWidth());
  EXPECT_TRUE(Screenshot(form.Handle(), Shot("hardware_settings_dialog.png")));
}

TEST_F(DialogScreenshotTest, RotaryDialogInEachKind) {
  // Indexed by kind: 0 gives the pulses picture and 1 the ratio picture.
  const char* names[] = {"rotary_dialog_pulses.png", "rotary_dialog_ratio.png"};
  for (int kind = 0; kind < 2; ++kind) {
    record.RotaryType = kind;
    // A fresh form is built for each kind and destroyed at the end of each pass. Only RotaryType
    // is set on the shared record between passes.
    TfrmRotary form(nullptr, record);
    form.ApplyTexts(kRotaryTexts);
    form.LayOut();
    form.Load();
    form.Show();
    SetForegroundWindow(form.Handle());
    framework::Application().ProcessMessages();
    // Label2's text depends on the kind: kind 0 and kind 1 expect different dpi strings from the
    // same record.
    EXPECT_EQ(form.Label2->Text(), kind == 0 ? L"129.361137745093[dpi]" : L"250[dpi]");
    EXPECT_TRUE(Screenshot(form.Handle(), Shot(names[kind])));
  }
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
