// The whole program driven from outside. The main scenario: a seal designed, saved,
// reopened and saved again, then engraved to a laser-path file and to the simulated
// engraver, paused, stopped, unplugged and plugged in, and the program ended. Beside it:
// a seal drawn smooth, edited, and drawn smooth again. Every step leaves a screenshot
// beside the test program; the files are read back with the seal model and the job
// compiler's laser-path reader.
#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "designer/tests/automation_client_win.h"
#include "designer/tests/damaged_pictures.h"
#include "designer/tests/end_to_end_steps_win.h"
#include "jobcompiler/laser_path_file.h"
#include "sealmodel/clipboard_stream.h"
#include "sealmodel/document_format.h"
#include "sealmodel/picture_failure.h"
#include "sealmodel/seal_record.h"
#include "sealmodel/tests/clipboard_blocks.h"
#include "sealmodel/tests/clipboard_offers_win.h"

namespace tessaroxa::designer {
namespace {

namespace fs = std::filesystem;
using sealmodel::test_support::OfferOnClipboard;
using sealmodel::test_support::PackedDib;
using test_support::AutomatedProgram;
using test_support::BuildFolder;
using test_support::ClickPage;
using test_support::EngraveEnabled;
using test_support::FillFileDialog;
using test_support::InfoStartsWith;
using test_support::PackText;
using test_support::Press;
using test_support::WaitFor;
using test_support::WaitForEngraveDialog;
using test_support::WriteUtf16Ini;

constexpr wchar_t kDrawGZhTemplate[] = L"SYS_TEMPLATES#0.YZL";
constexpr int kSimulatedDpi = 1000;
constexpr int kPixelStep = 4;  // work resolution 250 dpi

fs::path PrepareProgramFolder() {
  return test_support::PrepareProgramFolder({kSimulatedDpi, kPixelStep, L"Speed=100\r\n"});
}

Bytes FileBytes(const fs::path& file) {
  const std::string text = test_support::ReadAll(file);
  return Bytes(text.begin(), text.end());
}

// The saved seal is the template's design wherever it was put: the same size and
// colour, and element for element the same kind, colours, texts and number of
// geometry values. The elements' page coordinates follow the seal's place, and their
// device points and the style bits drawing settles are written only once the seal was
// drawn, which a template never was.
void ExpectSameDesign(const sealmodel::StoredSeal& saved, const sealmodel::StoredSeal& model) {
  EXPECT_DOUBLE_EQ(saved.seal.widthMm, model.seal.widthMm);
  EXPECT_DOUBLE_EQ(saved.seal.heightMm, model.seal.heightMm);
  EXPECT_EQ(saved.seal.sealColor, model.seal.sealColor);
  ASSERT_EQ(saved.elements.size(), model.elements.size());
  for (size_t n = 0; n < saved.elements.size(); ++n) {
    const sealmodel::ElementData& a = saved.elements[n].data;
    const sealmodel::ElementData& b = model.elements[n].data;
    EXPECT_EQ(a.kindWord, b.kindWord) << n;
    EXPECT_EQ(a.colors, b.colors) << n;
    EXPECT_EQ(a.text, b.text) << n;
    EXPECT_EQ(a.fontName, b.fontName) << n;
    EXPECT_EQ(a.geometry.size(), b.geometry.size()) << n;
    EXPECT_EQ(saved.elements[n].pictures, model.elements[n].pictures) << n;
  }
}

std::vector<sealmodel::StoredSeal> DocumentSeals(const fs::path& file) {
  const Bytes bytes = FileBytes(file);
  const auto opened = sealmodel::ValidateDocument(bytes, sealmodel::DocumentKind::kPageDocument);
  if (opened.code != 0) return {};
  const auto document = sealmodel::ReadPageDocument(bytes, opened);
  return document ? document->seals : std::vector<sealmodel::StoredSeal>{};
}

// The recent files as a user meets them: three documents saved and listed newest first
// in the settings file; at the next start the newest opens, and the File menu's "&1"
// is the next newest.
TEST(EndToEndTest, TheFirstRecentEntryIsTheNewestAfterARestart) {
  const fs::path folder = PrepareProgramFolder();
  const fs::path shots = BuildFolder();
  std::vector<fs::path> saved;
  {
    AutomatedProgram program(folder, shots);
    ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";
    for (const char* name : {"newest.dyz", "middle.dyz", "oldest.dyz"}) {
      saved.push_back(folder / "My Seals" / name);
      ASSERT_TRUE(program.Run("FileNew"));
      ASSERT_TRUE(program.AnswerDialog(saved.back().wstring()));
      ASSERT_TRUE(program.Run("FileSaveAs"));
      ASSERT_TRUE(fs::exists(saved.back()));
    }
    program.Exit();
  }
  const std::wstring settings = (folder / "RunOptions.ini").wstring();
  for (size_t n = 0; n < saved.size(); ++n)
    WritePrivateProfileStringW(L"ReopenFiles", std::to_wstring(n + 1).c_str(),
                               saved[n].wstring().c_str(), settings.c_str());
  AutomatedProgram program(folder, shots);
  ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";
  EXPECT_EQ(program.StateOf(L"active.caption"), saved[0].wstring()) << "the newest opens";
  DWORD_PTR ran = 0;
  ASSERT_NE(SendMessageTimeoutW(program.Window(), WM_RUN_COMMAND, RecentFileCommandId(0), 0,
                                SMTO_ABORTIFHUNG, test_support::kAutomationStepMs, &ran),
            0);
  EXPECT_EQ(ran, 1u);
  EXPECT_EQ(program.StateOf(L"active.caption"), saved[1].wstring()) << "\"&1\" is the next newest";
  EXPECT_TRUE(program.Shot("e2e_recent_first_entry"));
  program.Exit();
}

TEST(EndToEndTest, DesignSaveReopenEngravePauseStopUnplugAndExit) {
  const fs::path folder = PrepareProgramFolder();
  const fs::path shots = BuildFolder();
  AutomatedProgram program(folder, shots);
  ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";
  EXPECT_TRUE(program.Shot("e2e_01_start"));

  // A new document and the seal in it.
  const int before = std::stoi(program.StateOf(L"documents"));
  ASSERT_TRUE(program.Run("FileNew"));
  EXPECT_EQ(std::stoi(program.StateOf(L"documents")), before + 1);
  const fs::path templateFile = folder / "Templates" / "SYS_TEMPLATES#24" / kDrawGZhTemplate;
  ASSERT_TRUE(program.Run("DrawGZh"));
  ClickPage(program, 30, 30);
  WaitFor([&] { return program.StateOf(L"statusbar.selectionSize") != L"0,0"; }, 5000);
  auto state = program.State();
  ASSERT_EQ(state[L"active.selected"], L"1");
  const std::vector<long> size = test_support::Integers(state[L"statusbar.selectionSize"]);
  ASSERT_EQ(size.size(), 2u);
  EXPECT_NEAR(size[0], 4200, 5) << "the official seal is 42 mm wide";
  EXPECT_NEAR(size[1], 4200, 5);
  EXPECT_TRUE(program.Shot("e2e_02_seal"));

  // Saved, closed, reopened and saved under a second name.
  const fs::path first = folder / "My Seals" / "first.dyz";
  const fs::path second = folder / "My Seals" / "second.dyz";
  ASSERT_TRUE(program.AnswerDialog(first.wstring()));
  ASSERT_TRUE(program.Run("FileSaveAs"));
  ASSERT_TRUE(fs::exists(first));
  EXPECT_TRUE(program.Shot("e2e_03_saved"));
  const int open = std::stoi(program.StateOf(L"documents"));
  ASSERT_TRUE(program.Run("FileClose"));
  EXPECT_EQ(std::stoi(program.StateOf(L"documents")), open - 1);
  ASSERT_TRUE(program.AnswerDialog(first.wstring()));
  ASSERT_TRUE(program.Run("FileOpen"));
  EXPECT_TRUE(program.Shot("e2e_04_reopened"));
  ASSERT_TRUE(program.AnswerDialog(second.wstring()));
  ASSERT_TRUE(program.Run("FileSaveAs"));
  ASSERT_TRUE(fs::exists(second));

  const auto firstSeals = DocumentSeals(first);
  const auto secondSeals = DocumentSeals(second);
  ASSERT_EQ(firstSeals.size(), 1u);
  ASSERT_EQ(secondSeals.size(), 1u);
  Bytes a, b;
  sealmodel::WriteSealRecord(firstSeals[0].seal, firstSeals[0].elements, a);
  sealmodel::WriteSealRecord(secondSeals[0].seal, secondSeals[0].elements, b);
  EXPECT_EQ(a, b) << "the two saves hold the same seal record";
  const Bytes templateBytes = FileBytes(templateFile);
  const auto templateOpened =
      sealmodel::ValidateDocument(templateBytes, sealmodel::DocumentKind::kSealFile);
  ASSERT_EQ(templateOpened.code, 0);
  const auto templateSeal = sealmodel::ReadSealFile(templateBytes, templateOpened);
  ASSERT_TRUE(templateSeal.has_value());
  ExpectSameDesign(firstSeals[0], templateSeal->seal);

  // Engraved to a laser-path file.
  ASSERT_TRUE(program.Run("EditSelectAll"));
  const fs::path egv = folder / "My Seals" / "seal.EGV";
  ASSERT_TRUE(program.Post("AtnEngrave"));
  HWND dialog = WaitForEngraveDialog(program);
  ASSERT_NE(dialog, nullptr) << "the engrave dialog did not open";
  EXPECT_TRUE(program.Shot("e2e_05_engrave_dialog"));
  ASSERT_TRUE(Press(dialog, L"ENGRAVE_FORM#7"));
  ASSERT_TRUE(program.Settle());
  ASSERT_TRUE(Press(dialog, L"ENGRAVE_FORM#46"));
  ASSERT_TRUE(FillFileDialog(program, egv.wstring()));
  ASSERT_TRUE(InfoStartsWith(program, L"ENGRAVER_STATUS#16\r")) << program.StateOf(L"tray.info");
  EXPECT_TRUE(program.Shot("e2e_06_written"));
  ASSERT_TRUE(fs::exists(egv));
  const std::string egvFile = test_support::ReadAll(egv);
  const auto points = jobcompiler::ParseLaserPathHeader(egvFile);
  ASSERT_TRUE(points.has_value());
  const std::string instructions(jobcompiler::LaserPathText(egvFile, *points));
  ASSERT_FALSE(instructions.empty());

  // Engraved on the simulated engraver: the same instruction text, padded to whole
  // packets, and nothing after it but the head's return.
  const fs::path received = program.AutomationFolder() / "received.txt";
  ASSERT_TRUE(program.StandIn(L"received 0 " + received.wstring()));
  const size_t sentBefore = test_support::ReadAll(received).size();
  ASSERT_TRUE(program.Post("AtnEngrave"));
  dialog = WaitForEngraveDialog(program);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Press(dialog, L"ENGRAVE_FORM#7"));
  ASSERT_TRUE(program.Settle());
  ASSERT_TRUE(Press(dialog, L"ENGRAVE_FORM#46"));
  ASSERT_TRUE(WaitFor(
      [&] {
        return program.StateOf(L"tray.info") == L"ENGRAVER_STATUS#8" ||
               program.StateOf(L"tray.info").starts_with(L"ENGRAVER_STATUS#9[");
      },
      120000))
      << program.StateOf(L"tray.info");
  EXPECT_TRUE(program.Shot("e2e_07_engraved"));
  ASSERT_TRUE(program.StandIn(L"received 0 " + received.wstring()));
  const std::string sent = test_support::ReadAll(received).substr(sentBefore);
  std::string padded = instructions;
  padded.resize((padded.size() + 29) / 30 * 30, 'F');
  ASSERT_TRUE(sent.starts_with(padded)) << sent.substr(0, 80);
  const std::string tail = sent.substr(padded.size());
  EXPECT_LE(tail.size(), 60u) << "only the head's return follows: " << tail;
  const fs::path segmentsFile = program.AutomationFolder() / "segments.txt";
  ASSERT_TRUE(program.StandIn(L"segments 0 " + segmentsFile.wstring()));
  std::istringstream lines(test_support::ReadAll(segmentsFile));
  long x0, y0, x1, y1, left = LONG_MAX, top = LONG_MAX, right = LONG_MIN, bottom = LONG_MIN;
  while (lines >> x0 >> y0 >> x1 >> y1) {
    left = std::min({left, x0, x1});
    right = std::max({right, x0, x1});
    top = std::min({top, y0, y1});
    bottom = std::max({bottom, y0, y1});
  }
  ASSERT_LT(left, right);
  testing::Test::RecordProperty("laser_span_steps",
                                std::to_string(right - left) + "x" + std::to_string(bottom - top));
  // The laser covers the seal's ink within two work pixels each way: its outermost
  // element, the border ring, which the design keeps inside the seal's frame.
  double inkWidthMm = 0, inkHeightMm = 0;
  for (const auto& element : firstSeals[0].elements) {
    inkWidthMm = std::max(inkWidthMm, element.data.Geometry(7));
    inkHeightMm = std::max(inkHeightMm, element.data.Geometry(8));
  }
  EXPECT_LE(inkWidthMm * 100, size[0]);
  EXPECT_LE(inkHeightMm * 100, size[1]);
  EXPECT_NEAR(right - left, inkWidthMm * kSimulatedDpi / 25.4, 2 * kPixelStep);
  EXPECT_NEAR(bottom - top, inkHeightMm * kSimulatedDpi / 25.4, 2 * kPixelStep);

  // Paused, resumed and stopped while the engraver is held busy.
  ASSERT_TRUE(program.StandIn(L"busy 0 200"));
  ASSERT_TRUE(program.Post("AtnEngrave"));
  dialog = WaitForEngraveDialog(program);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Press(dialog, L"ENGRAVE_FORM#46"));
  ASSERT_TRUE(WaitFor([&] { return EngraveEnabled(program, L"AtnStop"); }, 60000));
  // The compiler takes the pause once its command sender is free: pressed again until
  // it reports.
  ASSERT_TRUE(WaitFor(
      [&] {
        program.Run("AtnPause");
        return WaitFor([&] { return program.StateOf(L"tray.info") == L"ENGRAVER_STATUS#7"; }, 500);
      },
      60000))
      << program.StateOf(L"tray.info") << " " << program.StateOf(L"engrave.enabled");
  ASSERT_TRUE(program.WaitForState(L"pause.caption", L"RESUME#100"));
  EXPECT_EQ(program.StateOf(L"pause.image"), L"51");
  EXPECT_TRUE(program.Shot("e2e_08_paused"));
  ASSERT_TRUE(program.Run("AtnPause"));
  ASSERT_TRUE(program.WaitForState(L"tray.info", L"ENGRAVER_STATUS#6"));
  ASSERT_TRUE(program.AnswerBox(L"yes"));
  ASSERT_TRUE(program.Run("AtnStop"));
  ASSERT_TRUE(program.WaitForState(L"tray.info", L"ENGRAVER_STATUS#5"));
  EXPECT_TRUE(program.Shot("e2e_09_stopped"));
  ASSERT_TRUE(program.StandIn(L"busy 0 0"));

  // Unplugged and plugged in again.
  ASSERT_TRUE(program.StandIn(L"detach 0"));
  ASSERT_TRUE(program.WaitForState(L"tray.info", L"ENGRAVER_STATUS#0"));
  ASSERT_TRUE(WaitFor([&] { return !EngraveEnabled(program, L"AtnReset"); }));
  EXPECT_FALSE(EngraveEnabled(program, L"AtnRelease"));
  EXPECT_TRUE(program.Shot("e2e_10_detached"));
  ASSERT_TRUE(program.StandIn(L"attach 0"));
  ASSERT_TRUE(InfoStartsWith(program, L"ENGRAVER_STATUS#3"));
  ASSERT_TRUE(WaitFor([&] { return EngraveEnabled(program, L"AtnReset"); }));
  EXPECT_TRUE(EngraveEnabled(program, L"AtnRelease"));
  EXPECT_TRUE(program.Shot("e2e_11_attached"));

  program.Exit();
}

// What the screen shows of a square of the page, `size` mm wide, centred at a page point.
std::vector<COLORREF> ScreenSquare(AutomatedProgram& program, double xMm, double yMm, double size) {
  const auto state = program.State();
  const std::vector<long> origin = test_support::Integers(state.at(L"page.origin"));
  const double ppm = std::wcstod(state.at(L"page.pixelsPerMm").c_str(), nullptr);
  const int left = origin[0] + static_cast<int>((xMm - size / 2) * ppm);
  const int top = origin[1] + static_cast<int>((yMm - size / 2) * ppm);
  const int side = static_cast<int>(size * ppm);
  std::vector<COLORREF> pixels;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, side, side, screen, left, top, SRCCOPY);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) pixels.push_back(GetPixel(memory, x, y));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Smoothing blends ink into the paper: many shades where direct drawing has a few.
bool LooksSmooth(const std::vector<COLORREF>& pixels) {
  return std::set<COLORREF>(pixels.begin(), pixels.end()).size() > 16;
}

// A seal drawn with a tool is smoothed; a star drawn into it is an edit, after which the
// seal, star included, is smoothed again at the same zoom.
TEST(EndToEndTest, AnEditedSealIsSmoothedAgain) {
  const fs::path folder = PrepareProgramFolder();
  AutomatedProgram program(folder, BuildFolder());
  ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";
  ASSERT_TRUE(program.Run("FileNew"));
  ASSERT_TRUE(program.Run("NormalQuality"));
  const std::wstring zoom = program.StateOf(L"page.pixelsPerMm");
  ASSERT_TRUE(program.Run("Elps_05"));
  ClickPage(program, 40, 40);
  std::vector<COLORREF> before;
  EXPECT_TRUE(WaitFor([&] { return LooksSmooth(before = ScreenSquare(program, 40, 40, 36)); }));
  EXPECT_TRUE(program.Shot("e2e_smooth_01_seal"));
  ASSERT_TRUE(program.Run("Star_11"));
  ClickPage(program, 40, 40);
  std::vector<COLORREF> after;
  EXPECT_TRUE(WaitFor([&] {
    after = ScreenSquare(program, 40, 40, 36);
    return after != before && LooksSmooth(after);
  })) << "the edited seal stayed jagged";
  EXPECT_TRUE(program.Shot("e2e_smooth_02_edited"));
  EXPECT_EQ(program.StateOf(L"page.pixelsPerMm"), zoom);
  program.Exit();
}

// As a user picks: on a new seal's 40 mm circle (line 1.2 mm) away from the page's
// corner, a click on its line makes the circle current and a click on its blank inside
// does not, at three zooms; each click is a real press on the screen.
TEST(EndToEndTest, AClickOnAShapesLinePicksIt) {
  const fs::path folder = PrepareProgramFolder();
  AutomatedProgram program(folder, BuildFolder());
  ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";
  SetWindowPos(program.Window(), nullptr, 0, 0, 1200, 1000, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(program.Run("FileNew"));
  ASSERT_TRUE(program.Run("NormalQuality"));
  ASSERT_TRUE(program.Run("Elps_05"));
  ClickPage(program, 60, 60);
  // The seal is made; the tool goes back to selecting.
  ASSERT_TRUE(WaitFor([&] { return program.StateOf(L"page.toolMode") == L"0"; }))
      << "tool mode " << testing::PrintToString(program.StateOf(L"page.toolMode"));
  EXPECT_TRUE(program.Shot("e2e_pick_0"));
  struct Click {
    double x, y;
    const wchar_t* element;  // the kind made current, empty for none
  };
  const Click clicks[] = {{60, 60, L""},    {79.4, 60, L"0"}, {63, 63, L""},
                          {60, 40.6, L"0"}, {60, 79.4, L"0"}, {40.6, 60, L"0"}};
  int shot = 0;
  // A larger zoom scrolls the seal partly out of the window: the smaller ones keep it in.
  for (const char* zoom : {"ViewZoomNormal", "ViewZoomOut", "ViewZoomOut"}) {
    ASSERT_TRUE(program.Run(zoom));
    for (const Click& c : clicks) {
      SCOPED_TRACE(testing::Message() << zoom << " at " << c.x << "," << c.y);
      ClickPage(program, 60, 20);  // off the seal: nothing current
      ClickPage(program, c.x, c.y);
      // Any press on the seal selects it: with nothing selected the platform lost the
      // press (seen under load), and it is made again.
      if (!WaitFor([&] { return program.StateOf(L"active.selected") == L"1"; }, 3000))
        ClickPage(program, c.x, c.y);
      EXPECT_TRUE(WaitFor([&] { return program.StateOf(L"page.element") == c.element; }, 10000))
          << "current element " << testing::PrintToString(program.StateOf(L"page.element"))
          << ", pointer at " << testing::PrintToString(program.StateOf(L"statusbar.position"))
          << ", seals selected " << testing::PrintToString(program.StateOf(L"active.selected"));
    }
    EXPECT_TRUE(program.Shot("e2e_pick_" + std::to_string(++shot)));
  }
  program.Exit();
}

// How often the log says a box was cancelled with `text` in it.
int CancelledBoxesWith(AutomatedProgram& program, const std::string& text) {
  std::istringstream log(test_support::ReadAll(program.AutomationFolder() / "automation.log"));
  int count = 0;
  for (std::string line; std::getline(log, line);)
    if (line.starts_with("box cancelled: ") && line.find(text) != std::string::npos) ++count;
  return count;
}

// As a user meets them: a damaged seal file chosen in File > Open is refused with one box
// that names its reason and no window; the log-off's question keeps the program with a
// modified document on Cancel; an accepted end of the session writes the settings file.
TEST(EndToEndTest, ADamagedSealFileIsRefusedOnceAndTheSessionsEndAsksAndWrites) {
  const fs::path folder = PrepareProgramFolder();
  const fs::path templateFile = folder / "Templates" / "SYS_TEMPLATES#24" / kDrawGZhTemplate;
  Bytes damaged = FileBytes(templateFile);
  ASSERT_GT(damaged.size(), 216u);
  std::fill(damaged.begin() + 212, damaged.begin() + 216, 0xFF);  // its picture's length
  const fs::path damagedFile = folder / "My Seals" / "damaged.YZL";
  fs::create_directories(damagedFile.parent_path());
  std::ofstream(damagedFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(damaged.data()),
             static_cast<std::streamsize>(damaged.size()));
  AutomatedProgram program(folder, BuildFolder());
  ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";
  const std::wstring documents = program.StateOf(L"documents");

  // No answer queued: the box is cancelled at once and logged with its text.
  ASSERT_TRUE(program.AnswerDialog(damagedFile.wstring()));
  ASSERT_TRUE(program.Run("FileOpen"));
  EXPECT_EQ(program.StateOf(L"documents"), documents);
  EXPECT_EQ(CancelledBoxesWith(program, "MESSAGE_BOX#"), 1);
  EXPECT_EQ(CancelledBoxesWith(program, "MESSAGE_BOX#3"), 1);
  EXPECT_TRUE(program.Shot("e2e_refused_seal_file"));

  // A modified document: the template opened as one.
  ASSERT_TRUE(program.AnswerDialog(templateFile.wstring()));
  ASSERT_TRUE(program.Run("FileOpenTemplate"));
  ASSERT_EQ(program.StateOf(L"active.modified"), L"1");
  const auto query = [&] {
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutW(program.Window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                  SMTO_ABORTIFHUNG, test_support::kAutomationStepMs, &result),
              0);
    return result;
  };
  const fs::path options = folder / "RunOptions.ini";
  const auto written = [&] { return PackText(options, L"GUIInitialize", L"DrawQuality") != L""; };
  ASSERT_FALSE(written());
  ASSERT_TRUE(program.AnswerBox(L"cancel"));
  EXPECT_EQ(query(), 0u);
  EXPECT_EQ(program.StateOf(L"active.modified"), L"1");
  ASSERT_TRUE(program.AnswerBox(L"no"));
  EXPECT_EQ(query(), 1u);
  EXPECT_FALSE(written());
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(program.Window(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                      test_support::kAutomationStepMs, &ignored);
  EXPECT_TRUE(written());
  program.Exit();
}

// The boxes the log says were cancelled, in order.
std::vector<std::string> CancelledBoxes(AutomatedProgram& program) {
  std::istringstream log(test_support::ReadAll(program.AutomationFolder() / "automation.log"));
  std::vector<std::string> boxes;
  for (std::string line; std::getline(log, line);) {
    if (line.ends_with('\r')) line.pop_back();  // the log is written in text mode
    if (line.starts_with("box cancelled: ")) boxes.push_back(line);
  }
  return boxes;
}

// The visible top-level windows of the program.
std::set<HWND> TopWindowsOf(AutomatedProgram& program) {
  struct Search {
    DWORD process;
    std::set<HWND> found;
  } search{program.Id(), {}};
  EnumWindows(
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->process && IsWindowVisible(window)) s->found.insert(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Pictures from outside as a user meets them. A wallpaper, splash and about picture that
// do not load leave the defaults: the start goes on without a box and the about box
// opens. With a blank document active, every damaged picture chosen in File > Open,
// File > Open Picture and the picture tool is refused within the step's bound with one
// box naming the file and its reason, and the blank document stays as it was.
TEST(EndToEndTest, PicturesThatDoNotLoadAreRefusedOnceAndCloseNothing) {
  const fs::path folder = PrepareProgramFolder();
  const std::vector<test_support::DamagedPicture> damaged = test_support::DamagedPictures();
  ASSERT_FALSE(damaged.empty());
  const fs::path pictures = folder / "My Seals";
  const fs::path maker = folder / "Manufacturer";
  fs::create_directories(pictures);
  fs::create_directories(maker);
  const auto write = [](const fs::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  };
  for (const test_support::DamagedPicture& picture : damaged)
    write(pictures / picture.name, picture.bytes);
  // The maker's splash and about pictures, and a wallpaper whose records cannot be walked.
  write(maker / "Splash.bmp", test_support::RleBomb(4));
  write(maker / "Aboutme.bmp", test_support::RleBomb(4));
  write(maker / "SoftName.bmp", test_support::RleBomb(8));
  const fs::path wallpaper = pictures / "wallpaper.emf";
  write(wallpaper, test_support::MetafileOfZeroRecord());
  const fs::path marker = folder / "Languages" / "MARKER.INI";
  WriteUtf16Ini(folder / "RunOptions.ini", L"[Common]\r\nLanguagePack=" + marker.wstring() +
                                               L"\r\nClientWallPaper=" + wallpaper.wstring() +
                                               L"\r\n");

  AutomatedProgram program(folder, BuildFolder());
  ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";
  EXPECT_TRUE(CancelledBoxes(program).empty()) << "a box at the start";
  EXPECT_TRUE(program.Shot("e2e_pictures_01_default_wallpaper"));
  // The about box: a new window, closed by any key.
  const std::set<HWND> before = TopWindowsOf(program);
  ASSERT_TRUE(program.Post("HelpAbout"));
  HWND about = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    for (HWND window : TopWindowsOf(program))
      if (!before.contains(window)) about = window;
    return about != nullptr;
  })) << "the about box did not open";
  EXPECT_TRUE(program.Shot("e2e_pictures_02_about"));
  PostMessageW(about, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(about) || !IsWindowVisible(about); }));

  ASSERT_TRUE(program.Run("FileNew"));
  const std::wstring documents = program.StateOf(L"documents");
  const std::wstring caption = program.StateOf(L"active.caption");
  const std::pair<const char*, std::function<bool(const fs::path&)>> routes[] = {
      {"File > Open",
       [&](const fs::path& file) {
         return program.AnswerDialog(file.wstring()) && program.Run("FileOpen");
       }},
      {"File > Open Picture",
       [&](const fs::path& file) {
         return program.AnswerDialog(file.wstring()) && program.Run("FileOpenImage");
       }},
      {"picture tool and a click",
       [&](const fs::path& file) {
         if (!program.AnswerDialog(file.wstring()) || !program.Run("EditImageFromFile"))
           return false;
         ClickPage(program, 30, 30);
         return true;
       }},
  };
  for (const test_support::DamagedPicture& picture : damaged) {
    const fs::path file = pictures / picture.name;
    for (const auto& [route, open] : routes) {
      SCOPED_TRACE(std::string(route) + " of " + file.filename().string());
      const size_t boxes = CancelledBoxes(program).size();
      ASSERT_TRUE(open(file)) << "not done within the step's bound";
      // The click's box comes once the page has had the click.
      WaitFor([&] { return CancelledBoxes(program).size() > boxes; }, 10000);
      const std::vector<std::string> after = CancelledBoxes(program);
      ASSERT_EQ(after.size(), boxes + 1);
      EXPECT_NE(after.back().find(file.filename().string()), std::string::npos) << after.back();
      EXPECT_TRUE(after.back().ends_with("MESSAGE_BOX#" + std::to_string(picture.reasonText)))
          << after.back();
      const auto state = program.State();
      EXPECT_EQ(state.at(L"documents"), documents);
      EXPECT_EQ(state.at(L"active.caption"), caption);
      EXPECT_EQ(state.at(L"active.selected"), L"0");
      EXPECT_EQ(state.at(L"active.modified"), L"0");
    }
  }
  EXPECT_TRUE(program.Shot("e2e_pictures_03_blank_kept"));
  program.Exit();
}

HGLOBAL MovableCopy(const Bytes& bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  return memory;
}

// Pastes as a user meets them, with data another program put on the clipboard: with a
// blank document, Edit > Paste by its command. Bitmaps beyond the picture limit and
// damaged seal data are each refused within the step's bound with one box naming the
// reason, the document stays blank, and the clipboard is free afterwards; a small
// picture still pastes. The time and the program's peak memory after each paste are
// printed for the record (the peak only grows: each line is the largest so far).
TEST(EndToEndTest, PastesFromOtherProgramsAreBoundedSaidOnceAndLeaveTheClipboardFree) {
  const fs::path folder = PrepareProgramFolder();
  AutomatedProgram program(folder, BuildFolder());
  ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";
  ASSERT_TRUE(program.Run("FileNew"));
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, program.Id());
  const UINT sealFormat = RegisterClipboardFormatW(L"TESSAROXA_DATA");
  ASSERT_NE(sealFormat, 0u);
  PROCESS_MEMORY_COUNTERS started{};
  GetProcessMemoryInfo(process, &started, sizeof started);
  std::cout << "before the pastes: peak working set " << started.PeakWorkingSetSize / (1024 * 1024)
            << " MiB\n";

  struct Paste {
    std::string name;
    std::function<void()> offer;
    int reasonText;  // its "MESSAGE_BOX" entry; 0 for a paste that places a seal
  };
  std::vector<Paste> pastes = {
      {"1-bit bitmap 16000 x 16000",
       [] { OfferOnClipboard(CF_BITMAP, CreateBitmap(16000, 16000, 1, 1, nullptr)); },
       sealmodel::kPictureTooLargeText},
      {"1-bit bitmap 30000 x 30000",
       [] { OfferOnClipboard(CF_BITMAP, CreateBitmap(30000, 30000, 1, 1, nullptr)); },
       sealmodel::kPictureTooLargeText},
      {"1-bit DIB 16000 x 16000", [] { OfferOnClipboard(CF_DIB, PackedDib(16000, 16000, 1)); },
       sealmodel::kPictureTooLargeText},
  };
  for (const auto& block : sealmodel::test_support::DamagedClipboardBlocks()) {
    pastes.push_back(
        {"seal data: " + block.name,
         [&, bytes = block.bytes] { OfferOnClipboard(sealFormat, MovableCopy(bytes)); },
         sealmodel::kDamagedClipboardText});
  }
  pastes.push_back({"bitmap 40 x 30",
                    [] { OfferOnClipboard(CF_BITMAP, CreateBitmap(40, 30, 1, 32, nullptr)); }, 0});

  for (const Paste& paste : pastes) {
    SCOPED_TRACE(paste.name);
    paste.offer();
    const size_t boxes = CancelledBoxes(program).size();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(program.Run("EditPaste")) << "not done within the step's bound";
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(process, &memory, sizeof memory);
    std::cout << "paste of " << paste.name << ": " << seconds << " s, peak working set "
              << memory.PeakWorkingSetSize / (1024 * 1024) << " MiB\n";
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << "the program kept the clipboard open";
    ASSERT_TRUE(OpenClipboard(nullptr)) << "another program cannot open the clipboard";
    CloseClipboard();
    const std::vector<std::string> after = CancelledBoxes(program);
    const auto state = program.State();
    if (paste.reasonText == 0) {
      EXPECT_EQ(after.size(), boxes);
      EXPECT_EQ(state.at(L"active.modified"), L"1");
      continue;
    }
    EXPECT_EQ(state.at(L"active.modified"), L"0");
    EXPECT_EQ(after.size(), boxes + 1);
    if (after.size() != boxes + 1) continue;
    EXPECT_TRUE(after.back().ends_with("MESSAGE_BOX#" + std::to_string(paste.reasonText)))
        << after.back();
    EXPECT_EQ(state.at(L"active.selected"), L"0");
  }
  EXPECT_TRUE(program.Shot("e2e_paste_01_picture_kept"));
  CloseHandle(process);
  program.Exit();
}

// Laser-path and plotter files that give no job, as a user meets them. Each laser-path
// file the laser-path command is given that holds no job (empty, random bytes, the
// header alone) is refused with one box that says why, and nothing claims a finished
// job; a file whose point fields are no numbers is queued. A plotter file of junk chosen
// in the engrave dialog's file choice gets one box naming it and its reason.
TEST(EndToEndTest, LaserPathAndPlotterFilesWithoutAJobSayWhyOnce) {
  const fs::path folder = PrepareProgramFolder();
  const fs::path files = folder / "My Seals";
  fs::create_directories(files);
  const auto write = [](const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  const std::string header(jobcompiler::kLaserPathHeader);
  const std::pair<const char*, std::string> refused[] = {
      {"empty.EGV", ""},
      {"random.EGV", std::string("\x8f\x00%%%%%\x13\xfe random bytes", 22)},
      {"header.EGV", header},
      {"points-only.EGV", header + "%0%0%0%0%"},
  };
  for (const auto& [name, bytes] : refused) write(files / name, bytes);
  write(files / "words.EGV", header + "%one%two%three%four%IV2450321G001RS0BEaDUFNSE");
  const fs::path junk = files / "junk.PLT";
  write(junk, std::string("\x89PNG\r\n\x1a\n\0\0 junk", 14));

  AutomatedProgram program(folder, BuildFolder());
  ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";
  const auto finished = [&] {
    const std::wstring info = program.StateOf(L"tray.info");
    return info == L"ENGRAVER_STATUS#8" || info.starts_with(L"ENGRAVER_STATUS#9");
  };
  for (const auto& [name, bytes] : refused) {
    SCOPED_TRACE(name);
    const size_t boxes = CancelledBoxes(program).size();
    ASSERT_TRUE(program.Post("AtnLoadEgv"));
    ASSERT_TRUE(FillFileDialog(program, (files / name).wstring()));
    ASSERT_TRUE(WaitFor([&] { return CancelledBoxes(program).size() > boxes; }))
        << "no box within the step's bound";
    program.Settle();
    const std::vector<std::string> after = CancelledBoxes(program);
    ASSERT_EQ(after.size(), boxes + 1);
    EXPECT_NE(after.back().find("MESSAGE_BOX#19"), std::string::npos) << after.back();
    EXPECT_TRUE(after.back().ends_with("MESSAGE_BOX#16")) << after.back();
    EXPECT_FALSE(finished()) << program.StateOf(L"tray.info");
  }
  EXPECT_TRUE(program.Shot("e2e_no_job_01_laser_path"));

  // Point fields that are no numbers read as 0: the job is queued, and nothing is said.
  const size_t boxes = CancelledBoxes(program).size();
  ASSERT_TRUE(program.Post("AtnLoadEgv"));
  ASSERT_TRUE(FillFileDialog(program, (files / "words.EGV").wstring()));
  EXPECT_TRUE(WaitFor([&] {
    return program.StateOf(L"pause.caption").find(L"[1]") != std::wstring::npos;
  })) << program.StateOf(L"pause.caption");
  EXPECT_EQ(CancelledBoxes(program).size(), boxes);

  // The engrave dialog's own file choice.
  ASSERT_TRUE(program.Post("AtnEngraveAny"));
  HWND dialog = WaitForEngraveDialog(program);
  ASSERT_NE(dialog, nullptr) << "the engrave dialog did not open";
  ASSERT_TRUE(Press(dialog, L"ENGRAVE_FORM#55"));
  ASSERT_TRUE(FillFileDialog(program, junk.wstring()));
  const std::wstring why = L"MESSAGE_BOX#0\r\r" + junk.wstring() + L"\r\rMESSAGE_BOX#16";
  HWND box = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (box = test_support::WindowWithChildText(program.Id(), why)); }))
      << "no box naming the plotter file within the step's bound";
  EXPECT_TRUE(program.Shot("e2e_no_job_02_plotter_file"));
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }));
  program.Settle();
  EXPECT_EQ(test_support::WindowWithChildText(program.Id(), why), nullptr) << "a second box";
  ASSERT_TRUE(Press(dialog, L"ENGRAVE_FORM#47"));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
  EXPECT_FALSE(finished()) << program.StateOf(L"tray.info");
  program.Exit();
}

}  // namespace
}  // namespace tessaroxa::designer
