// The example of docs/framework.md, run as a test so that the page stays true.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/tests/temp_folder_win.h"
#include "framework/ini_file_win.h"
#include "framework/ini_values.h"
#include "framework/module_win.h"
#include "framework/std_controls_win.h"

namespace tessaroxa::framework {
namespace {

using tessaroxa::test_support::TempPath;

// --- example begins ---
// A small settings form: a labelled edit, a check box and OK/Cancel buttons. The form
// owns every control, so deleting the form frees them all.
class SpeedForm : public TCustomForm {
 public:
  explicit SpeedForm(TComponent* owner) : TCustomForm(owner) {
    SetText(L"Speed");
    SetBounds(100, 100, 260, 140);

    auto* label = new TLabel(this);  // windowless: painted by the form
    label->SetParent(this);
    label->SetText(L"mm/s");
    label->SetBounds(140, 14, 0, 0);  // AutoSize fits it to the text

    speed = new TEdit(this);
    speed->SetParent(this);
    speed->SetBounds(10, 10, 120, 21);
    speed->OnChange = [this](TControl*) { changed = true; };

    repeat = new TCheckBox(this);
    repeat->SetParent(this);
    repeat->SetText(L"Repeat");
    repeat->SetBounds(10, 40, 120, 17);

    auto* ok = new TButton(this);
    ok->SetParent(this);
    ok->SetText(L"OK");
    ok->SetBounds(10, 70, 75, 25);
    ok->SetDefault(true);  // Enter anywhere on the form presses it
    ok->SetModalResult(mrOk);

    auto* cancel = new TButton(this);
    cancel->SetParent(this);
    cancel->SetText(L"Cancel");
    cancel->SetBounds(95, 70, 75, 25);
    cancel->SetCancel(true);  // so does Esc for this one
    cancel->SetModalResult(mrCancel);
  }

  void Load(const TIniFile& ini) {
    speed->SetText(FormatIniFloat(ini.ReadFloat(L"Job", L"Speed", 20.0)));
    repeat->SetChecked(ini.ReadBool(L"Job", L"Repeat", false));
    changed = false;
  }

  void Save(TIniFile& ini) const {
    ini.WriteFloat(L"Job", L"Speed", ParseIniFloat(speed->Text()).value_or(20.0));
    ini.WriteBool(L"Job", L"Repeat", repeat->Checked());
  }

  TEdit* speed;
  TCheckBox* repeat;
  bool changed = false;
};
// --- example ends ---

TEST(DocsExampleTest, TheSpeedFormLoadsEditsAndSaves) {
  InitializeFramework();
  std::wstring path = TempPath(L"tessaroxa_docs_example.ini");
  DeleteFileW(path.c_str());
  TIniFile ini(path);

  SpeedForm form(nullptr);
  form.Load(ini);
  form.Show();
  ASSERT_NE(form.Handle(), nullptr) << "no display: window tests need one (Xvfb)";
  SetForegroundWindow(form.Handle());
  EXPECT_EQ(form.speed->Text(), L"20");
  EXPECT_FALSE(form.changed);

  form.speed->SetFocus();
  form.speed->SelectAll();
  for (wchar_t c : std::wstring(L"35.5")) SendMessageW(form.speed->Handle(), WM_CHAR, c, 0);
  SendMessageW(form.speed->Handle(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_TRUE(form.repeat->Focused());
  SendMessageW(form.repeat->Handle(), BM_CLICK, 0, 0);
  SendMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);

  ASSERT_EQ(form.ModalResult(), mrOk);
  EXPECT_TRUE(form.changed);
  form.Save(ini);
  EXPECT_EQ(ini.ReadString(L"Job", L"Speed", L""), L"35.5");
  EXPECT_EQ(ini.ReadString(L"Job", L"Repeat", L""), L"1");
  DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace tessaroxa::framework
