// Logging off or shutting down while the designer runs: the system's query runs the
// close questions File > Exit asks (answers queued through the prompt service), and an
// accepted end of the session writes what the normal exit writes.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "designer/engrave_plugin.h"
#include "designer/tests/command_fixture_win.h"

namespace tessaroxa::designer::test_support {
namespace {

class CountingPlugin : public EngravePlugin {
 public:
  int saves = 0;

  void Initialize(bool, bool) override {}
  int WorkDpi() override { return 300; }
  int EngraveDialog(HWND, HBITMAP preview, HBITMAP work, const wchar_t*, const wchar_t*,
                    int) override {
    if (preview) DeleteObject(preview);
    if (work) DeleteObject(work);
    return 0;
  }
  bool SettingDialog(HWND, const wchar_t*) override { return true; }
  void LoadLaserPathFile(HWND, const wchar_t*) override {}
  void SaveParams() override { ++saves; }
  HICON DeviceIcon() override { return nullptr; }
};

class EndSessionTest : public CommandTest {
 public:
  void SetUp() override {
    CommandTest::SetUp();
    form->SetEngravePlugin(&plugin);
  }
  void TearDown() override {
    if (form != nullptr)
      for (int i = 0; i < form->MDIChildCount(); ++i)
        dynamic_cast<TfrmChild*>(form->MDIChildren(i))->Page()->SetModified(false);
    CommandTest::TearDown();
    for (const std::wstring& file : written) {
      SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(file.c_str());
    }
    DeleteFileW(RunOptions().c_str());
  }
  std::wstring FolderName() const override { return L"tessaroxa-end-session-test"; }
  void PrepareFolder() override {
    CreateDirectoryW(folder.c_str(), nullptr);
    DeleteFileW(RunOptions().c_str());
  }
  int AnswerPrompt() override {
    if (answers.empty()) return IDCANCEL;
    const int next = answers.front();
    answers.pop_front();
    return next;
  }

  std::wstring RunOptions() const { return folder + L"RunOptions.ini"; }
  bool Exists(const std::wstring& path) const {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // A modified document with one seal, named after a file of the folder that exists.
  TfrmChild& ModifiedDocument(const wchar_t* name) {
    TfrmChild& child = NewChild();
    AddSeal(child, 10, 10);
    const std::wstring file = folder + name;
    EXPECT_TRUE(child.Page()->SaveToFile(file));
    written.push_back(file);
    child.SetText(file);
    child.Page()->SetModified(true);
    framework::Application().ProcessMessages();
    return child;
  }
  LRESULT Query() { return SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF); }
  void End(bool ending) {
    SendMessageW(form->Handle(), WM_ENDSESSION, ending ? TRUE : FALSE, ENDSESSION_LOGOFF);
  }

  CountingPlugin plugin;
  std::deque<int> answers;
  std::vector<std::wstring> written;
};

TEST_F(EndSessionTest, TheQueryAsksEveryModifiedDocumentAsExitDoes) {
  struct Case {
    const char* name;
    std::vector<int> answers;
    bool lockSecond;  // the second document's file cannot be replaced
    LRESULT result;
    size_t asked;
  };
  const Case cases[] = {
      {"both let go", {IDNO, IDNO}, false, TRUE, 2},
      {"the other one cancelled", {IDNO, IDCANCEL}, false, FALSE, 2},
      {"the active one cancelled: the other is not asked", {IDCANCEL}, false, FALSE, 1},
      // Yes saves the active document, whose write fails: its box says why.
      {"a save that fails", {IDYES}, true, FALSE, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TfrmChild& first = ModifiedDocument(L"first.dyz");
    TfrmChild& second = ModifiedDocument(L"second.dyz");
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (c.lockSecond) {
      SetFileAttributesW(second.Text().c_str(), FILE_ATTRIBUTE_READONLY);
      lock =
          CreateFileW(second.Text().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    answers.assign(c.answers.begin(), c.answers.end());
    prompts.clear();
    EXPECT_EQ(Query(), c.result);
    ASSERT_EQ(prompts.size(), c.asked);
    // Window order: the active document first.
    EXPECT_NE(prompts[0].find(L"second.dyz MESSAGE_BOX#7"), std::wstring::npos) << prompts[0];
    const std::wstring last = c.lockSecond ? L"MESSAGE_BOX#12" : L"first.dyz MESSAGE_BOX#7";
    if (c.asked > 1) {
      EXPECT_NE(prompts.back().find(last), std::wstring::npos) << prompts.back();
    }
    // Asking closes nothing: the session's end does not destroy the windows.
    EXPECT_EQ(form->MDIChildCount(), 2);
    EXPECT_TRUE(second.Page()->Modified());
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    SetFileAttributesW(second.Text().c_str(), FILE_ATTRIBUTE_NORMAL);
    for (TfrmChild* child : {&first, &second}) {
      child->Page()->SetModified(false);
      child->Close();
    }
    framework::Application().ProcessMessages();
    ASSERT_EQ(form->MDIChildCount(), 0);
  }
  // Nothing was written while only asking.
  EXPECT_FALSE(Exists(RunOptions()));
  EXPECT_EQ(plugin.saves, 0);
}

TEST_F(EndSessionTest, AnAcceptedEndOfSessionWritesWhatTheExitWrites) {
  TfrmChild& document = ModifiedDocument(L"kept.dyz");
  const std::wstring file = document.Text();
  answers = {IDNO};
  ASSERT_EQ(Query(), TRUE);
  // Another program refused: the session goes on, nothing is written yet.
  End(false);
  EXPECT_FALSE(Exists(RunOptions()));
  EXPECT_EQ(plugin.saves, 0);

  End(true);
  ASSERT_TRUE(Exists(RunOptions()));
  EXPECT_EQ(plugin.saves, 1);
  // The document the query let go is the newest recent file.
  wchar_t recent[MAX_PATH] = {};
  GetPrivateProfileStringW(L"ReopenFiles", L"1", L"", recent, MAX_PATH, RunOptions().c_str());
  EXPECT_EQ(std::wstring(recent), file);
  wchar_t quality[16] = {};
  GetPrivateProfileStringW(L"GUIInitialize", L"DrawQuality", L"", quality, 16,
                           RunOptions().c_str());
  EXPECT_STRNE(quality, L"");
}

}  // namespace
}  // namespace tessaroxa::designer::test_support
