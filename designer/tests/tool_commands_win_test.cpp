// The Tools, Window, Help and drawing-tool commands run by id in the main window with
// the English pack: sending to the office bridge's fake running word processor through
// the real Docbridge.dll, exporting to a file and to the clipboard, installing a font,
// the property window's factory, and the drawing tools with the preset templates.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/tests/shell_address_cases.h"
#include "designer/draw_form_win.h"
#include "designer/first_run_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/run_options.h"
#include "designer/tests/tool_test_fixture_win.h"
#include "officebridge/com_apartment_win.h"
#include "officebridge/tests/expected_calls.h"
#include "officebridge/tests/fake_dispatch_win.h"
#include "officebridge/tests/running_office_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer::test_support {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t BigEndianAt(const Bytes& bytes, size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// A PNG's width and its horizontal pixels per metre (0 without a pHYs chunk).
struct PngFacts {
  std::uint32_t width = 0, pixelsPerMetre = 0;
};
PngFacts ReadPng(const fs::path& path) {
  const Bytes bytes = ReadBytes(path);
  PngFacts facts;
  if (bytes.size() < 24) return facts;
  facts.width = BigEndianAt(bytes, 16);
  const std::string text(bytes.begin(), bytes.end());
  const size_t phys = text.find("pHYs");
  if (phys != std::string::npos && phys + 8 <= bytes.size())
    facts.pixelsPerMetre = BigEndianAt(bytes, phys + 4);
  return facts;
}

size_t FilesIn(const std::wstring& folder) {
  std::error_code ignored;
  if (!fs::exists(fs::path(folder), ignored)) return 0;
  return static_cast<size_t>(std::distance(fs::directory_iterator(fs::path(folder)), {}));
}

std::wstring PictureOf(const std::vector<std::wstring>& log) {
  for (const std::wstring& call : log) {
    const size_t start = call.find(L"AddPicture(\"");
    if (start == std::wstring::npos) continue;
    const size_t from = start + 12;
    return call.substr(from, call.find(L'"', from) - from);
  }
  return L"";
}

class ToolCommandTest : public ToolTest {
 protected:
  // A document with one selected 20 mm seal whose top-left corner is at (x, y) mm.
  TfrmChild& DocumentWithSelectedSeal(double x = 50, double y = 20) {
    TfrmChild& child = NewChild();
    sealmodel::TQelSealObj& seal = AddSeal(child, x, y);
    child.Page()->AddToSelection(seal);
    framework::Application().ProcessMessages();
    return child;
  }
};

TEST_F(ToolCommandTest, SendToWordPlacesTheSelectionAtItsOriginAndDeletesThePicture) {
  officebridge::ComApartment apartment;
  officebridge::test_support::FakeOfficeScript script;
  officebridge::test_support::AnswerAsFreshOffice(script);
  officebridge::test_support::FakeDispatchOffice office(script);
  {
    IDispatch* application = office.NewApplicationReference();
    officebridge::test_support::RunningOffice running(L"Word.Application", application);
    application->Release();
    ASSERT_TRUE(running.running());
    TfrmChild& child = DocumentWithSelectedSeal(officebridge::test_support::kPictureXMm,
                                                officebridge::test_support::kPictureYMm);
    double x = 0, y = 0;
    child.Page()->SelectionOrigin(x, y);
    ASSERT_DOUBLE_EQ(x, officebridge::test_support::kPictureXMm);
    ASSERT_DOUBLE_EQ(y, officebridge::test_support::kPictureYMm);

    // With the options dialog on: it is offered the default word for Word, and its
    // choice not to show itself again turns OfficeOptions off.
    ASSERT_TRUE(IsChecked("OfficeOptions"));
    answerOptions = [](DWORD& options) {
      options |= 0x02000000u;
      return true;
    };
    ASSERT_TRUE(Run("SendWord"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, "office");
    EXPECT_EQ(asked[0].options, 0x2400012Cu);
    EXPECT_FALSE(IsChecked("OfficeOptions"));
    const std::wstring picture = PictureOf(script.log());
    EXPECT_EQ(script.log(),
              officebridge::test_support::ExpectedPlacementCalls(0, picture, L"designer_tool_tests"));
    EXPECT_TRUE(picture.starts_with(folder + L"SysCache\\_$")) << picture;
    EXPECT_TRUE(picture.ends_with(L".PNG")) << picture;
    EXPECT_EQ(picture.size(), (folder + L"SysCache\\_$12345678.PNG").size());

    // Off: sent at once, without a dialog, the temporary file gone again.
    asked.clear();
    ASSERT_TRUE(Run("SendWord"));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(FilesIn(folder + L"SysCache"), 0u);
    EXPECT_TRUE(prompts.empty());
  }
  EXPECT_EQ(office.OutstandingReferences(), 0);
}

TEST_F(ToolCommandTest, SendingNeedsASelection) {
  NewChild();
  Run("SendExcel");  // disabled without a selection; run directly it does nothing either
  form->ActionByName("SendExcel")->SetEnabled(true);
  Run("SendExcel");
  EXPECT_TRUE(asked.empty());
}

TEST_F(ToolCommandTest, ExportWritesThePictureAtTheChosenResolution) {
  DocumentWithSelectedSeal();
  const std::wstring target = folder + L"export.png";
  bool exported = false;
  answerOptions = [&exported](DWORD& options) {
    // 100 dpi, then 200 dpi, PNG.
    options = (options == 300u && !exported ? 100u : 200u) | (5u << 12);
    exported = true;
    return true;
  };
  std::wstring title, ext;
  answerDialog = [&](framework::TCommonDialog& dialog) {
    auto& save = static_cast<framework::TOpenDialog&>(dialog);
    title = save.title;
    ext = save.defaultExt;
    save.fileName = target;
    return true;
  };
  ASSERT_TRUE(Run("ExportImage"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].options, 300u);  // no printer here
  const PngFacts atHalf = ReadPng(fs::path(target));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0], framework::TDialogKind::Save);
  EXPECT_EQ(ext, L"PNG");
  EXPECT_FALSE(title.empty());
  ASSERT_TRUE(Run("ExportImage"));
  const PngFacts png = ReadPng(fs::path(target));
  EXPECT_NEAR(atHalf.pixelsPerMetre, 3937, 1);  // 100 dpi
  EXPECT_NEAR(png.pixelsPerMetre, 7874, 1);     // 200 dpi
  // The selection is drawn at the chosen resolution: twice as wide at twice the dpi.
  EXPECT_GT(png.width, 10 * 200 / 25.4);  // the 20 mm seal with its line, at most 30 mm
  EXPECT_LT(png.width, 30 * 200 / 25.4);
  EXPECT_NEAR(png.width, 2.0 * atHalf.width, 3);
  EXPECT_TRUE(prompts.empty());
}

TEST_F(ToolCommandTest, AFailedExportWriteIsReported) {
  DocumentWithSelectedSeal();
  answerOptions = [](DWORD& options) {
    options = 300u | (5u << 12);
    return true;
  };
  answerDialog = [&](framework::TCommonDialog& dialog) {
    static_cast<framework::TOpenDialog&>(dialog).fileName = folder + L"no such folder\\x.png";
    return true;
  };
  ASSERT_TRUE(Run("ExportImage"));
  ASSERT_EQ(prompts.size(), 1u);
  const std::wstring& box = texts.At(TextTable::kMessageBox, 12);
  EXPECT_NE(prompts[0].find(box.substr(0, box.find(L'|'))), std::wstring::npos) << prompts[0];
}

TEST_F(ToolCommandTest, ExportToTheClipboardAsksForNoFile) {
  DocumentWithSelectedSeal();
  answerOptions = [](DWORD& options) {
    options = 150u | 0x20000000u;
    return true;
  };
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  ASSERT_TRUE(Run("ExportImage"));
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  // Cancelled, nothing is rendered or asked for.
  answerOptions = nullptr;
  ASSERT_TRUE(Run("ExportImage"));
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(ToolCommandTest, AFontInstalledTwiceGetsANumberAndReachesTheFontBox) {
  // A face no other font of this machine has: DejaVu Sans under another name.
  Bytes font = ReadBytes("Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf");
  ASSERT_FALSE(font.empty());
  const auto rename = [&font](const std::string& from, const std::string& to) {
    for (auto at = std::search(font.begin(), font.end(), from.begin(), from.end());
         at != font.end(); at = std::search(at, font.end(), from.begin(), from.end()))
      at = std::copy(to.begin(), to.end(), at);
  };
  const auto wide = [](const std::string& text) {
    std::string big;
    for (char c : text) big += std::string{'\0', c};
    return big;
  };
  rename("DejaVu Sans", "TessaFontXY");
  rename(wide("DejaVu Sans"), wide("TessaFontXY"));
  const std::wstring source = folder + L"TessaFont.ttf";
  std::ofstream(fs::path(source), std::ios::binary)
      .write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
  answerDialog = [&](framework::TCommonDialog& dialog) {
    static_cast<framework::TOpenDialog&>(dialog).fileName = source;
    return true;
  };
  ASSERT_TRUE(Run("InstallFont"));
  ASSERT_TRUE(Run("InstallFont"));
  const std::wstring fonts = folder + L"Fonts\\";
  EXPECT_TRUE(fs::exists(fs::path(fonts + L"TessaFont.ttf")));
  EXPECT_TRUE(fs::exists(fs::path(fonts + L"TessaFont1.ttf")));
  const auto& names = form->PrivateFontNames();
  EXPECT_NE(std::find(names.begin(), names.end(), L"TessaFontXY"), names.end());
  framework::Application().ProcessMessages();
  EXPECT_GE(form->Bars().fontBox->IndexOfItem(L"TessaFontXY"), 0);
  for (const wchar_t* copy : {L"TessaFont.ttf", L"TessaFont1.ttf"})
    RemoveFontResourceW((fonts + copy).c_str());
}

TEST_F(ToolCommandTest, HelpAndAboutOpenTheirDialogsAndTheAddressesTheShell) {
  ASSERT_TRUE(Run("HelpCourse"));
  ASSERT_TRUE(Run("HelpAbout"));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].kind, "help");
  EXPECT_EQ(asked[0].topic, 0);
  EXPECT_EQ(asked[0].text, framework::Application().Title());
  EXPECT_EQ(asked[1].kind, "about");
  EXPECT_EQ(asked[1].text, form->Bars().sBar->InfoText(controls::TStatusText::Brandmint));

  // Without an address, or with one the shell may not open (it would open a bare mail
  // form, the working folder, or start a program), the commands are disabled and the
  // shell is not asked.
  struct Case {
    const wchar_t *mail, *home;
    std::vector<std::wstring> shell;
  } cases[] = {{L"", L"", {}},
               {L"help@example.org?attach=C:\\boot.ini", L"C:\\Windows\\notepad.exe", {}},
               {L"help@example.org",
                L"https://example.org/",
                {L"mailto:help@example.org", L"https://example.org/"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shell.size());
    asked.clear();
    form->Bars().sBar->SetInfoText(controls::TStatusText::EmailAddr, c.mail);
    form->Bars().sBar->SetInfoText(controls::TStatusText::HomePage, c.home);
    EXPECT_EQ(Run("HelpMailTo"), !c.shell.empty());
    EXPECT_EQ(Run("HelpHomePage"), !c.shell.empty());
    std::vector<std::wstring> shell;
    for (const AskedToolDialog& call : asked) {
      EXPECT_EQ(call.kind, "shell");
      shell.push_back(call.text);
    }
    EXPECT_EQ(shell, c.shell);
  }
}

// The maker's file gives the mail address and the home page: the status bar's panes
// show them and, clicked, open them; the Help commands and the palette's eye follow;
// the first start falls back to the home page. Without the file all of it is off.
TEST_F(ToolCommandTest, TheMakersFileGivesTheAddressesToThePanesTheHelpMenuAndTheEye) {
  std::vector<std::wstring> firstPage;
  SetShellOpenService([&](const std::wstring& address) { firstPage.push_back(address); });
  struct Case {
    const char* name;
    const wchar_t *givenMail, *givenHome;  // nullptr: no maker's file
    std::wstring mail, home;
    std::vector<std::wstring> shell, firstPage;
  } cases[] = {
      {"given",
       L"service@example.com",
       L"www.example.com",
       L"service@example.com",
       L"www.example.com",
       {L"mailto:service@example.com", L"http://www.example.com"},
       {L"http://www.example.com"}},
      {"none", nullptr, nullptr, L"", L"", {}, {}},
      {"unsafe", L"a@b.cn?attach=c", L"C:\\x.exe", L"", L"", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(std::filesystem::path(folder + L"Manufacturer"));
    DeleteFileW((folder + kRunOptionsFile).c_str());
    if (c.givenMail) {
      std::filesystem::create_directories(std::filesystem::path(folder + L"Manufacturer"));
      IniSettingsStore maker(folder + kMakerFile);
      maker.Write(kCommonSection, kMakerMailKey, c.givenMail);
      maker.Write(kCommonSection, kMakerHomePageKey, c.givenHome);
    }
    asked.clear();
    firstPage.clear();
    form->LoadRunOptions(folder);
    controls::TQelUnicodeStatusBar& bar = *form->Bars().sBar;
    EXPECT_EQ(bar.InfoText(controls::TStatusText::EmailAddr), c.mail);
    EXPECT_EQ(bar.InfoText(controls::TStatusText::HomePage), c.home);
    EXPECT_EQ(firstPage, c.firstPage) << "the first start falls back to the home page";
    const bool given = !c.shell.empty();
    EXPECT_EQ(form->ActionByName("HelpMailTo")->Enabled(), given);
    EXPECT_EQ(form->ActionByName("HelpHomePage")->Enabled(), given);

    // The normal layout's panes, clicked as a user does.
    form->FrameIdle();
    ASSERT_EQ(bar.BarType(), btNormal);
    for (controls::TStatusPane pane :
         {controls::TStatusPane::Email, controls::TStatusPane::HomePage})
      ClickStatusPane(bar, pane);
    // The palette's eye opens the page too, while there is one.
    form->ToggleDrawTools();
    TfrmDraw* palette = form->DrawToolsForm();
    ASSERT_NE(palette, nullptr);
    framework::Application().ProcessMessages();
    controls::TQelView* eye = palette->Eye();
    EXPECT_EQ(eye->Enabled(), given);
    const LPARAM onEye = MAKELPARAM(eye->Left() + eye->Width() / 2, eye->Top() + eye->Height() / 2);
    SendMessageW(palette->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onEye);
    SendMessageW(palette->Handle(), WM_LBUTTONUP, 0, onEye);
    form->ToggleDrawTools();
    framework::Application().ProcessMessages();

    std::vector<std::wstring> shell;
    for (const AskedToolDialog& call : asked)
      if (call.kind == "shell") shell.push_back(call.text);
    std::vector<std::wstring> expected = c.shell;
    if (given) expected.push_back(c.shell.back());  // the eye
    EXPECT_EQ(shell, expected);
  }
  SetShellOpenService(nullptr);
}

// Each value of the one table as the maker's page and mail address: the first start,
// Help > Mail to and Home page, the status bar's panes and the palette's eye hand the
// shell the plain addresses only; the Help commands refuse the others even when the
// status bar holds them.
class MakerAddressTest : public ToolCommandTest,
                         public testing::WithParamInterface<test_support::ShellAddressCase> {};

TEST_P(MakerAddressTest, OnlyPlainAddressesReachTheShell) {
  const test_support::ShellAddressCase& c = GetParam();
  std::vector<std::wstring> firstPage;
  SetShellOpenService([&](const std::wstring& address) { firstPage.push_back(address); });
  fs::create_directories(fs::path(folder + L"Manufacturer"));
  IniSettingsStore maker(folder + kMakerFile);
  maker.Write(kCommonSection, kMakerMailKey, c.value);
  maker.Write(kCommonSection, kMakerHomePageKey, c.value);
  DeleteFileW((folder + kRunOptionsFile).c_str());
  asked.clear();
  form->LoadRunOptions(folder);
  SetShellOpenService(nullptr);
  const auto only = [](const std::wstring& address) {
    return address.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{address};
  };
  EXPECT_EQ(firstPage, only(c.web)) << "the first start falls back to the home page";
  EXPECT_EQ(form->ActionByName("HelpMailTo")->Enabled(), !c.mail.empty());
  EXPECT_EQ(form->ActionByName("HelpHomePage")->Enabled(), !c.web.empty());

  const auto runHelp = [&] {
    Run("HelpMailTo");
    Run("HelpHomePage");
  };
  runHelp();
  form->FrameIdle();
  controls::TQelUnicodeStatusBar& bar = *form->Bars().sBar;
  ASSERT_EQ(bar.BarType(), btNormal);
  ClickStatusPane(bar, controls::TStatusPane::Email);
  ClickStatusPane(bar, controls::TStatusPane::HomePage);
  form->ToggleDrawTools();
  TfrmDraw* palette = form->DrawToolsForm();
  ASSERT_NE(palette, nullptr);
  framework::Application().ProcessMessages();
  controls::TQelView* eye = palette->Eye();
  EXPECT_EQ(eye->Enabled(), !c.web.empty());
  const LPARAM onEye = MAKELPARAM(eye->Left() + eye->Width() / 2, eye->Top() + eye->Height() / 2);
  SendMessageW(palette->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onEye);
  SendMessageW(palette->Handle(), WM_LBUTTONUP, 0, onEye);
  form->ToggleDrawTools();
  framework::Application().ProcessMessages();
  bar.SetInfoText(controls::TStatusText::EmailAddr, c.value);
  bar.SetInfoText(controls::TStatusText::HomePage, c.value);
  runHelp();

  std::vector<std::wstring> shell, expected;
  for (const AskedToolDialog& call : asked)
    if (call.kind == "shell") shell.push_back(call.text);
  // Run, clicked on the panes, the eye's page, and run with the values in the bar.
  for (const std::wstring& address : {c.mail, c.web, c.mail, c.web, c.web, c.mail, c.web})
    if (!address.empty()) expected.push_back(address);
  EXPECT_EQ(shell, expected);
}

INSTANTIATE_TEST_SUITE_P(Values, MakerAddressTest,
                         testing::ValuesIn(test_support::ShellAddressCases()),
                         test_support::ShellAddressCaseName);

TEST_F(ToolCommandTest, AWallpaperThatLoadsIsKeptInTheSettingsAtOnce) {
  // A 2 x 2 24-bit bitmap file.
  Bytes bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
               2,   0,   0,  0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 16, 0,
               0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
  bmp.resize(70, 0x80);
  const std::wstring picture = folder + L"paper.bmp";
  std::ofstream(fs::path(picture), std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  std::wstring chosen = folder + L"missing.bmp";
  answerDialog = [&](framework::TCommonDialog& dialog) {
    static_cast<framework::TOpenDialog&>(dialog).fileName = chosen;
    return true;
  };
  const std::wstring settings = folder + L"RunOptions.ini";
  ASSERT_TRUE(Run("WallPaper"));  // a file that does not load changes nothing
  EXPECT_TRUE(IniSettingsStore(settings).Read(L"Common", L"ClientWallPaper").value_or(L"").empty());
  chosen = picture;
  ASSERT_TRUE(Run("WallPaper"));
  EXPECT_EQ(IniSettingsStore(settings).Read(L"Common", L"ClientWallPaper"), picture);
  EXPECT_NE(form->Wallpaper(), nullptr);
}

TEST_F(ToolCommandTest, HandLocksAndDetail) {
  TfrmChild& child = DocumentWithSelectedSeal();
  sealmodel::TQelDrawPanel& page = *child.Page();
  ASSERT_TRUE(Run("HandDrag"));
  EXPECT_EQ(page.ToolMode(), 3);
  ASSERT_TRUE(Run("QuickShot"));
  EXPECT_EQ(page.ToolMode(), 4);
  ASSERT_TRUE(Run("QuickShot"));
  EXPECT_EQ(page.ToolMode(), 0);

  ASSERT_TRUE(Run("LockPage"));
  EXPECT_TRUE(IsChecked("LockPage"));
  EXPECT_FALSE(page.Enabled());
  ASSERT_TRUE(Run("LockPage"));
  EXPECT_FALSE(IsChecked("LockPage"));
  EXPECT_TRUE(page.Enabled());

  sealmodel::TQelSealObj* seal = page.CurrentSeal();
  ASSERT_NE(seal, nullptr);
  ASSERT_TRUE(Run("LockSeal"));
  EXPECT_TRUE(seal->Locked());
  EXPECT_TRUE(IsChecked("LockSeal"));
  ASSERT_TRUE(Run("LockSeal"));
  EXPECT_FALSE(seal->Locked());
}

TEST_F(ToolCommandTest, ADrawingToolRunTwiceReturnsToSelecting) {
  sealmodel::TQelDrawPanel& page = *NewChild().Page();
  ASSERT_TRUE(Run("Rect_02"));
  EXPECT_TRUE(IsChecked("Rect_02"));
  EXPECT_EQ(page.ToolMode(), 2);
  EXPECT_EQ(page.InsertCode(), 2);
  ASSERT_TRUE(Run("Zoom_23"));
  EXPECT_FALSE(IsChecked("Rect_02"));
  EXPECT_EQ(page.ToolMode(), 5);
  ASSERT_TRUE(Run("Zoom_23"));
  EXPECT_FALSE(IsChecked("Zoom_23"));
  EXPECT_EQ(page.ToolMode(), 0);
  // A text-on-path tool without a current seal stays unchecked.
  ASSERT_TRUE(Run("Text_19"));
  EXPECT_FALSE(IsChecked("Text_19"));
  EXPECT_EQ(page.ToolMode(), 0);
}

TEST_F(ToolCommandTest, WithoutADocumentAToolIsUnchecked) {
  ASSERT_TRUE(Run("Star_11"));
  EXPECT_FALSE(IsChecked("Star_11"));
}

TEST_F(ToolCommandTest, AMissingTemplateIsReportedAndTheToolStaysChecked) {
  sealmodel::TQelDrawPanel& page = *NewChild().Page();
  ASSERT_TRUE(Run("DrawYCW"));
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], texts.At(TextTable::kSysTemplates, 25));
  EXPECT_TRUE(IsChecked("DrawYCW"));
  EXPECT_EQ(page.ToolMode(), 0);
}

TEST_F(ToolCommandTest, ATemplateInsertedThroughItsToolEqualsTheFile) {
  CopyTemplates();
  TfrmChild& child = NewChild();
  sealmodel::TQelDrawPanel& page = *child.Page();
  ASSERT_TRUE(Run("DrawESeal"));  // the fifth template
  EXPECT_TRUE(prompts.empty());
  EXPECT_EQ(page.InsertFile(), TemplateFile(4));
  EXPECT_EQ(page.InsertCode(), 25);
  EXPECT_EQ(page.ToolMode(), 2);
  cursor = page.ClientToScreen(POINT{200, 200});
  page.InsertAtCursor();
  ASSERT_EQ(page.SealCount(), 1);

  // The same file inserted directly at the same place of the same page.
  page.InsertSealFile(TemplateFile(4));
  RedrawWindow(page.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto records = Records(child);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_GT(records[0].size(), 60u);
  EXPECT_EQ(records[0], records[1]);
}

}  // namespace
}  // namespace tessaroxa::designer::test_support
