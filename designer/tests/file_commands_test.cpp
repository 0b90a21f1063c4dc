// The File commands run by their ids in the main window with the marker pack: dialogs
// answered by the dialog service, boxes by the prompt service, files in a fresh folder.
// Opening by route and by magic, saving by caption, the round trips through the
// document and the picture, closing modified documents, and dropped files.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/tests/drop_files_win.h"
#include "common/tests/temp_folder_win.h"
#include "controls/foundations_win.h"
#include "controls/picture_dialogs_win.h"
#include "designer/child_form_win.h"
#include "designer/main_form_win.h"
#include "designer/profile_files_win.h"
#include "designer/tests/damaged_pictures.h"
#include "designer/tests/main_window_env_win.h"
#include "framework/application_win.h"
#include "framework/dialogs_win.h"
#include "framework/module_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/page_tools.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::designer {
namespace {

using test_support::TempPath;

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as raw bytes. A file that does not open gives an empty vector, because the
// iterator range is then empty.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Creates or truncates the file and writes the bytes unchanged. A failure to open goes unreported.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be replaced: read-only, and held open without sharing, since the
// read-only mode alone does not stop a privileged user here.
class LockedFile {
 public:
  // Marks the file read-only, then opens it with share mode 0. While the handle is held, any other
  // open of the file fails with a sharing violation, reads included.
  explicit LockedFile(const std::wstring& path) : path_(path) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    handle_ = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  // Releasing in the destructor unlocks the file even when an assertion leaves the test early,
  // before TearDown removes the folder.
  ~LockedFile() { Release(); }
  // Can be called more than once: the handle is closed once and marked invalid, and only the
  // attribute reset repeats. Tests call it early when they must read the file back.
  void Release() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  }

 private:
  std::wstring path_;
  // Also stays INVALID_HANDLE_VALUE when CreateFileW failed, so Release then skips CloseHandle.
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// What a dialog was asked with.
struct AskedDialog {
  // The kind comes from the dialog; the strings are copied from the dialog's fields as it is
  // shown, before the test's answer is written into fileName.
  framework::TDialogKind kind;
  std::wstring title, filter, initialDir, defaultExt, fileName;
};

// Each test gets a fresh folder and a dialog service that answers from `choices`. Message boxes
// are answered from `answers`, and every dialog shown is logged in `asked`.
class FileCommandsTest : public test_support::MainWindowTest {
 protected:
  void SetUp() override {
    // The folder is named after the process id so separate test processes never share it.
    // remove_all first clears anything left by an earlier run.
    folder = TempPath(L"tessaroxa_files_" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The folder exists before the base window setup runs. A fatal failure there ends SetUp, so
    // the dialog service is never installed.
    ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
    // Every dialog is cast to a TOpenDialog reference, so a dialog of any other type throws
    // std::bad_cast inside the service.
    framework::SetDialogService([this](framework::TCommonDialog& dialog, HWND) {
      auto& file = dynamic_cast<framework::TOpenDialog&>(dialog);
      asked.push_back({dialog.Kind(), file.title, file.filter, file.initialDir, file.defaultExt,
                       file.fileName});
      // Nobody waits while the operator chooses.
      EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault);
      // An empty queue or a nullopt entry acts as Cancel. A nullopt is consumed, while an empty
      // queue stays empty, so every later dialog also cancels. Example: choices = {nullopt, path}
      // cancels the first dialog and answers the second with path.
      if (choices.empty() || !choices.front()) {
        if (!choices.empty()) choices.pop_front();
        return false;
      }
      // The chosen name goes both into fileName and into the files list, so a caller reading
      // either one sees the same single file.
      file.fileName = *choices.front();
      file.files = {file.fileName};
      choices.pop_front();
      return true;
    });
  }
  // `form` can be null here when the base SetUp failed before making the window.
  void TearDown() override {
    // Nothing is left to ask about.
    if (form != nullptr)
      for (int i = 0; i < form->MDIChildCount(); ++i)
        dynamic_cast<TfrmChild*>(form->MDIChildren(i))->Page()->SetModified(false);
    MainWindowTest::TearDown();
    // Owner write is restored on every entry before removal, since a read-only file left by a test
    // would otherwise stop remove_all.
    for (const auto& entry : fs::directory_iterator(folder))
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(folder);
  }
  // The boxes are answered in the order the test queued the answers; Cancel after them.
  int AnswerPrompt() override {
    // Example: answers = {IDYES} answers the first box Yes and every later one Cancel.
    if (answers.empty()) return IDCANCEL;
    const int next = answers.front();
    answers.pop_front();
    return next;
  }

  bool Run(std::string_view command) {
    // The command's id is taken straight from FindCommand's result, so the name must be a
    // registered command. A nonzero SendMessageW result means the command ran.
    const bool ran = SendMessageW(form->Handle(), WM_RUN_COMMAND, FindCommand(command)->id, 0) != 0;
    // Drains whatever the command posted before the cursor check and before the caller's
    // assertions.
    framework::Application().ProcessMessages();
    // The wait cursor never outlives a command.
    EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault) << command;
    return ran;
  }
  // Joins a bare file name onto this test's folder.
  std::wstring Path(const wchar_t* name) const { return (folder / name).wstring(); }
  // A missing active document is recorded as a test failure.
  TfrmChild& Active() {
    TfrmChild* child = form->ActiveDocument();
    EXPECT_NE(child, nullptr);
    return *child;
  }
  // A round seal with its text on an arc, on a new document.
  TfrmChild& SealDocument(const wchar_t* text = L"ROUND SEAL") {
    // The seal gets an ellipse and an arc text, its bounds are set to 20, 20, 40, 40 in
    // millimetres, and the page is marked modified, so closing it would ask.
    TfrmChild* child = form->NewDocument(false);
    framework::Application().ProcessMessages();
    auto* seal = new sealmodel::TQelSealObj(child->Page());
    seal->NewElement(geometry::ekEllipse);
    sealmodel::TQelSeal32Basic* arc = seal->NewElement(geometry::ekArcText);
    arc->SetString(sealmodel::acText, text);
    seal->SetBoundsMm(20, 20, 40, 40);
    child->Page()->AddSeal(*seal);
    child->Page()->SetModified(true);
    framework::Application().ProcessMessages();
    return *child;
  }
  // Redraws the page and all its child windows synchronously and drains the queue before reading
  // the description, so every comparison reads the page in the same settled state. A page with one
  // seal gives one record.
  static std::vector<Bytes> Records(TfrmChild& child) {
    RedrawWindow(child.Page()->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    framework::Application().ProcessMessages();
    return sealmodel::PageRecords(child.Page()->Description());
  }
  // Clearing every modified flag first lets FileCloseAll close every window without a question.
  void CloseAll() {
    for (int i = 0; i < form->MDIChildCount(); ++i)
      dynamic_cast<TfrmChild*>(form->MDIChildren(i))->Page()->SetModified(false);
    Run("FileCloseAll");
  }
  // Returns the box texts collected so far and empties the list, so the next check sees only new
  // boxes.
  std::vector<std::wstring> TakePrompts() { return std::exchange(prompts, {}); }
  // Files dropped on the frame, or on `target`, as the shell hands them over.
  void DropOnFrame(const std::vector<std::wstring>& files) { DropOn(form->Handle(), files); }
  // SendMessageW delivers the drop synchronously; the drain afterwards lets any window the drop
  // opened finish appearing.
  void DropOn(HWND target, const std::vector<std::wstring>& files) {
    SendMessageW(target, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(test_support::DropFilesRecord(files)), 0);
    framework::Application().ProcessMessages();
  }
  // The document windows and their captions, in window order.
  std::vector<std::pair<HWND, std::wstring>> Windows() const {
    // Window handle and caption pairs, in MDIChildren index order. Comparing a before and after
    // list shows that no window was added, removed, reordered or renamed.
    std::vector<std::pair<HWND, std::wstring>> windows;
    for (int i = 0; i < form->MDIChildCount(); ++i)
      windows.emplace_back(form->MDIChildren(i)->Handle(), form->MDIChildren(i)->Text());
    return windows;
  }

  fs::path folder;
  // Consumed front first by AnswerPrompt.
  std::deque<int> answers;
  // One entry per dialog shown: a path chooses it, nullopt cancels.
  std::deque<std::optional<std::wstring>> choices;
  // Grows by one for every dialog shown, cancelled ones included.
  std::vector<AskedDialog> asked;
};

// ---- Round trips ----

TEST_F(FileCommandsTest, ADocumentSavedClosedReopenedAndSavedAgainKeepsItsSealRecords) {
  TfrmChild& made = SealDocument();
  const std::vector<Bytes> records = Records(made);
  // One seal gives exactly one record, and that record is what every later reload is compared
  // with.
  ASSERT_EQ(records.size(), 1u);
  // The name holds a space and a character outside ASCII, so both saving and opening must carry
  // the full wide path.
  const std::wstring file = Path(L"round \u5370.dyz");
  // Never saved: Save asks for a name.
  choices = {file};
  ASSERT_TRUE(Run("FileSave"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, framework::TDialogKind::Save);
  EXPECT_EQ(asked[0].defaultExt, L"dyz");
  // A successful first save turns the caption into the full path chosen and clears the modified
  // flag.
  EXPECT_EQ(made.Text(), file);
  EXPECT_FALSE(made.Page()->Modified());
  CloseAll();
  EXPECT_EQ(form->MDIChildCount(), 0);

  choices = {file};
  // The same path is queued again, because the first answer was consumed by the Save dialog.
  ASSERT_TRUE(Run("FileOpen"));
  TfrmChild& reopened = Active();
  EXPECT_EQ(reopened.Text(), file);
  EXPECT_FALSE(reopened.Page()->Modified());
  // Equal records mean every seal came back byte for byte.
  EXPECT_EQ(Records(reopened), records);
  // Saved again, under its own name, unasked.
  reopened.Page()->SetModified(true);
  asked.clear();
  ASSERT_TRUE(Run("FileSave"));
  EXPECT_TRUE(asked.empty());
  CloseAll();
  // Opening directly, without a dialog, shows that the second save left a file that still reads to
  // the same records.
  ASSERT_NE(form->OpenDocument(file), nullptr);
  EXPECT_EQ(Records(Active()), records);
  // No message box appeared anywhere in the round trip.
  EXPECT_TRUE(TakePrompts().empty());
}

TEST_F(FileCommandsTest, APictureWithItsDocumentReopensAsTheDocumentAndSaveRewritesThePicture) {
  TfrmChild& made = SealDocument();
  const std::vector<Bytes> records = Records(made);
  const std::wstring picture = Path(L"export.png");
  // The first picture save is cancelled, which must write nothing.
  choices = {std::nullopt};
  ASSERT_TRUE(Run("FileSaveAsImage"));
  // Cancelled: nothing written.
  EXPECT_FALSE(fs::exists(picture));
  // The cancelled dialog is still logged, so the next dialog is asked[1].
  ASSERT_EQ(asked.size(), 1u);
  choices = {picture};
  ASSERT_TRUE(Run("FileSaveAsImage"));
  EXPECT_EQ(asked[1].defaultExt, L"png");
  ASSERT_TRUE(fs::exists(picture));
  // Saving as a picture counts as saving the document: the caption becomes the picture's path and
  // the modified flag clears.
  EXPECT_EQ(made.Text(), picture);
  EXPECT_FALSE(made.Page()->Modified());
  const Bytes exported = ReadBytes(picture);
  ASSERT_GT(exported.size(), 16u);
  // Copies the four bytes that start 16 bytes before the end. Example: in a 1000-byte file these
  // are bytes 984 to 987. They must be the same after the rewrite below.
  const Bytes resolutionWord(exported.end() - 16, exported.end() - 12);
  CloseAll();

  choices = {picture};
  ASSERT_TRUE(Run("FileOpenImage"));
  TfrmChild& reopened = Active();
  EXPECT_EQ(reopened.Text(), picture);
  EXPECT_EQ(Records(reopened), records);
  // Save writes the picture again, with the resolution it was made with.
  reopened.Page()->SetModified(true);
  asked.clear();
  ASSERT_TRUE(Run("FileSave"));
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(reopened.Page()->Modified());
  const Bytes rewritten = ReadBytes(picture);
  ASSERT_GT(rewritten.size(), 16u);
  EXPECT_EQ(Bytes(rewritten.end() - 16, rewritten.end() - 12), resolutionWord);
  // The second byte of the PNG signature is 'P', so the rewrite is still a PNG.
  EXPECT_EQ(rewritten[1], 'P');
  CloseAll();
  // The rewritten picture still carries the document, since it reopens to the same records.
  ASSERT_NE(form->OpenDocument(picture), nullptr);
  EXPECT_EQ(Records(Active()), records);
  EXPECT_TRUE(TakePrompts().empty());
}

// ---- Opening ----

TEST_F(FileCommandsTest, OpeningIntoAnUntouchedWindowReusesIt) {
  TfrmChild& made = SealDocument();
  const std::wstring file = Path(L"reuse.dyz");
  // SaveToFile writes the file directly, with no dialog and no box.
  ASSERT_TRUE(made.Page()->SaveToFile(file));
  CloseAll();
  // A new, untouched window: the next open is expected to load into it.
  TfrmChild* blank = form->NewDocument(false);
  choices = {file};
  ASSERT_TRUE(Run("FileOpen"));
  // The count stays at one and the same window becomes the document, captioned with the file's
  // path.
  EXPECT_EQ(form->MDIChildCount(), 1);
  EXPECT_EQ(form->ActiveDocument(), blank);
  EXPECT_EQ(blank->Text(), file);
  // A window with something in it is not reused.
  choices = {file};
  ASSERT_TRUE(Run("FileOpen"));
  EXPECT_EQ(form->MDIChildCount(), 2);
}

TEST_F(FileCommandsTest, APlainPictureOpensAsAPictureDocumentNamedAfterIt) {
  TfrmChild& made = SealDocument();
  const std::wstring withDocument = Path(L"carrier.png");
  ASSERT_TRUE(made.Page()->SaveAsImage(withDocument, 96, false, false));
  CloseAll();
  // The picture alone: everything after its end chunk goes.
  Bytes plain = ReadBytes(withDocument);
  const std::string bytes(plain.begin(), plain.end());
  const size_t end = bytes.find("IEND");
  ASSERT_NE(end, std::string::npos);
  plain.resize(end + 8);
  // An upper-case extension and an inner dot: the expected caption "plain.logo" shows that only
  // the last extension is removed and that it is matched regardless of case.
  const std::wstring picture = Path(L"plain.logo.PNG");
  WriteBytes(picture, plain);
  choices = {picture};
  ASSERT_TRUE(Run("FileOpenImage"));
  TfrmChild& opened = Active();
  EXPECT_EQ(opened.Text(), L"plain.logo");
  // The picture is loaded as a single seal on the page.
  EXPECT_EQ(opened.Page()->SealCount(), 1);
  // The Open Picture dialog's filter does not offer the document pattern.
  EXPECT_EQ(asked.back().filter.find(L"*.dyz"), std::wstring::npos);
  // FileOpen takes a ".png" for a picture by its name.
  choices = {withDocument};
  ASSERT_TRUE(Run("FileOpen"));
  // Opened through FileOpen, the picture that carries a document is still captioned with its bare
  // stem, as a picture document is.
  EXPECT_EQ(Active().Text(), L"carrier");
  EXPECT_TRUE(TakePrompts().empty());
}

TEST_F(FileCommandsTest, AFileOpensAsWhatItHoldsNotAsItsNameSays) {
  TfrmChild& made = SealDocument(L"TEMPLATE");
  const std::vector<Bytes> records = Records(made);
  // A seal file named like a document, and a document named like a seal file.
  const std::wstring sealAsDocument = Path(L"seal.dyz");
  const std::wstring documentAsSeal = Path(L"page.YZL");
  // Writes the first seal alone as a seal file, under a document's extension.
  ASSERT_TRUE(sealmodel::SaveSealToFile(*made.Page()->Seals()[0], sealAsDocument, false));
  // Writes the whole page as a document, under an upper-case seal-file extension.
  ASSERT_TRUE(made.Page()->SaveToFile(documentAsSeal));
  CloseAll();

  choices = {sealAsDocument};
  ASSERT_TRUE(Run("FileOpen"));
  TfrmChild& holding = Active();
  // A caption without ":\" is not a full path, so the seal file went into a new, unsaved document
  // rather than taking the file's name.
  EXPECT_EQ(holding.Text().find(L":\\"), std::wstring::npos) << "a new document, never saved";
  ASSERT_EQ(holding.Page()->SealCount(), 1);
  EXPECT_EQ(Records(holding).size(), 1u);

  choices = {documentAsSeal};
  // Through FileOpenTemplate, the document named like a seal file opens as that document, with its
  // path as caption and its records intact.
  ASSERT_TRUE(Run("FileOpenTemplate"));
  // The template dialog starts in a folder whose path ends in "Templates\".
  EXPECT_TRUE(asked.back().initialDir.ends_with(L"Templates\\")) << asked.back().initialDir;
  TfrmChild& page = Active();
  EXPECT_EQ(page.Text(), documentAsSeal);
  EXPECT_EQ(Records(page), records);

  // A recent entry holding a seal file opens the same way.
  form->AddRecentFile(sealAsDocument);
  // The recent entry is expected to add a window rather than reuse one.
  const int before = form->MDIChildCount();
  // Sent without Run, so there is no drain and no cursor check. Slot 0 is expected to reach the
  // entry just added.
  ASSERT_TRUE(SendMessageW(form->Handle(), WM_RUN_COMMAND, RecentFileCommandId(0), 0));
  EXPECT_EQ(form->MDIChildCount(), before + 1);
  EXPECT_EQ(Active().Page()->SealCount(), 1);
  EXPECT_TRUE(TakePrompts().empty());
}

TEST_F(FileCommandsTest, ARecentEntryWhoseFileIsGoneLeavesTheList) {
  const std::wstring gone = Path(L"gone.dyz");
  // The path is put on the list but the file is never written.
  form->AddRecentFile(gone);
  ASSERT_EQ(form->Recent().Entries().size(), 1u);
  ASSERT_TRUE(SendMessageW(form->Handle(), WM_RUN_COMMAND, RecentFileCommandId(0), 0));
  // Running the entry removes it from the list and opens nothing.
  EXPECT_TRUE(form->Recent().Entries().empty());
  EXPECT_EQ(form->MDIChildCount(), 0);
}

TEST_F(FileCommandsTest, ABadDocumentIsRefusedWithItsReasonAndNoWindow) {
  const std::wstring bad = Path(L"bad.dyz");
  // 300 bytes that do not form a document header.
  WriteBytes(bad, Bytes(300, 0x41));
  choices = {bad};
  ASSERT_TRUE(Run("FileOpen"));
  EXPECT_EQ(form->MDIChildCount(), 0);
  // Exactly one box, and it carries the refusal reason text.
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_NE(prompts[0].find(L"MESSAGE_BOX#1"), std::wstring::npos) << prompts[0];
}

TEST_F(FileCommandsTest, ADocumentWhoseRecordsDoNotReadLeavesNoWindowBehind) {
  TfrmChild& made = SealDocument();
  const std::wstring file = Path(L"short.dyz");
  ASSERT_TRUE(made.Page()->SaveToFile(file));
  CloseAll();
  // The header promises a second seal that is not there.
  Bytes bytes = ReadBytes(file);
  // Offset 8 holds the seal count (kSealCountAt below); setting its low byte to 2 promises a seal
  // record the file does not hold.
  bytes[8] = 2;
  WriteBytes(file, bytes);
  choices = {file};
  ASSERT_TRUE(Run("FileOpen"));
  EXPECT_EQ(form->MDIChildCount(), 0);
  EXPECT_EQ(TakePrompts().size(), 1u);
  // An untouched window that was to take it keeps its own name.
  TfrmChild* blank = form->NewDocument(false);
  const std::wstring name = blank->Text();
  choices = {file};
  ASSERT_TRUE(Run("FileOpen"));
  EXPECT_EQ(form->MDIChildCount(), 1);
  // The blank window is neither renamed nor replaced, and no window is added.
  EXPECT_EQ(blank->Text(), name);
}

// A window made for a file that then fails to load goes again; the documents already
// open keep being drawn.
TEST_F(FileCommandsTest, AFailedOpenLeavesTheOtherDocumentsDrawing) {
  TfrmChild& made = SealDocument();
  const std::wstring shortDocument = Path(L"short.dyz");
  ASSERT_TRUE(made.Page()->SaveToFile(shortDocument));
  Bytes bytes = ReadBytes(shortDocument);
  bytes[8] = 2;  // a second seal that is not there
  WriteBytes(shortDocument, bytes);
  const std::wstring badPicture = Path(L"broken.bmp");
  // 64 bytes that do not form a bitmap, under a .bmp name.
  WriteBytes(badPicture, Bytes(64, 0x42));
  struct Case {
    const char* command;
    std::wstring file;
  } cases[] = {{"FileOpen", shortDocument}, {"FileOpenImage", badPicture}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    choices = {c.file};
    ASSERT_TRUE(Run(c.command));
    // The failed window is gone and `made` is again the only and active document.
    EXPECT_EQ(form->MDIChildCount(), 1);
    EXPECT_EQ(form->ActiveDocument(), &made);
    // The MDI client window must still carry WS_VISIBLE after each failed load.
    EXPECT_NE(GetWindowLongW(form->ClientHandle(), GWL_STYLE) & WS_VISIBLE, 0)
        << "the client's drawing was left off";
    // The refusal box is not checked here; clearing it keeps each case separate.
    prompts.clear();
  }
}

TEST_F(FileCommandsTest, DroppingATextAndADocumentOpensOnlyTheDocument) {
  TfrmChild& made = SealDocument();
  const std::wstring file = Path(L"dropped.dyz");
  ASSERT_TRUE(made.Page()->SaveToFile(file));
  CloseAll();
  const std::wstring text = Path(L"notes.txt");
  WriteBytes(text, Bytes{'x'});
  // A text file, a real document and a path that does not exist: of the three, only the document
  // yields a window.
  DropOnFrame({text, file, Path(L"missing.dyz")});
  EXPECT_EQ(form->MDIChildCount(), 1);
  EXPECT_EQ(Active().Text(), file);
  // A drop handle of 0 is nothing.
  SendMessageW(form->Handle(), WM_DROPFILES, 0, 0);
  EXPECT_EQ(form->MDIChildCount(), 1);
}

// A save keeps the program answering while it runs: what is posted meanwhile is handled
// before the save ends, and whatever of it would close the document or start another
// document step is refused, said once when the save is done; then commands run again.
TEST_F(FileCommandsTest, WhatIsPostedDuringASaveIsHandledAndCannotCloseOrOpen) {
  struct Sayings {
    int count = 0, refused = 0;
    Sayings() {
      // The hook captures `this`, so the destructor removes it before the struct goes away; a
      // later refusal can then never call into a dead object. `refused` keeps the last count
      // passed in.
      framework::Application().OnLongStepRefused = [this](int n) {
        ++count;
        refused = n;
      };
    }
    ~Sayings() { framework::Application().OnLongStepRefused = nullptr; }
  } sayings;
  TfrmChild& other = SealDocument(L"OTHER");
  // Written and closed here so that it exists on disk as a drop target later.
  const std::wstring otherFile = Path(L"other.dyz");
  ASSERT_TRUE(other.Page()->SaveToFile(otherFile));
  CloseAll();
  TfrmChild& made = SealDocument();
  const std::wstring file = Path(L"saved while posted.dyz");
  // A full .dyz caption makes FileSave write without a dialog.
  made.SetText(file);
  const std::vector<Bytes> records = Records(made);
  made.Page()->SetModified(true);

  const HWND frame = form->Handle();
  // A failed ASSERT here ends only the lambda, so the test still goes on to the save.
  const auto post = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ASSERT_NE(PostMessageW(window, message, wParam, lParam), 0);
  };
  // Four messages wait in the queue before the save starts: two commands, a close of `made` and a
  // drop of other.dyz.
  post(frame, WM_RUN_COMMAND, FindCommand("FileCloseAll")->id, 0);
  post(frame, WM_RUN_COMMAND, FindCommand("FileSave")->id, 0);
  post(made.Handle(), WM_CLOSE, 0, 0);
  post(frame, WM_DROPFILES, reinterpret_cast<WPARAM>(test_support::DropFilesRecord({otherFile})),
       0);
  // The save runs synchronously inside SendMessageW, and the queued messages are pumped while it
  // runs.
  const bool saved = SendMessageW(frame, WM_RUN_COMMAND, FindCommand("FileSave")->id, 0) != 0;
  // All of it was handled before the save returned.
  MSG waiting;
  // PM_NOREMOVE only looks; finding none of the three kinds left means each was taken out of the
  // queue during the save.
  EXPECT_FALSE(PeekMessageW(&waiting, frame, WM_RUN_COMMAND, WM_RUN_COMMAND, PM_NOREMOVE));
  EXPECT_FALSE(PeekMessageW(&waiting, frame, WM_DROPFILES, WM_DROPFILES, PM_NOREMOVE));
  EXPECT_FALSE(PeekMessageW(&waiting, made.Handle(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
  // Two commands, the close and the drop: said once, by the framework's gate.
  EXPECT_EQ(sayings.count, 1);
  EXPECT_EQ(sayings.refused, 4);
  // A further drain after the save must not leave the wait cursor set.
  framework::Application().ProcessMessages();
  EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault);
  EXPECT_TRUE(saved);
  // The posted FileCloseAll and WM_CLOSE closed nothing, and the drop opened no window for
  // other.dyz.
  ASSERT_EQ(form->MDIChildCount(), 1);
  EXPECT_EQ(&Active(), &made);
  EXPECT_EQ(made.Text(), file);
  EXPECT_FALSE(made.Page()->Modified());
  EXPECT_TRUE(TakePrompts().empty());
  CloseAll();
  // The save wrote the file completely, even though messages were handled during it.
  ASSERT_NE(form->OpenDocument(file), nullptr);
  EXPECT_EQ(Records(Active()), records);
  // Commands run again.
  Run("FileCloseAll");
  EXPECT_EQ(form->MDIChildCount(), 0);
}

TEST_F(FileCommandsTest, ADoubleClickOnTheBackgroundAsksForAFileToOpen) {
  // The client window is subclassed first.
  form->InstallSubclasses(0);
  // Without CS_DBLCLKS on its class, the client would never receive WM_LBUTTONDBLCLK.
  EXPECT_NE(GetClassLongPtrW(form->ClientHandle(), GCL_STYLE) & CS_DBLCLKS, 0u);
  // A double-click at (50, 50) in client coordinates. `choices` is empty, so the Open dialog
  // cancels and no window opens.
  SendMessageW(form->ClientHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 50));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, framework::TDialogKind::Open);
  EXPECT_EQ(form->MDIChildCount(), 0);
  form->RemoveSubclasses();
}

// ---- Refusals ----

void PutWord(Bytes& bytes, size_t at, std::uint32_t value) {
  // Writes `value` as four little-endian bytes at `at`. Example: 0xFFFFFFF0 becomes F0 FF FF FF.
  // The caller must keep at + 4 within the vector, since operator[] does not check.
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Every route that opens a file as a document refuses a damaged one with exactly one
// box that names the reason, and leaves the document windows as they were.
TEST_F(FileCommandsTest, EveryOpenRouteRefusesADamagedFileWithOneBoxAndNoWindow) {
  TfrmChild& made = SealDocument();
  const std::wstring goodPage = Path(L"good.dyz"), goodSeal = Path(L"good.YZL");
  ASSERT_TRUE(made.Page()->SaveToFile(goodPage));
  ASSERT_TRUE(sealmodel::SaveSealToFile(*made.Page()->Seals()[0], goodSeal, false));
  // This document stays open through every case. Each run compares it, under this caption, in the
  // before and after window lists.
  made.SetText(L"kept open");
  const Bytes page = ReadBytes(goodPage), seal = ReadBytes(goodSeal);
  // Byte offsets used below. The assertion that the seal file is longer than kHeader + 48 keeps
  // every write at kHeader through kHeader + 35 inside it.
  constexpr size_t kHeader = 208, kVersionAt = 144, kSealCountAt = 8;
  ASSERT_GT(seal.size(), kHeader + 48);

  // The word at kHeader in the seal file is set to 0xFFFFFFF0.
  Bytes hugeThumbnail = seal;  // the seal file's picture word
  PutWord(hugeThumbnail, kHeader, 0xFFFFFFF0u);
  // Bytes kHeader + 4 through kHeader + 35, 32 in all, are set to 0xFF.
  Bytes flippedSeal = seal;  // the seal record's first fields: no size a seal can have
  std::fill(flippedSeal.begin() + kHeader + 4, flippedSeal.begin() + kHeader + 36, 0xFF);
  // The same seal-count change as in the tests above.
  Bytes missingSeal = page;  // a second seal that is not there
  missingSeal[kSealCountAt] = 2;
  // A different version word at kVersionAt; the rest of the page is intact.
  Bytes newer = page;
  PutWord(newer, kVersionAt, 0x7DBB01);
  // The intact page with its last four bytes dropped.
  const Bytes cut(page.begin(), page.end() - 4);
  // The eight-byte PNG signature and the start of an IHDR chunk, under a document's name.
  const Bytes plainPng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H'};
  // The intact page, held locked, is expected to be refused with the system's text for a sharing
  // violation.
  const std::wstring sharing = framework::SystemErrorText(ERROR_SHARING_VIOLATION);
  struct Damaged {
    const wchar_t* name;
    // Held by reference: the byte vectors above live until the end of the test, so every entry
    // stays valid.
    const Bytes& bytes;
    std::wstring reason;
    bool locked = false;
  };
  const Damaged files[] = {
      {L"huge words.YZL", hugeThumbnail, L"MESSAGE_BOX#3"},
      {L"flipped.YZL", flippedSeal, L"MESSAGE_BOX#24"},
      {L"missing seal.dyz", missingSeal, L"MESSAGE_BOX#3"},
      {L"newer.dyz", newer, L"MESSAGE_BOX#2"},
      {L"cut.dyz", cut, L"MESSAGE_BOX#3"},
      {L"picture.dyz", plainPng, L"MESSAGE_BOX#1"},
      {L"locked.dyz", page, sharing, true},
  };
  // Five ways into opening a document, each given the same file.
  const std::function<void(const std::wstring&)> routes[] = {
      [this](const std::wstring& file) {
        choices = {file};
        Run("FileOpen");
      },
      [this](const std::wstring& file) {
        // The entry's index is looked up rather than assumed, and the entry is removed afterwards,
        // so each case starts with the list as it was.
        form->AddRecentFile(file);
        const auto& entries = form->Recent().Entries();
        const auto at = std::find(entries.begin(), entries.end(), file);
        ASSERT_NE(at, entries.end());
        SendMessageW(form->Handle(), WM_RUN_COMMAND,
                     RecentFileCommandId(static_cast<int>(at - entries.begin())), 0);
        framework::Application().ProcessMessages();
        form->RemoveRecentFile(file);
      },
      [this](const std::wstring& file) { DropOnFrame({file}); },
      [this](const std::wstring& file) {
        // The command-line path: a pending document, then the steps for form creation, showing and
        // idle, called in that order, and a final drain.
        form->Steps().SetPendingDocument(file);
        form->Steps().FormCreated();
        form->Steps().FormShown();
        form->Steps().Idle();
        framework::Application().ProcessMessages();
      },
      [this](const std::wstring& file) {
        choices = {file};
        Run("FileOpenTemplate");
      },
  };
  const char* const routeNames[] = {"File > Open", "recent entry", "drop", "command line",
                                    "template open"};
  // Every damaged file goes through every route: 7 files by 5 routes gives 35 runs.
  for (const Damaged& damaged : files) {
    const std::wstring file = Path(damaged.name);
    WriteBytes(file, damaged.bytes);
    std::optional<LockedFile> locked;
    // Only the locked case is held. The optional is destroyed at the end of each outer pass, so
    // the lock is gone before the next file.
    if (damaged.locked) locked.emplace(file);
    for (size_t route = 0; route < std::size(routes); ++route) {
      SCOPED_TRACE(std::string(routeNames[route]) + " of " + fs::path(file).filename().string());
      // The window list is taken fresh before each route, so a window left by one route would fail
      // that route alone.
      const auto before = Windows();
      prompts.clear();
      routes[route](file);
      EXPECT_EQ(Windows(), before);
      ASSERT_EQ(prompts.size(), 1u);
      // Every box starts with the MESSAGE_BOX#0 text and two carriage returns, and must also
      // contain this file's reason.
      EXPECT_TRUE(prompts[0].starts_with(L"MESSAGE_BOX#0\r\r")) << prompts[0];
      EXPECT_NE(prompts[0].find(damaged.reason), std::wstring::npos) << prompts[0];
    }
  }
}

// Every route that opens a picture refuses one that does not load with exactly one box
// naming the file and the reason, reads it before taking a window, and leaves the blank
// document it would have reused as it was: the same window, caption, empty page and tool.
TEST_F(FileCommandsTest, EveryPictureRouteRefusesAPictureThatDoesNotLoadAndKeepsTheBlank) {
  // The loop below proves nothing without damaged pictures, hence the assertion.
  const std::vector<test_support::DamagedPicture> files = test_support::DamagedPictures();
  ASSERT_FALSE(files.empty());
  // The untouched window every route would load the picture into; all routes check it afterwards.
  TfrmChild* blank = form->NewDocument(false);
  const std::wstring caption = blank->Text();
  const std::pair<const char*, std::function<void(const std::wstring&)>> routes[] = {
      {"File > Open",
       [this](const std::wstring& file) {
         choices = {file};
         Run("FileOpen");
       }},
      {"File > Open Picture",
       [this](const std::wstring& file) {
         choices = {file};
         Run("FileOpenImage");
       }},
      {"picture tool and a click",
       [this, blank](const std::wstring& file) {
         // The picture tool route: the file is chosen through EditImageFromFile, then
         // InsertAtCursor on the blank's page stands for the click that places it.
         choices = {file};
         Run("EditImageFromFile");
         blank->Page()->InsertAtCursor();
         framework::Application().ProcessMessages();
       }},
      {"dropped on the page",
       [this, blank](const std::wstring& file) { DropOn(blank->Page()->Handle(), {file}); }},
      {"wallpaper",
       [this](const std::wstring& file) {
         // The wallpaper route goes through the same dialog answer.
         choices = {file};
         Run("WallPaper");
       }},
  };
  for (const test_support::DamagedPicture& damaged : files) {
    const std::wstring file = Path(damaged.name.c_str());
    WriteBytes(file, damaged.bytes);
    for (const auto& [route, open] : routes) {
      SCOPED_TRACE(std::string(route) + " of " + fs::path(file).filename().string());
      // The before list is taken per route, as in the test above.
      const auto before = Windows();
      prompts.clear();
      open(file);
      EXPECT_EQ(Windows(), before);
      EXPECT_EQ(form->ActiveDocument(), blank);
      EXPECT_EQ(blank->Text(), caption);
      EXPECT_EQ(blank->Page()->SealCount(), 0);
      EXPECT_FALSE(blank->Page()->Modified());
      // The picture tool route must also leave the page back in select mode.
      EXPECT_EQ(blank->Page()->ToolMode(), sealmodel::tmSelect);
      ASSERT_EQ(prompts.size(), 1u);
      // The box must match in full: the MESSAGE_BOX#0 text, two carriage returns, the full path,
      // two carriage returns, then MESSAGE_BOX# and the picture's reason number. Example: a
      // reasonText of 7 ends the text with "MESSAGE_BOX#7".
      EXPECT_EQ(prompts[0], L"MESSAGE_BOX#0\r\r" + file + L"\r\rMESSAGE_BOX#" +
                                std::to_wstring(damaged.reasonText));
    }
  }
  // The good picture they were cut from opens into the blank document.
  const std::wstring good = Path(L"good.gif");
  // After all the refusals, the blank window still takes a good picture: captioned with its stem,
  // holding one seal, with no box.
  WriteBytes(good, test_support::GoodPicture(L"gif"));
  prompts.clear();
  choices = {good};
  ASSERT_TRUE(Run("FileOpen"));
  EXPECT_EQ(form->ActiveDocument(), blank);
  EXPECT_EQ(blank->Text(), L"good");
  EXPECT_EQ(blank->Page()->SealCount(), 1);
  EXPECT_TRUE(TakePrompts().empty());
}

// ---- Saving ----

TEST_F(FileCommandsTest, ACaptionWithANameThisProgramDoesNotWriteActsAsSaveAs) {
  TfrmChild& made = SealDocument();
  const std::wstring backup = Path(L"page.bak");
  // A caption whose extension this program does not write makes FileSave act as Save As.
  made.SetText(backup);
  const std::wstring file = Path(L"page.dyz");
  choices = {file};
  ASSERT_TRUE(Run("FileSave"));
  ASSERT_EQ(asked.size(), 1u);
  // The dialog opens with the old caption filled in as the file name.
  EXPECT_EQ(asked[0].fileName, backup);
  // Nothing is written under the .bak name; only the chosen .dyz file exists.
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(made.Text(), file);
}

TEST_F(FileCommandsTest, AFailingWriteSaysWhyAndKeepsTheDocumentAndTheOldFile) {
  TfrmChild& made = SealDocument();
  const std::wstring file = Path(L"locked.dyz");
  ASSERT_TRUE(made.Page()->SaveToFile(file));
  const Bytes before = ReadBytes(file);
  // The locked file's bytes were read before locking, so they can be compared once the lock is
  // gone.
  LockedFile locked(file);
  made.SetText(file);
  made.Page()->SetModified(true);
  // Run still returns true: the command ran, even though its write failed.
  ASSERT_TRUE(Run("FileSave"));
  ASSERT_EQ(prompts.size(), 1u);
  // The box names both the file and the write failure.
  EXPECT_NE(prompts[0].find(file), std::wstring::npos) << prompts[0];
  EXPECT_NE(prompts[0].find(L"MESSAGE_BOX#12"), std::wstring::npos) << prompts[0];
  EXPECT_EQ(made.Text(), file);
  // A failed write leaves the document unsaved, so closing it would still ask.
  EXPECT_TRUE(made.Page()->Modified());
  // Save As onto it fails the same way and keeps the old name.
  const std::wstring other = Path(L"other.dyz");
  // A different caption shows that a failed Save As keeps the name the document had, not the one
  // chosen.
  made.SetText(other);
  choices = {file};
  ASSERT_TRUE(Run("FileSaveAs"));
  EXPECT_EQ(made.Text(), other);
  EXPECT_TRUE(made.Page()->Modified());
  // Released first, because while the share-0 handle is held the read below would fail and return
  // nothing.
  locked.Release();
  EXPECT_EQ(ReadBytes(file), before);
}

// A page too large to be made as a picture is refused with that box alone: no second
// box blames the file.
TEST_F(FileCommandsTest, APictureTooLargeToMakeIsRefusedWithItsOwnBoxAlone) {
  TfrmChild& made = SealDocument();
  // Both page values are set to 3000, so that making a picture of the page is refused.
  made.Page()->SetPageValue(4, 3000);  // width
  made.Page()->SetPageValue(5, 3000);  // height
  const std::wstring picture = Path(L"huge.png");
  choices = {picture};
  ASSERT_TRUE(Run("FileSaveAsImage"));
  // Only the size box appears; no second box names the file.
  EXPECT_EQ(TakePrompts(), std::vector<std::wstring>{L"MESSAGE_BOX#6"});
  EXPECT_FALSE(fs::exists(picture));
  // The refusal leaves the document unsaved.
  EXPECT_TRUE(made.Page()->Modified());
  // Saving a document named after such a picture: the same one box.
  made.SetText(picture);
  ASSERT_TRUE(Run("FileSave"));
  EXPECT_EQ(TakePrompts(), std::vector<std::wstring>{L"MESSAGE_BOX#6"});
  EXPECT_TRUE(made.Page()->Modified());
}

// The box of a failed write gives the reason of the call that failed, whatever ran after
// it.
TEST_F(FileCommandsTest, AFailedPictureWriteGivesTheReasonOfTheWrite) {
  TfrmChild& made = SealDocument();
  const std::wstring picture = Path(L"locked.png");
  WriteBytes(picture, Bytes{'o', 'l', 'd'});
  LockedFile locked(picture);
  // What replacing the locked file answers here.
  const std::wstring probe = Path(L"probe.tmp");
  WriteBytes(probe, Bytes{'p'});
  ASSERT_FALSE(MoveFileExW(probe.c_str(), picture.c_str(), MOVEFILE_REPLACE_EXISTING));
  const std::wstring reason = framework::SystemErrorText(GetLastError());
  choices = {picture};
  ASSERT_TRUE(Run("FileSaveAsImage"));
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_NE(prompts[0].find(picture), std::wstring::npos) << prompts[0];
  EXPECT_NE(prompts[0].find(L"MESSAGE_BOX#12"), std::wstring::npos) << prompts[0];
  // The box must end with that same reason, so the reported error is the one from replacing the
  // file.
  EXPECT_TRUE(prompts[0].ends_with(L"\r\r" + reason)) << prompts[0] << " / " << reason;
  // A failed picture save does not rename the document.
  EXPECT_NE(made.Text(), picture);
}

TEST_F(FileCommandsTest, SaveAsTemplateWritesTheCurrentSealAsASealFile) {
  TfrmChild& made = SealDocument();
  // Selecting the seal makes it the current seal, which Save As Template writes.
  made.Page()->AddToSelection(*made.Page()->Seals()[0]);
  framework::Application().ProcessMessages();
  ASSERT_NE(made.Page()->CurrentSeal(), nullptr);
  const std::wstring file = Path(L"round.YZL");
  choices = {file};
  ASSERT_TRUE(Run("FileSaveAsTemplate"));
  EXPECT_EQ(asked.back().defaultExt, L"YZL");
  const Bytes written = ReadBytes(file);
  ASSERT_GE(written.size(), 4u);
  // The written seal file begins with the four characters ".YZL".
  EXPECT_EQ(std::string(written.begin(), written.begin() + 4), ".YZL");
  // The document itself is not renamed.
  EXPECT_NE(made.Text(), file);
}

TEST_F(FileCommandsTest, PageSetupWithoutAPrinterSaysSoAndChangesNothing) {
  TfrmChild& child = SealDocument();
  // The page size is kept and compared by width and height after the command.
  const sealmodel::PageMm before = child.Page()->Page();
  ASSERT_TRUE(Run("FilePageSetup"));
  // Exactly one box, and the page size is unchanged.
  EXPECT_EQ(TakePrompts(), std::vector<std::wstring>{L"MESSAGE_BOX#9"});
  EXPECT_EQ(child.Page()->Page().width, before.width);
  EXPECT_EQ(child.Page()->Page().height, before.height);
}

// ---- Closing modified documents ----

TEST_F(FileCommandsTest, ClosingAModifiedDocumentKeepsItUnlessItWasSavedOrLetGo) {
  // One close of a modified seal document per case.
  struct Case {
    const char* name;
    // The caption is set to the file's path before closing.
    bool saved;     // has a file name
    // The file is held by a LockedFile during the close.
    bool readOnly;  // its file cannot be replaced
    int answer;     // to the close question
    // The name answered to a Save As dialog; nullopt cancels it.
    std::optional<std::wstring> saveAs;
    // Whether the window count drops by one, and whether the file's bytes change.
    bool closes, written;
  };
  const Case cases[] = {
      {"Cancel keeps it", true, false, IDCANCEL, std::nullopt, false, false},
      {"No lets it go unsaved", true, false, IDNO, std::nullopt, true, false},
      {"Yes saves and closes", true, false, IDYES, std::nullopt, true, true},
      {"Yes with Save As cancelled keeps it", false, false, IDYES, std::nullopt, false, false},
      {"Yes with Save As named saves and closes", false, false, IDYES, L"named.dyz", true, true},
      {"Yes whose write fails keeps it", true, true, IDYES, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TfrmChild& child = SealDocument();
    const std::wstring file = c.saveAs ? Path(c.saveAs->c_str()) : Path(L"closing.dyz");
    // Seeding "old" makes any write show as changed content.
    WriteBytes(file, Bytes{'o', 'l', 'd'});
    std::optional<LockedFile> locked;
    if (c.readOnly) locked.emplace(file);
    if (c.saved) child.SetText(file);
    const std::wstring caption = child.Text();
    answers = {c.answer};
    // A single dialog answer: the Save As name, or Cancel. Example: in "Yes with Save As
    // cancelled" the caption is no path, Yes opens Save As, the nullopt cancels it, the window
    // stays and the file still reads "old".
    choices = {c.saveAs ? std::optional<std::wstring>(file) : std::nullopt};
    const int before = form->MDIChildCount();
    Run("FileClose");
    EXPECT_EQ(form->MDIChildCount(), c.closes ? before - 1 : before);
    // Unlocked before reading: a read under the lock would come back empty and count as written.
    locked.reset();
    const Bytes now = ReadBytes(file);
    // The file counts as written exactly when its bytes are no longer "old".
    EXPECT_EQ(now != Bytes({'o', 'l', 'd'}), c.written);
    if (!c.closes) {
      EXPECT_EQ(child.Text(), caption);
      EXPECT_TRUE(child.Page()->Modified());
    }
    // Each case cleans up its window, file and queues, so nothing carries over to the next.
    CloseAll();
    fs::remove(file);
    choices.clear();
    answers.clear();
    prompts.clear();
  }
}

TEST_F(FileCommandsTest, CloseAllAnsweredYesOnAWindowThatIsNotActiveSavesThatWindow) {
  TfrmChild& first = SealDocument(L"FIRST");
  const std::wstring firstFile = Path(L"first.dyz");
  // The captions are set without saving, so only the Yes answers to FileCloseAll can write these
  // files.
  first.SetText(firstFile);
  const std::vector<Bytes> firstRecords = Records(first);
  TfrmChild& second = SealDocument(L"SECOND");
  const std::wstring secondFile = Path(L"second.dyz");
  second.SetText(secondFile);
  const std::vector<Bytes> secondRecords = Records(second);
  // Different seal texts give different records, so a window saved with the other's content would
  // show.
  ASSERT_NE(firstRecords, secondRecords);
  // `second` is active, so `first` is closed while it is not the active window.
  ASSERT_EQ(form->ActiveDocument(), &second);
  // One Yes for each window's question, which is why two boxes are expected.
  answers = {IDYES, IDYES};
  Run("FileCloseAll");
  EXPECT_EQ(form->MDIChildCount(), 0);
  EXPECT_EQ(prompts.size(), 2u);
  // Each file holds its own window's records, so the inactive window was saved from its own page.
  ASSERT_NE(form->OpenDocument(firstFile), nullptr);
  EXPECT_EQ(Records(Active()), firstRecords);
  ASSERT_NE(form->OpenDocument(secondFile), nullptr);
  EXPECT_EQ(Records(Active()), secondRecords);
}

// ---- Synchronisation ----

TEST_F(FileCommandsTest, TheFrameFollowsTheActiveDocumentAndResetsWhenTheLastCloses) {
  TfrmChild& child = SealDocument();
  // After the drain, an unmodified page disables FileSave.
  child.Page()->SetModified(false);
  framework::Application().ProcessMessages();
  EXPECT_FALSE(form->ActionByName("FileSave")->Enabled());
  child.Page()->SetModified(true);
  // Marking the page modified enables FileSave at once, without a drain.
  EXPECT_TRUE(form->ActionByName("FileSave")->Enabled());
  child.Page()->AddToSelection(*child.Page()->Seals()[0]);
  framework::Application().ProcessMessages();
  // A selected seal enables cutting and saving as a template.
  EXPECT_TRUE(form->ActionByName("EditCut")->Enabled());
  EXPECT_TRUE(form->ActionByName("FileSaveAsTemplate")->Enabled());
  child.Page()->DeselectAll();
  framework::Application().ProcessMessages();
  EXPECT_FALSE(form->ActionByName("EditCut")->Enabled());
  // The hand tool on the page checks the HandDrag action.
  child.Page()->SetToolMode(sealmodel::tmHand);
  framework::Application().ProcessMessages();
  EXPECT_TRUE(form->ActionByName("HandDrag")->Checked());
  // Unmodified, so the last window closes without a question.
  child.Page()->SetModified(false);
  Run("FileClose");
  ASSERT_EQ(form->MDIChildCount(), 0);
  // With no document left, HandDrag is unchecked while EditCut and FileSave read as enabled.
  EXPECT_FALSE(form->ActionByName("HandDrag")->Checked());
  EXPECT_TRUE(form->ActionByName("EditCut")->Enabled());
  EXPECT_TRUE(form->ActionByName("FileSave")->Enabled());
}

}  // namespace
}  // namespace tessaroxa::designer
