// Save As through the platform's own save dialog of the real program, the names typed
// with real keys: a document saved under a long name, then under a shorter one, is
// written under each, with no box.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "designer/automation.h"
#include "designer/tests/automation_client_win.h"
#include "designer/tests/end_to_end_steps_win.h"

namespace tessaroxa::designer {
namespace {

namespace fs = std::filesystem;
using test_support::AutomatedProgram;
using test_support::BoxesOf;
using test_support::BuildFolder;

class SaveAsDialogEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = test_support::PrepareProgramFolder({});
    documents = BuildFolder() / "run" / "saved";
    fs::create_directories(documents);
    program = std::make_unique<AutomatedProgram>(folder, BuildFolder());
    ASSERT_TRUE(program->Start()) << "the program did not report ready within a minute";
    ASSERT_TRUE(program->Run("FileNew"));
  }
  void TearDown() override {
    if (program) program->Exit();
  }

  // File > Save As, answered in the platform's dialog by typing `file`.
  void SaveAsTyped(const fs::path& file) {
    ASSERT_TRUE(program->AnswerDialog(std::wstring(kPlatformDialogAnswer)));
    ASSERT_TRUE(program->Post("FileSaveAs"));
    ASSERT_TRUE(test_support::TypeIntoFileDialog(*program, file.wstring()))
        << "the save dialog did not take the typed name";
    ASSERT_TRUE(program->Settle());
  }

  fs::path folder, documents;
  std::unique_ptr<AutomatedProgram> program;
};

TEST_F(SaveAsDialogEndToEndTest, AShorterNameAfterALongerOneIsWritten) {
  const fs::path first = documents / "settings-redone_.dyz";
  const fs::path second = documents / "s.dyz";
  SaveAsTyped(first);
  EXPECT_TRUE(test_support::WaitFor([&] { return fs::exists(first); }, 10000));
  SaveAsTyped(second);
  EXPECT_TRUE(test_support::WaitFor([&] { return fs::exists(second); }, 10000))
      << "nothing was written under the shorter name";
  EXPECT_TRUE(BoxesOf(*program).empty()) << BoxesOf(*program).front();
  EXPECT_NE(program->StateOf(L"active.caption").find(L"s.dyz"), std::wstring::npos);
}

}  // namespace
}  // namespace tessaroxa::designer
