// A contact sheet of one document under the view settings and three zooms, each cell
// the main window as the screen shows it, written beside the test program for a person
// to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/tests/screenshot_win.h"
#include "designer/tests/command_fixture_win.h"
#include "imaging/pixmap.h"

namespace tessaroxa::designer {
namespace {

using test_support::CommandTest;

constexpr int kCellWidth = 400, kCellHeight = 288, kLabelHeight = 18, kColumns = 4;

// A 24-bit sheet the cells are drawn into.
class Sheet {
 public:
  Sheet(int cells) : rows_((cells + kColumns - 1) / kColumns) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), Width(), -Height(), 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, Width(), Height(), WHITENESS);
  }
  ~Sheet() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  int Width() const { return kColumns * kCellWidth; }
  int Height() const { return rows_ * (kCellHeight + kLabelHeight); }

  // The window's screen area scaled into cell `index`; a sum of the cell's pixels back.
  std::uint64_t AddCell(int index, HWND window, const std::wstring& label) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    framework::Application().ProcessMessages();
    GdiFlush();
    RECT area{};
    GetWindowRect(window, &area);
    const int x = (index % kColumns) * kCellWidth;
    const int y = (index / kColumns) * (kCellHeight + kLabelHeight);
    HDC screen = GetDC(nullptr);
    SetStretchBltMode(dc_, HALFTONE);
    StretchBlt(dc_, x, y + kLabelHeight, kCellWidth - 4, kCellHeight - 4, screen, area.left,
               area.top, area.right - area.left, area.bottom - area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    TextOutW(dc_, x + 2, y + 1, label.c_str(), static_cast<int>(label.size()));
    GdiFlush();
    std::uint64_t sum = 0;
    for (int row = y + kLabelHeight; row < y + kLabelHeight + kCellHeight - 4; ++row)
      for (int col = x * 3; col < (x + kCellWidth - 4) * 3; ++col) sum = sum * 31 + Row(row)[col];
    return sum;
  }

  bool WritePng(const std::string& path) const {
    imaging::Pixmap picture;
    return controls::test_support::CopyDibRows(bits_, Width(), Height(), picture) &&
           controls::test_support::WritePng(picture, path);
  }

 private:
  const std::uint8_t* Row(int y) const {
    const size_t stride = (static_cast<size_t>(Width()) * 3 + 3) & ~size_t{3};
    return static_cast<const std::uint8_t*>(bits_) + stride * static_cast<size_t>(y);
  }

  int rows_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

using ViewContactSheetTest = CommandTest;

TEST_F(ViewContactSheetTest, OneDocumentUnderEachViewSettingAndThreeZooms) {
  // The client's edge follows the flat view only through the frame's procedures.
  form->InstallSubclasses(RegisterWindowMessageW(L"tessaroxa-view-sheet"));
  TfrmChild& child = NewChild();
  AddSeal(child, 30, 30);
  AddSeal(child, 80, 60, geometry::ekRectangle);
  child.Page()->AddToSelection(AddSeal(child, 130, 40, geometry::ekStar));
  SetForegroundWindow(form->Handle());
  framework::Application().ProcessMessages();
  auto toggle = [this](std::vector<const char*> commands) {
    return [this, commands] {
      for (const char* command : commands) EXPECT_TRUE(Run(command)) << command;
    };
  };
  // The zooms in the page view: percentages about the view's centre, then the selection.
  auto zoom = [this, &child](int value) {
    return [this, &child, value] {
      if (!IsChecked("ViewPage")) {
        EXPECT_TRUE(Run("ViewPage"));
      }
      EXPECT_TRUE(form->ZoomDocument(child, value, 2));
    };
  };
  const struct {
    const wchar_t* label;
    std::function<void()> set, reset;
  } cells[] = {
      {L"as created (page width)", nullptr, nullptr},
      {L"grid off", toggle({"ViewGrid"}), toggle({"ViewGrid"})},
      {L"rulers off", toggle({"ViewRuler"}), toggle({"ViewRuler"})},
      {L"page view", toggle({"ViewPage"}), toggle({"ViewPage"})},
      {L"scroll bars on", toggle({"ViewHorzScrollBar", "ViewVertScrollBar"}),
       toggle({"ViewHorzScrollBar", "ViewVertScrollBar"})},
      {L"flat client off", toggle({"ViewFlat"}), toggle({"ViewFlat"})},
      {L"full screen", toggle({"ViewFullScreen"}), toggle({"ViewFullScreen"})},
      {L"menu and tool bar off", toggle({"ViewMenu", "ViewToolBar"}),
       toggle({"ViewMenu", "ViewToolBar"})},
      {L"page view, zoom 50%", zoom(50), nullptr},
      {L"page view, zoom 100%", zoom(100), nullptr},
      {L"page view, zoom to the selection", zoom(0), nullptr},
  };
  Sheet sheet(static_cast<int>(std::size(cells)));
  std::vector<std::uint64_t> sums;
  for (size_t i = 0; i < std::size(cells); ++i) {
    if (cells[i].set) cells[i].set();
    framework::Application().ProcessMessages();
    sums.push_back(sheet.AddCell(static_cast<int>(i), form->Handle(), cells[i].label));
    // No caption written over another, in the bars and panels as well.
    EXPECT_EQ(controls::test_support::OverlappingCaptions(*form), std::vector<std::string>{})
        << "cell " << i;
    if (cells[i].reset) cells[i].reset();
  }
  EXPECT_TRUE(sheet.WritePng(TESSAROXA_VIEW_SHEET));
  // Every setting shows: no cell looks like the window as created.
  for (size_t i = 1; i < sums.size(); ++i)
    EXPECT_NE(sums[i], sums[0]) << "cell " << i << " shows no change";
}

}  // namespace
}  // namespace tessaroxa::designer
