// The automation in the main window, in-process: nothing listens without the variable;
// with it, boxes take queued answers or are cancelled and logged, and the state report
// and the picture are written where asked.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/tests/temp_folder_win.h"
#include "designer/automation.h"
#include "designer/tests/command_fixture_win.h"
#include "designer/tray_notify_win.h"
#include "jobcompiler/status_report.h"
#include "jobcompiler/system_params.h"
#include "jobcompiler/tests/recording_control.h"

namespace tessaroxa::designer::test_support {
namespace {

using test_support::TempPath;

namespace fs = std::filesystem;

// No check on the stream: a missing file reads as an empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a fresh temporary folder for the automation. Two jobs are reported waiting, so
// AtnTasksClear finds work and asks its question box.
class AutomationWindowTest : public CommandTest {
 public:
  void SetUp() override {
    CommandTest::SetUp();
    folder = TempPath(L"tessaroxa-automation-test");
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    compiler.queries[jobcompiler::gqJobCount] = 2;  // jobs wait in the queue
    form->SetEngraverControl(&compiler);
  }
  // The variable is cleared before the base teardown, so no later test listens unless it calls
  // Listen.
  void TearDown() override {
    SetEnvironmentVariableW(kAutomationVariable, nullptr);
    CommandTest::TearDown();
    fs::remove_all(folder, ignored);
  }
  // The variable is set first because StartAutomationFromEnvironment reads it at that call.
  void Listen() {
    SetEnvironmentVariableW(kAutomationVariable, folder.c_str());
    form->StartAutomationFromEnvironment();
  }
  // The size is in bytes, two per wchar_t.
  LRESULT Request(AutomationRequest kind, const std::wstring& text) {
    return RawRequest(static_cast<ULONG_PTR>(kind), text.data(),
                      static_cast<DWORD>(text.size() * sizeof(wchar_t)));
  }
  // Here a test can send kinds and byte counts that Request could not form. The window's reply
  // comes back as is: 1 accepted, 0 refused.
  LRESULT RawRequest(ULONG_PTR kind, const void* bytes, DWORD size) {
    COPYDATASTRUCT data{kind, size, const_cast<void*>(bytes)};
    return SendMessageW(form->Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }

  fs::path folder;
  std::error_code ignored;
  jobcompiler::test_support::RecordingControl compiler;
};

// With no variable, a request is answered 0 and no log appears in the folder.
TEST_F(AutomationWindowTest, WithoutTheVariableNothingListens) {
  form->StartAutomationFromEnvironment();
  EXPECT_EQ(Request(AutomationRequest::kAnswerPrompt, L"yes"), 0);
  EXPECT_FALSE(fs::exists(folder / L"automation.log"));
}

// "maybe" is refused and queues nothing, while "yes" queues one answer. The first clear uses it,
// and spClearJobs reaches the compiler. The second clear finds the queue empty, so its box is
// cancelled, the compiler sees no more calls and the log names the box text. Kind 99 is unknown
// and refused.
TEST_F(AutomationWindowTest, BoxesTakeQueuedAnswersOrAreCancelledAndLogged) {
  Listen();
  form->AppIdle();
  EXPECT_EQ(Request(AutomationRequest::kAnswerPrompt, L"maybe"), 0);
  EXPECT_EQ(Request(AutomationRequest::kAnswerPrompt, L"yes"), 1);
  ASSERT_TRUE(Run("AtnTasksClear"));
  EXPECT_EQ(compiler.Codes(), std::vector<std::int32_t>{jobcompiler::spClearJobs});
  ASSERT_TRUE(Run("AtnTasksClear"));
  EXPECT_EQ(compiler.calls.size(), 1u) << "no answer: the box was cancelled";
  const std::string log = Read(folder / L"automation.log");
  EXPECT_NE(log.find("box cancelled: MESSAGE_BOX#23"), std::string::npos) << log;
  EXPECT_EQ(Request(static_cast<AutomationRequest>(99), L""), 0);
}

TEST_F(AutomationWindowTest, TheStateReportAndThePictureAreWrittenWhereAsked) {
  Listen();
  NewChild();
  SendMessageW(form->Handle(), jobcompiler::WM_ENGRAVER_STATUS, jobcompiler::eskStopped, 0);
  form->AppIdle();
  const fs::path state = folder / L"state.txt";
  ASSERT_EQ(Request(AutomationRequest::kStateReport, state.wstring()), 1);
  const std::string text = Read(state);
  for (const char* line : {"documents=1\n", "tray.info=ENGRAVER_STATUS#5\n",
                           "pause.caption=[2]MAIN_FORM#100\n", "pause.image=51\n",
                           "engrave.enabled=AtnEngraveAny,AtnLoadEgv,AtnTasksClear,"
                           "AtnPause,AtnSetting,AutoUnlock,InstallPlugs\n",
                           "active.selected=0\n", "page.toolMode="})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  const fs::path picture = folder / L"window.png";
  ASSERT_EQ(Request(AutomationRequest::kScreenshot, picture.wstring()), 1);
  // A PNG file starts with one byte and then the letters PNG.
  EXPECT_EQ(Read(picture).substr(1, 3), "PNG");
  EXPECT_EQ(Request(AutomationRequest::kStandIn, L"explode 0"), 0);
}

// Requests from any process: a kind is its whole value and the text whole characters;
// what does not fit is refused and queues nothing.
TEST_F(AutomationWindowTest, MalformedRequestsAreRefused) {
  // Each case sends the bytes of "yes" but breaks one rule. Five bytes is not whole characters, a
  // kind with its top bit set is not its low bits alone, and zero bytes carries no text.
  Listen();
  const std::wstring yes = L"yes";
  struct Case {
    const char* what;
    ULONG_PTR kind;
    DWORD size;
  } cases[] = {
      {"an odd byte count", 1, 5},
      {"a kind with bits above its low ones", (ULONG_PTR{1} << (sizeof(ULONG_PTR) * 8 - 1)) | 1, 6},
      {"no text", 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RawRequest(c.kind, yes.data(), c.size), 0) << c.what;
  // A box opens: no answer was queued by the refused requests.
  form->AppIdle();
  // Run succeeds because the command ran; its box found no answer and was cancelled, so no clear
  // reached the compiler.
  ASSERT_TRUE(Run("AtnTasksClear"));
  EXPECT_TRUE(compiler.calls.empty());
}

// A file answer waits for a file dialog: a colour dialog in between is cancelled
// without taking it.
TEST_F(AutomationWindowTest, FileAnswersWaitForAFileDialog) {
  // The file answer is accepted and held. The colour dialog is cancelled (false) without taking
  // it, so the open dialog that follows receives the chosen path.
  Listen();
  const std::wstring chosen = (folder / L"chosen.dyz").wstring();
  ASSERT_EQ(Request(AutomationRequest::kAnswerDialog, chosen), 1);
  framework::TColorDialog colour;
  EXPECT_FALSE(colour.Execute(form->Handle()));
  framework::TOpenDialog open;
  ASSERT_TRUE(open.Execute(form->Handle()));
  EXPECT_EQ(open.fileName, chosen);
}

}  // namespace
}  // namespace tessaroxa::designer::test_support
