// The password dialog in both modes, driven through window messages inside its modal
// loop, over a store in memory: the acceptance table of the dialog's faces and presses.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "common/tests/dialog_labels.h"
#include "controls/unicode_button_win.h"
#include "controls/unicode_edits_win.h"
#include "dialogs/dialog_frames_win.h"
#include "dialogs/password_check.h"
#include "dialogs/password_form_win.h"
#include "dialogs/startup_store_win.h"
#include "dialogs/tests/dialog_harness_win.h"
#include "dialogs/tests/password_fakes.h"
#include "dialogs/tests/screenshot_win.h"
#include "framework/services_win.h"

namespace tessaroxa::dialogs {
namespace {

using controls::TQelUnicodeLabelEdit;
using test_support::FindControlByText;
using test_support::MarkerText;
using test_support::MemoryStore;

// Mode words passed to PasswordCheck; these tests never set the start-up bit.
constexpr std::uint32_t kEntry = 0;
constexpr std::uint32_t kChange = 1;

// The language pack written in SetUp gives each PASSWORD_WND key a marker text, so controls can be
// found and checked by the marker of their key.
std::wstring Marker(int key) { return MarkerText(L"PASSWORD_WND", key); }

// The three password boxes, in the order the dialog makes them.
std::vector<TQelUnicodeLabelEdit*> Boxes(framework::TCustomForm& form) {
  // Keeps only the label edits among the form's controls, in control order; tests index 0 as the
  // current box and 1 and 2 as the new ones.
  std::vector<TQelUnicodeLabelEdit*> boxes;
  for (int i = 0; i < form.ControlCount(); ++i) {
    if (auto* box = dynamic_cast<TQelUnicodeLabelEdit*>(form.Controls(i))) boxes.push_back(box);
  }
  return boxes;
}

// Sets the box text through the window itself rather than the wrapper, as typing would.
void Type(TQelUnicodeLabelEdit* box, const wchar_t* text) {
  SendMessageW(box->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

class PasswordFormTest : public testing::Test {
 protected:
  // A fresh temporary language pack covering keys 1 to 19 is written for each test and deleted in
  // TearDown.
  void SetUp() override {
    InitializeDialogs();
    pack_ = test_support::TempPath(L"password.ini");
    ASSERT_TRUE(test_support::WriteLanguagePack(pack_, {{L"PASSWORD_WND", 1, 19}}));
  }
  void TearDown() override {
    DeleteFileW(pack_.c_str());
    // Restores the prompt service so a capturing lambda from one test cannot outlive it.
    framework::SetPromptService(nullptr);
  }
  void StorePassword(const wchar_t* password) {
    store_.reading = {StoreCondition::kReadable, test_support::Latin1Digester()(password)};
  }

  // Runs the dialog of `mode`; `act` works on it inside its modal loop.
  int Run(std::uint32_t mode, const std::function<void(framework::TCustomForm&)>& act) {
    // The check is built on the fixture's store, so any setup of store_ must come before Run.
    PasswordCheck check(mode, store_, test_support::Latin1Digester());
    std::unique_ptr<framework::TCustomForm> form = NewPasswordForm(check, pack_);
    // The driver runs `act` once the modal loop is going; a form still open afterwards is reported
    // by leftOpen().
    test_support::ModalDriver driver([&](HWND) { act(*form); });
    const int result = form->ShowModal();
    EXPECT_TRUE(driver.acted());
    EXPECT_FALSE(driver.leftOpen());
    return result;
  }
  // Buttons are found by the marker of their key (18 and 19 in these tests) and clicked through
  // their window.
  void Press(framework::TCustomForm& form, int key) {
    auto* button = dynamic_cast<controls::TQelUnicodeButton*>(FindControlByText(&form, Marker(key)));
    ASSERT_NE(button, nullptr) << key;
    test_support::ClickWindow(button->Handle());
  }
  std::wstring Hint(framework::TCustomForm& form) {
    // The hint line shows one of these keys after a refusal; the first marker found is returned,
    // or an empty string if none is shown.
    for (int key : {2, 3, 12, 13, 14}) {
      if (FindControlByText(&form, Marker(key)) != nullptr) return Marker(key);
    }
    return L"";
  }

  std::wstring pack_;
  MemoryStore store_;
};

TEST_F(PasswordFormTest, ChangeWithoutPasswordOffersTheNewBoxesAndStoresAbc) {
  const int result = Run(kChange, [&](framework::TCustomForm& form) {
    EXPECT_EQ(form.Text(), Marker(7));
    const auto boxes = Boxes(form);
    ASSERT_EQ(boxes.size(), 3u);
    // Without a stored password the current box is disabled and shows the marker of key 11 instead
    // of a password.
    EXPECT_FALSE(boxes[0]->Enabled());
    EXPECT_EQ(boxes[0]->Text(), Marker(11));
    EXPECT_TRUE(boxes[1]->Visible());
    EXPECT_TRUE(boxes[2]->Visible());
    // The change face keeps a captioned dialog border, unlike the entry face below.
    EXPECT_NE(GetWindowLongW(form.Handle(), GWL_STYLE) & WS_CAPTION, 0) << "the dialog border";
    Type(boxes[1], L"abc");
    Type(boxes[2], L"abc");
    EXPECT_TRUE(test_support::Screenshot(form.Handle(), test_support::ShotPath("password_change")));
    // Key 18 is the OK button; pressing it inside the loop must close the form with mrOk.
    Press(form, 18);
  });
  EXPECT_EQ(result, framework::mrOk);
  // The same sixteen bytes the digest test expects for "abc": MD5 with no zero byte, stored
  // unchanged.
  const StoredDigest abc = {0x90, 0x01, 0x50, 0x98, 0x3C, 0xD2, 0x4F, 0xB0,
                            0xD6, 0x96, 0x3F, 0x7D, 0x28, 0xE1, 0x7F, 0x72};
  EXPECT_EQ(store_.reading.digest, abc);
}

TEST_F(PasswordFormTest, ConfirmationInTheOtherCaseIsRefusedWithText14) {
  const int result = Run(kChange, [&](framework::TCustomForm& form) {
    const auto boxes = Boxes(form);
    Type(boxes[1], L"Secret");
    Type(boxes[2], L"secret");
    Press(form, 18);
    EXPECT_EQ(Hint(form), Marker(14));
    // A refused OK leaves the modal result at mrNone, so the loop keeps running until Cancel, key
    // 19, is pressed.
    EXPECT_EQ(form.ModalResult(), framework::mrNone);
    Press(form, 19);
  });
  EXPECT_EQ(result, framework::mrCancel);
  EXPECT_EQ(store_.writes, 0);
}

TEST_F(PasswordFormTest, WrongCurrentPasswordGivesText13AndTheRightOneRemovesIt) {
  StorePassword(L"abc");
  const int result = Run(kChange, [&](framework::TCustomForm& form) {
    const auto boxes = Boxes(form);
    EXPECT_TRUE(boxes[0]->Enabled());
    // With a password set, the new boxes stay hidden and only the current password is asked for.
    EXPECT_FALSE(boxes[1]->Visible());
    EXPECT_FALSE(boxes[2]->Visible());
    Type(boxes[0], L"abd");
    Press(form, 18);
    EXPECT_EQ(Hint(form), Marker(13));
    Type(boxes[0], L"abc");
    Press(form, 18);
  });
  EXPECT_EQ(result, framework::mrOk);
  // Removing the password stores the all-zero digest rather than deleting the store.
  EXPECT_EQ(store_.reading.digest, StoredDigest{});
}

TEST_F(PasswordFormTest, EntryModeOwnFrameCancelsAfterThreeFailedTries) {
  StorePassword(L"abc");
  const int result = Run(kEntry, [&](framework::TCustomForm& form) {
    // The entry face has neither a caption nor a sizing frame.
    EXPECT_EQ(GetWindowLongW(form.Handle(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    const auto boxes = Boxes(form);
    EXPECT_TRUE(boxes[0]->Visible());
    EXPECT_FALSE(boxes[1]->Visible());
    EXPECT_TRUE(test_support::Screenshot(form.Handle(), test_support::ShotPath("password_entry")));
    // Three wrong tries, all differing from "abc" only in case or length, close the dialog on the
    // third press.
    for (const wchar_t* wrong : {L"ABC", L"ab", L"abcd"}) {
      Type(boxes[0], wrong);
      Press(form, 18);
    }
    // After the third refusal the hint line shows key 3.
    EXPECT_EQ(Hint(form), Marker(3));
  });
  EXPECT_EQ(result, framework::mrCancel);
}

TEST_F(PasswordFormTest, EntryModeAcceptsTheRightPassword) {
  StorePassword(L"abc");
  EXPECT_EQ(Run(kEntry,
                [&](framework::TCustomForm& form) {
                  Type(Boxes(form)[0], L"abc");
                  Press(form, 18);
                }),
            framework::mrOk);
}

TEST_F(PasswordFormTest, DamagedStoreRefusesEveryEntry) {
  // A damaged reading; every entry, even the empty one, must fail, so the third press cancels.
  store_.reading = {StoreCondition::kDamaged, {}};
  const int result = Run(kEntry, [&](framework::TCustomForm& form) {
    for (const wchar_t* tried : {L"", L"abc", L"x"}) {
      Type(Boxes(form)[0], tried);
      Press(form, 18);
    }
  });
  EXPECT_EQ(result, framework::mrCancel);
}

TEST_F(PasswordFormTest, FailedWriteShowsTheSystemTextAndKeepsTheDialogOpen) {
  store_.failWith = ERROR_ACCESS_DENIED;
  std::vector<std::wstring> prompts;
  // Replaces the message box with a recorder that answers IDOK, so the write error is captured
  // instead of blocking the modal loop.
  framework::SetPromptService([&](HWND, const std::wstring& text, const std::wstring&, UINT) {
    prompts.push_back(text);
    return IDOK;
  });
  const int result = Run(kChange, [&](framework::TCustomForm& form) {
    const auto boxes = Boxes(form);
    Type(boxes[1], L"new");
    Type(boxes[2], L"new");
    Press(form, 18);
    // The failed write keeps the dialog open; Cancel then ends it.
    EXPECT_EQ(form.ModalResult(), framework::mrNone);
    Press(form, 19);
  });
  EXPECT_EQ(result, framework::mrCancel);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], SystemErrorText(ERROR_ACCESS_DENIED));
  // The memory store was never written, so its default reading stays kMissing.
  EXPECT_EQ(store_.reading.condition, StoreCondition::kMissing);
}

// Each face shows every key at its control: the entry face with a password set, the
// change face without one, and the messages a refused OK puts on the hint line.
TEST_F(PasswordFormTest, EveryLabelShowsItsKey) {
  struct Face {
    const char* form;
    std::uint32_t mode;
    const wchar_t* stored;  // nullptr: no password set
    const char* refusal;    // the hint line after a refused OK
  };
  for (const Face& face : {Face{"TfrmPassword.entry", kEntry, L"abc", "HintLbl.wrong"},
                           Face{"TfrmPassword.change", kChange, nullptr, "HintLbl.differ"},
                           Face{"TfrmPassword.set", kChange, L"abc", "HintLbl.wrong"}}) {
    // Each face gets a fresh store, so a password stored for one face does not leak into the next.
    store_ = MemoryStore();
    if (face.stored != nullptr) StorePassword(face.stored);
    PasswordCheck check(face.mode, store_, test_support::Latin1Digester());
    // Builds the controls directly on a frame form without a modal loop, so Button1Click can be
    // called and its hint read straight away.
    TFixedFrameForm form(nullptr);
    TPasswordControls c(form, check, pack_);
    // Texts are captured before any typing, so each holds what the face first shows.
    std::map<std::string_view, std::wstring> texts = {
        {"caption", form.Text()},
        {"Edit1.label", c.Edit1->EditLabel()->Text()},
        {"Edit2.label", c.Edit2->EditLabel()->Text()},
        {"Edit3.label", c.Edit3->EditLabel()->Text()},
        {"Edit1", c.Edit1->Text()},
        {"HintLbl", c.HintLbl->Text()},
        {"Info1", c.Info1->Text()},
        {"Info2", c.Info2->Text()},
        {"Info3", c.Info3->Text()},
        {"Button1", c.Button1->Text()},
        {"Button2", c.Button2->Text()},
    };
    Type(c.Edit1, L"abd");
    Type(c.Edit2, L"one");
    Type(c.Edit3, L"two");
    // With "abd" against "abc", or "one" against "two" with no password, OK is refused, and the
    // hint line then holds the face's refusal message.
    c.Button1Click();
    texts[face.refusal] = c.HintLbl->Text();
    test_support::ShownLabels shown;
    for (const test_support::DialogLabel& row : test_support::DialogLabelsOf(face.form))
      shown[row.control] = [&texts, control = row.control] { return texts.at(control); };
    test_support::ExpectEveryLabelShowsItsKey(face.form, shown);
  }
}

}  // namespace
}  // namespace tessaroxa::dialogs
