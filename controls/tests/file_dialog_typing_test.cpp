// Every kind of file dialog the program and its libraries open, shown by the platform and
// answered as a user answers it: a name typed with real keys into the file-name box, then
// Enter, or Escape. Each row is set up as the dialogs it stands for are; each gives the
// file typed (with the extension the platform adds to a name without one) or nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/tests/file_dialog_input_win.h"
#include "common/tests/temp_folder_win.h"
#include "controls/picture_dialogs_win.h"
#include "controls/tests/window_fixture_win.h"
#include "framework/dialogs_win.h"
#include "imaging/image_file_types.h"

namespace tessaroxa::controls {
namespace {

using test_support::ShownDialogOfThread;

// What one shown dialog gave its caller.
struct TypedRun {
  bool accepted = false;
  std::vector<std::wstring> files;
  bool shown = false;
  bool stayedOpen = false;  // Enter left it open (it was cancelled then)
  std::wstring box;         // the text of a box it raised, answered No or Cancel
};

// Answers the next file dialog of this thread from a thread timer, which the dialog's own
// message loop runs: focus to the file-name box, the name typed and Enter (or Escape for
// an empty name). A dialog still open 2 s after Enter is cancelled by Escape, and by its
// Cancel command 2 s after that, so that no run waits for a person.
class DialogTypist {
 public:
  explicit DialogTypist(std::wstring typed) : typed_(std::move(typed)) {
    current_ = this;
    start_ = GetTickCount64();
    timer_ = SetTimer(nullptr, 0, 50, &DialogTypist::Tick);
  }
  ~DialogTypist() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  DialogTypist(const DialogTypist&) = delete;
  DialogTypist& operator=(const DialogTypist&) = delete;

  TypedRun run;

 private:
  enum class Step { kWaitShown, kAnswered, kCancelled, kGivenUp };

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current_) current_->Advance();
  }

  void Advance() {
    const ULONGLONG now = GetTickCount64();
    const DWORD thread = GetCurrentThreadId();
    if (HWND box = ShownDialogOfThread(thread, false)) {
      wchar_t text[512] = {};
      GetDlgItemTextW(box, 0xFFFF, text, 512);
      run.box = text;
      PostMessageW(box, WM_COMMAND, IDNO, 0);
      PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    HWND dialog = ShownDialogOfThread(thread, true);
    switch (step_) {
      case Step::kWaitShown:
        if (!dialog) {
          if (now > start_ + 15000) step_ = Step::kGivenUp;
          return;
        }
        run.shown = true;
        SetForegroundWindow(dialog);
        SetFocus(test_support::FileNameEdit(dialog));
        if (typed_.empty())
          test_support::RealKeyPress(VK_ESCAPE);
        else
          test_support::TypeFileNameAndOk(typed_);
        step_ = Step::kAnswered;
        answeredAt_ = now;
        return;
      case Step::kAnswered:
        if (!dialog || now < answeredAt_ + 2000) return;
        run.stayedOpen = true;
        SetForegroundWindow(dialog);
        test_support::RealKeyPress(VK_ESCAPE);
        step_ = Step::kCancelled;
        answeredAt_ = now;
        return;
      case Step::kCancelled:
        if (dialog && now > answeredAt_ + 2000) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
      case Step::kGivenUp:
        // Too late to type into: a dialog that shows now is only closed.
        if (dialog) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
  }

  static inline DialogTypist* current_ = nullptr;
  std::wstring typed_;
  Step step_ = Step::kWaitShown;
  ULONGLONG start_ = 0, answeredAt_ = 0;
  UINT_PTR timer_ = 0;
};

// One kind of dialog, set up as the program's dialogs it stands for set theirs up.
struct DialogRow {
  const char* standsFor;
  std::function<std::unique_ptr<framework::TOpenDialog>()> make;
  const wchar_t* extension;  // of the names typed; added to a name typed without one
  bool save;
};

std::unique_ptr<framework::TOpenDialog> PictureSave(int filterMask, const wchar_t* defaultExt,
                                                    bool extras = false) {
  auto dialog = std::make_unique<TQelSaveDialog>();
  dialog->filter = imaging::ImageFileFilter(filterMask);
  dialog->defaultExt = defaultExt;
  dialog->SetExtrasEnabled(extras);
  return dialog;
}

std::unique_ptr<framework::TOpenDialog> PictureOpen(int filterMask, DWORD moreOptions,
                                                    bool several = false) {
  auto dialog = std::make_unique<TQelOpenDialog>();
  dialog->filter = imaging::ImageFileFilter(filterMask);
  dialog->options |= moreOptions;
  dialog->multiSelect = several;
  return dialog;
}

std::unique_ptr<framework::TOpenDialog> PlainOpen(const wchar_t* filter, DWORD options) {
  auto dialog = std::make_unique<framework::TOpenDialog>();
  dialog->filter = filter;
  dialog->options = options;
  return dialog;
}

// The masks of the designer's filters: documents 1, bitmaps 2, metafiles 4, PNG 8,
// pictures 7678, documents or pictures 7679, seal files 16384.
const DialogRow kDialogRows[] = {
    {"Save As (document)", [] { return PictureSave(1, L"dyz"); }, L"dyz", true},
    {"Save As Picture", [] { return PictureSave(8, L"png"); }, L"png", true},
    {"Save As Template", [] { return PictureSave(16384, L"YZL"); }, L"YZL", true},
    {"library Export File", [] { return PictureSave(2, L"BMP"); }, L"BMP", true},
    {"Export Image, metafile of the print window", [] { return PictureSave(4, L"EMF", true); },
     L"EMF", true},
    {"the plug-in's laser-path file",
     [] {
       auto dialog = std::make_unique<framework::TSaveDialog>();
       dialog->defaultExt = L"EGV";
       dialog->filter = L"Engrave Files(*.EGV)|*.EGV";
       dialog->options = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_CREATEPROMPT |
                         OFN_OVERWRITEPROMPT;
       return std::unique_ptr<framework::TOpenDialog>(std::move(dialog));
     },
     L"EGV", true},
    {"Open, Open Picture, Open Template", [] { return PictureOpen(7679, OFN_FILEMUSTEXIST); },
     L"dyz", false},
    {"wallpaper, font, picture tool, property window picture", [] { return PictureOpen(7678, 0); },
     L"png", false},
    {"library Import Files", [] { return PictureOpen(7678, 0, true); }, L"png", false},
    {"plug-in install, language pack",
     [] {
       return PlainOpen(L"Language Pack Files(*.ini)|*.ini", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST);
     },
     L"ini", false},
    {"the plug-in's laser-path run, engrave job file",
     [] {
       return PlainOpen(L"Engrave Files(*.EGV)|*.EGV",
                        OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
     },
     L"EGV", false},
};

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::string NarrowPath(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class FileDialogTypingTest : public test_support::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    ShowForm();
  }

  TypedRun Run(framework::TOpenDialog& dialog, const std::wstring& typed) {
    dialog.initialDir = folder.path();
    DialogTypist typist(typed);
    const bool accepted = dialog.Execute(form.Handle());
    TypedRun run = typist.run;
    run.accepted = accepted;
    if (accepted) run.files = dialog.files;
    if (accepted && run.files.empty()) run.files = {dialog.fileName};
    return run;
  }

  test_support::TempFolder folder{L"file_dialog_typing"};
};

TEST_F(FileDialogTypingTest, EachDialogGivesTheNameTypedOrNothing) {
  framework::SetDialogService({});
  folder.Folder(L"sub");
  for (const DialogRow& row : kDialogRows) {
    const std::wstring ext = std::wstring(L".") + row.extension;
    // Every dialog starts with a long name, so that a shorter one is typed over it.
    const std::wstring start = folder.path() + L"settings-redone_" + ext;
    struct Typed {
      const char* what;
      std::wstring name;   // empty: Cancel
      std::wstring given;  // empty: nothing
    } cases[] = {
        {"shorter", L"s" + ext, L"s" + ext},
        {"longer", L"a-name-much-longer-than-the-one-it-started-with" + ext,
         L"a-name-much-longer-than-the-one-it-started-with" + ext},
        {"without an extension", L"plain", row.save ? L"plain" + ext : L"plain"},
        {"with dots", L"v1.2.final" + ext, L"v1.2.final" + ext},
        {"a folder", L"sub", L""},
        {"Cancel", L"", L""},
    };
    for (const Typed& typed : cases) {
      SCOPED_TRACE(std::string(row.standsFor) + ", a name " + typed.what);
      // An open dialog is given files that exist; a save dialog writes none of its own.
      for (const Typed& each : cases)
        if (!each.given.empty()) {
          if (row.save)
            DeleteFileW((folder.path() + each.given).c_str());
          else
            folder.File(each.given);
        }
      std::unique_ptr<framework::TOpenDialog> dialog = row.make();
      dialog->fileName = start;
      const std::wstring name = typed.name.empty() ? L"" : folder.path() + typed.name;
      const TypedRun run = Run(*dialog, name);
      ASSERT_TRUE(run.shown) << "the dialog never showed";
      EXPECT_EQ(run.box, L"");
      if (typed.given.empty()) {
        EXPECT_FALSE(run.accepted);
        continue;
      }
      EXPECT_FALSE(run.stayedOpen);
      ASSERT_TRUE(run.accepted);
      ASSERT_EQ(run.files.size(), 1u);
      EXPECT_TRUE(SamePath(run.files.front(), folder.path() + typed.given))
          << NarrowPath(run.files.front());
      EXPECT_TRUE(SamePath(dialog->fileName, run.files.front()));
    }
  }
}

TEST_F(FileDialogTypingTest, SeveralNamesTypedAreSeveralFiles) {
  framework::SetDialogService({});
  folder.File(L"one.png");
  folder.File(L"two.png");
  std::unique_ptr<framework::TOpenDialog> dialog = PictureOpen(7678, 0, true);
  dialog->fileName = folder.path() + L"a-much-longer-starting-name.png";
  const TypedRun run = Run(*dialog, L"\"one.png\" \"two.png\"");
  ASSERT_TRUE(run.accepted);
  ASSERT_EQ(run.files.size(), 2u);
  EXPECT_TRUE(SamePath(run.files[0], folder.path() + L"one.png")) << NarrowPath(run.files[0]);
  EXPECT_TRUE(SamePath(run.files[1], folder.path() + L"two.png")) << NarrowPath(run.files[1]);
}

}  // namespace
}  // namespace tessaroxa::controls
