// Jobs of every kind run through the real program on the simulated engraver, judged by
// what the engraver would burn. A cutting job must follow the black pixels of the same
// seal's raster job at the engraver's resolution: its outlines (style 1) or its drawn
// pixels (style 2), within a pixel or two once the two are laid over each other, in the
// order its cutting order asks for. A plotter file cut and engraved, a rotary job and a
// laser-path file run again are judged the same way.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "designer/tests/automation_client_win.h"
#include "designer/tests/end_to_end_steps_win.h"
#include "jobcompiler/engraver_model.h"
#include "jobcompiler/tests/cut_outline_check.h"

namespace tessaroxa::designer {
namespace {

namespace fs = std::filesystem;
using jobcompiler::HeadPoint;
using jobcompiler::LaserSegment;
using jobcompiler::test_support::CutFrame;
using jobcompiler::test_support::PixelPoint;
using jobcompiler::test_support::PixelRows;
using jobcompiler::test_support::PixelSet;
using test_support::AutomatedProgram;
using test_support::WaitFor;
using Segments = std::vector<LaserSegment>;

constexpr int kJobDpi = 500;
constexpr int kJobStep = 2;  // work resolution 250 dpi
constexpr DWORD kJobMs = 180000;

// The options every run here shares: black burnt, cutting slow enough for travel moves
// between distant paths, the frame line kept.
std::wstring JobOptions(const std::wstring& more = L"") {
  return L"Grave=1\r\nSpeed=100\r\nCutSpeed=20\r\nSmartSkipBlank=1\r\nOutBoundsLine=1\r\n"
         L"CuttingNearest=0\r\nCuttingJoinGap=0\r\n" +
         more;
}

Segments ReadSegments(AutomatedProgram& program) {
  const fs::path file = program.AutomationFolder() / "segments.txt";
  Segments segments;
  if (!program.StandIn(L"segments 0 " + file.wstring())) return segments;
  std::istringstream lines(test_support::ReadAll(file));
  LaserSegment s;
  while (lines >> s.from.x >> s.from.y >> s.to.x >> s.to.y) segments.push_back(s);
  return segments;
}

std::string ReadReceived(AutomatedProgram& program) {
  const fs::path file = program.AutomationFolder() / "received.txt";
  return program.StandIn(L"received 0 " + file.wstring()) ? test_support::ReadAll(file)
                                                          : std::string();
}

// True once the text holds a whole job: the engraver has then run all of it.
bool HoldsWholeJob(const std::string& text) {
  for (std::size_t at = text.find('I'); at != std::string::npos; at = text.find('I', at + 1)) {
    const std::string_view rest = std::string_view(text).substr(at);
    if (jobcompiler::ReadOpening(rest) != jobcompiler::TextOpening::kJob) continue;
    std::size_t searched = 0;
    return jobcompiler::JobLength(rest, searched) > 0;
  }
  return false;
}

// The plug-in's combo box that holds `items` items (the style list has 3, the cutting
// orders 6), set to `index` as a choice of the user's would.
bool ChooseInCombo(HWND dialog, int items, int index) {
  struct Search {
    int items;
    HWND found = nullptr;
  } search{items};
  EnumChildWindows(
      dialog,
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        // The framework names its window classes per module: "TxComboBox.<module>".
        if (!std::wstring_view(name).starts_with(L"TxComboBox.") ||
            SendMessageW(window, CB_GETCOUNT, 0, 0) != s->items)
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return false;
  SendMessageW(search.found, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(GetParent(search.found), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(search.found), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(search.found));
  return SendMessageW(search.found, CB_GETCURSEL, 0, 0) == index;
}

// Starts what `start` starts and waits until the engraver has run a whole job and the
// program reports its end; answers the job's laser-on segments.
template <typename Start>
Segments RunJob(AutomatedProgram& program, Start start) {
  const std::size_t before = ReadSegments(program).size();
  const std::size_t sent = ReadReceived(program).size();
  if (!start()) {
    ADD_FAILURE() << "the job did not start";
    return {};
  }
  EXPECT_TRUE(WaitFor([&] { return HoldsWholeJob(ReadReceived(program).substr(sent)); }, kJobMs))
      << "no whole job reached the engraver; tray: " << program.StateOf(L"tray.info");
  EXPECT_TRUE(WaitFor(
      [&] {
        const std::wstring info = program.StateOf(L"tray.info");
        return info == L"ENGRAVER_STATUS#8" || info.starts_with(L"ENGRAVER_STATUS#9[");
      },
      kJobMs))
      << program.StateOf(L"tray.info");
  Segments segments = ReadSegments(program);
  segments.erase(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(before));
  return segments;
}

// The selection engraved from the engrave dialog with the style and cutting order chosen
// there.
Segments EngraveSelection(AutomatedProgram& program, int style, int order = -1) {
  return RunJob(program, [&] {
    if (!program.Post("AtnEngrave")) return false;
    const HWND dialog = test_support::WaitForEngraveDialog(program);
    if (dialog == nullptr || !ChooseInCombo(dialog, 3, style)) return false;
    if (order >= 0 && !ChooseInCombo(dialog, 6, order)) return false;
    return test_support::Press(dialog, L"ENGRAVE_FORM#46");
  });
}

// A new document with one preset seal placed by its drawing tool, selected.
void PlaceTemplate(AutomatedProgram& program, const char* tool) {
  ASSERT_TRUE(program.Run("FileNew"));
  ASSERT_TRUE(program.Run(tool));
  test_support::ClickPage(program, 40, 40);
  WaitFor([&] { return program.StateOf(L"statusbar.selectionSize") != L"0,0"; }, 5000);
  ASSERT_TRUE(program.Run("EditSelectAll"));
  ASSERT_EQ(program.StateOf(L"active.selected"), L"1");
}

// The active document closed without saving it.
void CloseDocument(AutomatedProgram& program) {
  ASSERT_TRUE(program.AnswerBox(L"no"));
  ASSERT_TRUE(program.Run("FileClose"));
}

// The raster job's burnt pixels as rows, with a margin of white around them, and where
// pixel (0, 0) of the rows lies in device steps. Lines run along device y, one pixel
// step apart along x.
struct RasterPicture {
  PixelRows rows;
  CutFrame frame;
};

constexpr int kMargin = 4;

RasterPicture PictureOfRaster(const Segments& raster, std::int64_t step) {
  RasterPicture picture;
  if (raster.empty()) return picture;
  std::int64_t left = std::numeric_limits<std::int64_t>::max(), top = left;
  std::int64_t right = std::numeric_limits<std::int64_t>::min(), bottom = right;
  for (const LaserSegment& s : raster) {
    top = std::min({top, s.from.x, s.to.x});
    bottom = std::max({bottom, s.from.x, s.to.x});
    left = std::min({left, s.from.y, s.to.y});
    right = std::max({right, s.from.y, s.to.y});
  }
  picture.frame = {top - kMargin * step, left - kMargin * step, step, false};
  const std::int64_t rows = (bottom - top) / step + 1 + 2 * kMargin;
  const std::int64_t columns = (right - left) / step + 2 * kMargin;
  picture.rows.assign(rows, std::string(columns, '.'));
  for (const LaserSegment& s : raster) {
    const std::int64_t row = (s.from.x - picture.frame.x) / step;
    for (std::int64_t y = std::min(s.from.y, s.to.y); y < std::max(s.from.y, s.to.y); y += step)
      picture.rows[row][(y - picture.frame.y) / step] = '#';
  }
  return picture;
}

// Black pixels with a white neighbour to the left, right, top or bottom: what style 1
// cuts.
PixelRows Boundary(const PixelRows& rows) {
  PixelRows boundary = rows;
  for (std::size_t y = 1; y + 1 < rows.size(); ++y) {
    for (std::size_t x = 1; x + 1 < rows[y].size(); ++x) {
      if (rows[y][x] == '#' && rows[y][x - 1] == '#' && rows[y][x + 1] == '#' &&
          rows[y - 1][x] == '#' && rows[y + 1][x] == '#')
        boundary[y][x] = '.';
    }
  }
  return boundary;
}

// How badly burnt pixels follow an outline: those farther than one pixel from it and
// outline pixels (with another within two) farther than two from a burnt one.
int OutlineFaults(const PixelRows& outline, const std::vector<PixelPoint>& burnt) {
  const PixelSet outline_pixels(outline);
  const PixelSet burnt_pixels(burnt, outline[0].size(), outline.size());
  int faults = 0;
  for (const auto& [x, y] : burnt) faults += outline_pixels.Near(x, y, 1, true) ? 0 : 1;
  for (std::int64_t y = 0; y < static_cast<std::int64_t>(outline.size()); ++y) {
    for (std::int64_t x = 0; x < static_cast<std::int64_t>(outline[0].size()); ++x) {
      if (outline_pixels.At(x, y) && outline_pixels.Near(x, y, 2, false) &&
          !burnt_pixels.Near(x, y, 2, true))
        ++faults;
    }
  }
  return faults;
}

// The cut laid over the outline with the translation (up to `reach` steps each way) that
// fits best; answers the judgement at that translation, empty when the cut follows it.
std::string JudgeCut(const PixelRows& outline, CutFrame frame, const Segments& cut,
                     std::int64_t reach) {
  int best = std::numeric_limits<int>::max();
  CutFrame best_frame = frame;
  for (std::int64_t dx = -reach; dx <= reach; ++dx) {
    for (std::int64_t dy = -reach; dy <= reach; ++dy) {
      CutFrame moved = frame;
      moved.x += dx;
      moved.y += dy;
      const int faults = OutlineFaults(outline, jobcompiler::test_support::BurntPixels(cut, moved));
      if (faults < best) {
        best = faults;
        best_frame = moved;
      }
    }
  }
  return jobcompiler::test_support::CompareWithOutline(
      outline, jobcompiler::test_support::BurntPixels(cut, best_frame));
}

// A path cut with the laser on without a break.
using Path = std::vector<HeadPoint>;

std::vector<Path> PathsOf(const Segments& cut) {
  std::vector<Path> paths;
  for (const LaserSegment& s : cut) {
    if (paths.empty() || !(paths.back().back() == s.from)) paths.push_back({s.from});
    paths.back().push_back(s.to);
  }
  return paths;
}

double Area(const Path& path) {
  double twice = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const HeadPoint a = path[i], b = path[(i + 1) % path.size()];
    twice += static_cast<double>(a.x - b.x) * static_cast<double>(a.y + b.y);
  }
  return std::abs(twice) / 2;
}

// What the area of a path may differ by from the compiler's: half a pixel at each corner
// a diagonal step cut.
double AreaSlack(const Path& path, std::int64_t step) {
  return 0.5 * static_cast<double>(step * step) * static_cast<double>(path.size());
}

double Distance(HeadPoint a, HeadPoint b) {
  return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

// Non-zero winding of the polygon around the point.
bool Inside(const Path& polygon, HeadPoint p) {
  int winding = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const HeadPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const double side = static_cast<double>(b.x - a.x) * static_cast<double>(p.y - a.y) -
                        static_cast<double>(p.x - a.x) * static_cast<double>(b.y - a.y);
    if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
    if (a.y > p.y && b.y <= p.y && side < 0) --winding;
  }
  return winding != 0;
}

// The path's first pixel in a scan of the picture from the top (device x), left to right
// (device y): where the outline tracing started it.
std::pair<std::int64_t, std::int64_t> ScanStart(const Path& path) {
  std::pair<std::int64_t, std::int64_t> first{std::numeric_limits<std::int64_t>::max(), 0};
  for (const HeadPoint& p : path) first = std::min(first, std::make_pair(p.x, p.y));
  return first;
}

// Empty when the paths come in the order the cutting order asks for.
std::string JudgeOrder(const Segments& cut, int order, std::int64_t step) {
  const std::vector<Path> paths = PathsOf(cut);
  std::ostringstream faults;
  if (paths.size() < 3) return "too few paths to judge: " + std::to_string(paths.size());
  for (std::size_t i = 1; i < paths.size(); ++i) {
    const Path &a = paths[i - 1], &b = paths[i];
    switch (order) {
      case 0:  // the reverse of the tracing's order
      case 1:  // the tracing's order
        if ((order == 1) != (ScanStart(a) < ScanStart(b)))
          faults << "path " << i << " starts out of the tracing's order\n";
        break;
      case 2:  // smallest area first
      case 3:
        if (order == 2 ? Area(a) > Area(b) + AreaSlack(a, step) + AreaSlack(b, step)
                       : Area(a) + AreaSlack(a, step) + AreaSlack(b, step) < Area(b))
          faults << "path " << i << " of area " << Area(b) << " after " << Area(a) << "\n";
        break;
      case 5: {  // nearest first: no later path began nearer to where this one began
        const double taken = std::min(Distance(a.back(), b.front()), Distance(a.back(), b.back()));
        for (std::size_t j = i + 1; j < paths.size(); ++j) {
          const double other =
              std::min(Distance(a.back(), paths[j].front()), Distance(a.back(), paths[j].back()));
          if (other + 4.5 * static_cast<double>(step) < taken)
            faults << "path " << j << " lay nearer than path " << i << "\n";
        }
        break;
      }
      default:
        break;
    }
  }
  if (order == 4) {  // inner paths before the paths around them, the largest last
    const Path& last = paths.back();
    for (std::size_t i = 0; i + 1 < paths.size(); ++i) {
      if (Area(paths[i]) > Area(last) + AreaSlack(last, step))
        faults << "path " << i << " is larger than the last\n";
      for (std::size_t j = i + 1; j + 1 < paths.size(); ++j) {
        if (Inside(paths[i], paths[j].front()) && Inside(paths[i], paths[j].back()))
          faults << "path " << j << " lies inside the earlier path " << i << "\n";
      }
    }
  }
  return faults.str();
}

// Extent of the segments: width along device x and y.
std::pair<std::int64_t, std::int64_t> Extent(const Segments& segments) {
  std::int64_t x0 = std::numeric_limits<std::int64_t>::max(), y0 = x0;
  std::int64_t x1 = std::numeric_limits<std::int64_t>::min(), y1 = x1;
  for (const LaserSegment& s : segments) {
    x0 = std::min({x0, s.from.x, s.to.x});
    x1 = std::max({x1, s.from.x, s.to.x});
    y0 = std::min({y0, s.from.y, s.to.y});
    y1 = std::max({y1, s.from.y, s.to.y});
  }
  return {x1 - x0, y1 - y0};
}

struct Started {
  explicit Started(const test_support::EngraverSetup& setup)
      : folder(test_support::PrepareProgramFolder(setup)),
        program(folder, test_support::BuildFolder()) {}
  fs::path folder;
  AutomatedProgram program;
};

// Three shipped templates of different shapes, each cut in both styles and judged
// against its raster job; the round one's many paths in every cutting order.
TEST(EngraveJobsEndToEndTest, CutsFollowTheRasterPictureInTheirOrder) {
  Started run({kJobDpi, kJobStep, JobOptions()});
  AutomatedProgram& program = run.program;
  ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";
  const struct {
    const char* tool;
    std::vector<int> orders;  // of style 1; style 2 is cut in the first of them
  } seals[] = {
      {"DrawGZh", {0, 1, 2, 3, 4, 5}},  // round
      {"DrawZZS", {4, 3}},              // square
      {"DrawSJ", {5, 1}},               // triangle
  };
  for (const auto& seal : seals) {
    SCOPED_TRACE(seal.tool);
    PlaceTemplate(program, seal.tool);
    const Segments raster = EngraveSelection(program, 0);
    ASSERT_FALSE(raster.empty());
    const RasterPicture picture = PictureOfRaster(raster, kJobStep);
    const PixelRows boundary = Boundary(picture.rows);
    EXPECT_TRUE(program.Shot(std::string("e2e_cut_") + seal.tool));
    for (const int order : seal.orders) {
      SCOPED_TRACE("style 1, order " + std::to_string(order));
      const Segments cut = EngraveSelection(program, 1, order);
      std::cout << seal.tool << ", style 1, order " << order << ": " << cut.size()
                << " segments in " << PathsOf(cut).size() << " paths\n";
      EXPECT_EQ(JudgeCut(boundary, picture.frame, cut, 2 * kJobStep), "");
      EXPECT_EQ(JudgeOrder(cut, order, kJobStep), "");
    }
    SCOPED_TRACE("style 2");
    const Segments drawn = EngraveSelection(program, 2, seal.orders[0]);
    EXPECT_EQ(JudgeCut(picture.rows, picture.frame, drawn, 2 * kJobStep), "");
    CloseDocument(program);
  }
  program.Exit();
}

// A rotary attachment turning one pulse per two steps, a pixel step of 3 and a join gap:
// the picture is stretched along one axis, and the cuts follow the stretched picture.
TEST(EngraveJobsEndToEndTest, RotaryJobsWithAWiderStepAndAJoinGapFollowTheirRasterJob) {
  constexpr int kWideStep = 3;
  Started run({kJobDpi, kWideStep,
               JobOptions(L"CuttingJoinGap=0.3\r\nRotaryWork=1\r\n[RotaryFixture]\r\n"
                          L"RotaryType=1\r\nRotaryRatio=2\r\nRotaryRound=0\r\n")});
  AutomatedProgram& program = run.program;
  ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";
  PlaceTemplate(program, "DrawGZh");
  const Segments raster = EngraveSelection(program, 0);
  ASSERT_FALSE(raster.empty());
  // The round seal is stretched to twice its height along one axis.
  const auto [along_x, along_y] = Extent(raster);
  const double ring = 40.0 * kJobDpi / 25.4;
  EXPECT_NEAR(static_cast<double>(std::max(along_x, along_y)), 2 * ring, 4 * kWideStep);
  EXPECT_NEAR(static_cast<double>(std::min(along_x, along_y)), ring, 4 * kWideStep);
  const RasterPicture picture = PictureOfRaster(raster, kWideStep);
  const Segments outlines = EngraveSelection(program, 1, 4);
  EXPECT_EQ(JudgeCut(Boundary(picture.rows), picture.frame, outlines, 2 * kWideStep), "");
  EXPECT_EQ(JudgeOrder(outlines, 4, kWideStep), "");
  const Segments drawn = EngraveSelection(program, 2, 5);
  EXPECT_EQ(JudgeCut(picture.rows, picture.frame, drawn, 2 * kWideStep), "");
  EXPECT_TRUE(program.Shot("e2e_cut_rotary"));
  program.Exit();
}

// Moves the start and end points of a laser-path file by (dx, dy) steps.
void MoveLaserPathStart(const fs::path& file, long dx, long dy) {
  std::string text = test_support::ReadAll(file);
  std::size_t at = text.find('%');
  ASSERT_NE(at, std::string::npos);
  std::string points = "%";
  for (int field = 0; field < 4; ++field) {
    const std::size_t end = text.find('%', at + 1);
    ASSERT_NE(end, std::string::npos);
    const long value = std::stol(text.substr(at + 1, end - at - 1)) + (field % 2 == 0 ? dx : dy);
    points += std::to_string(value) + "%";
    at = end;
  }
  text.replace(text.find('%'), at + 1 - text.find('%'), points);
  std::ofstream(file, std::ios::binary) << text;
}

// A plotter file: an L, a rectangle far from it and a slanted line.
constexpr char kPlotterDrawing[] =
    "IN;SP1;PU0,0;PD0,300,40,300;PU200,20;PD380,20,380,160,200,160,200,20;PU60,40;PD160,240;";

// The engrave dialog for a file, the style chosen before the file is opened.
Segments EngraveFile(AutomatedProgram& program, const fs::path& file, int style) {
  return RunJob(program, [&] {
    if (!program.Post("AtnEngraveAny")) return false;
    const HWND dialog = test_support::WaitForEngraveDialog(program);
    if (dialog == nullptr || !ChooseInCombo(dialog, 3, style)) return false;
    if (!test_support::Press(dialog, L"ENGRAVE_FORM#55")) return false;
    if (!test_support::FillFileDialog(program, file.wstring())) return false;
    program.Settle();
    return test_support::Press(dialog, L"ENGRAVE_FORM#46");
  });
}

// A plotter file engraved and cut; then a seal's cutting job written to a laser-path
// file and run from it burns what the job burnt when it was sent directly.
TEST(EngraveJobsEndToEndTest, PlotterFilesAndLaserPathFilesRunAsTheirJobs) {
  Started run({kJobDpi, kJobStep, JobOptions()});
  AutomatedProgram& program = run.program;
  const fs::path seals = run.folder / "My Seals";
  fs::create_directories(seals);
  const fs::path drawing = seals / "drawing.plt";
  std::ofstream(drawing, std::ios::binary) << kPlotterDrawing;
  ASSERT_TRUE(program.Start()) << "the program did not report ready within a minute";

  const Segments raster = EngraveFile(program, drawing, 0);
  ASSERT_FALSE(raster.empty());
  const RasterPicture picture = PictureOfRaster(raster, kJobStep);
  const Segments cut = EngraveFile(program, drawing, 2);
  EXPECT_EQ(JudgeCut(picture.rows, picture.frame, cut, 4 * kJobStep), "");
  EXPECT_TRUE(program.Shot("e2e_cut_plotter_file"));

  PlaceTemplate(program, "DrawZZS");
  const Segments direct = EngraveSelection(program, 1, 4);
  ASSERT_FALSE(direct.empty());
  const fs::path egv = seals / "name seal.EGV";
  ASSERT_TRUE(program.Post("AtnEngrave"));
  const HWND dialog = test_support::WaitForEngraveDialog(program);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(test_support::Press(dialog, L"ENGRAVE_FORM#7"));  // to a file
  ASSERT_TRUE(program.Settle());
  ASSERT_TRUE(test_support::Press(dialog, L"ENGRAVE_FORM#46"));
  ASSERT_TRUE(test_support::FillFileDialog(program, egv.wstring()));
  ASSERT_TRUE(test_support::InfoStartsWith(program, L"ENGRAVER_STATUS#16\r"))
      << program.StateOf(L"tray.info");
  // As if written where the origin lay elsewhere: the head is not at the file's start
  // when it runs, so the job is sent after a head move.
  MoveLaserPathStart(egv, 40, 70);
  // Loaded, the file's job waits in the queue until it is started.
  ASSERT_TRUE(program.Post("AtnLoadEgv"));
  ASSERT_TRUE(test_support::FillFileDialog(program, egv.wstring()));
  EXPECT_TRUE(program.Shot("e2e_cut_laser_path_file_loaded"));
  ASSERT_TRUE(WaitFor([&] { return program.StateOf(L"pause.caption") == L"[1]START#100"; }))
      << program.StateOf(L"pause.caption");
  const Segments replayed = RunJob(program, [&] { return program.Run("AtnPause"); });
  ASSERT_EQ(replayed.size(), direct.size());
  const HeadPoint shift{replayed[0].from.x - direct[0].from.x,
                        replayed[0].from.y - direct[0].from.y};
  std::cout << "laser-path file run " << shift.x << "," << shift.y << " steps from the job\n";
  for (std::size_t i = 0; i < direct.size(); ++i) {
    ASSERT_EQ(replayed[i].from, (HeadPoint{direct[i].from.x + shift.x, direct[i].from.y + shift.y}))
        << i;
    ASSERT_EQ(replayed[i].to, (HeadPoint{direct[i].to.x + shift.x, direct[i].to.y + shift.y})) << i;
  }
  EXPECT_TRUE(program.Shot("e2e_cut_laser_path_file"));
  program.Exit();
}

}  // namespace
}  // namespace tessaroxa::designer
