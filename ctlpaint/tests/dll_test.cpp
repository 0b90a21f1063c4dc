// Paintvane.dll as importers see it: its export names, resources and version block.
#include <gtest/gtest.h>

#include <string>

#include "ctlpaint/paintvane.h"
#include "imaging/pixvane.h"

namespace {

using LoadCursorFn = HCURSOR(WINAPI*)(const char*);
using LoadBitmapFn = HBITMAP(WINAPI*)(const wchar_t*);

// This only finds the DLL if it is already loaded in the process, since nothing here loads it. A
// null handle fails the first assertion.
HMODULE Library() { return GetModuleHandleW(L"Paintvane.dll"); }

template <typename Fn>
Fn Export(const char* name) {
  // The cast through void* turns the FARPROC into the wanted pointer type. A missing export gives
  // null, which each test checks before calling.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(Library(), name)));
}

TEST(PaintvaneDllTest, CursorsByName) {
  ASSERT_NE(Library(), nullptr);
  // The export named LoadCursorW takes a narrow cursor name, unlike the platform function of that
  // name.
  const auto load_cursor = Export<LoadCursorFn>("LoadCursorW");
  ASSERT_NE(load_cursor, nullptr);
  // The alias reaches the library's own routine, not the platform's.
  EXPECT_NE(
      reinterpret_cast<void*>(load_cursor),
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "LoadCursorW")));
  // Every name must load as a cursor, not an icon, with a mask 32 pixels wide.
  const char* names[] = {
      "CURSOR_CLKSELECT",  "CURSOR_CROSS",   "CURSOR_DELETE",      "CURSOR_DRAGHANDLE",
      "CURSOR_DRAGING",    "CURSOR_DRAWING", "CURSOR_HANDDRAWING", "CURSOR_HAND_1",
      "CURSOR_HAND_2",     "CURSOR_INSERT",  "CURSOR_INSERTICON",  "CURSOR_LOCKED",
      "CURSOR_MOVE_BEGIN", "CURSOR_MOVING",  "CURSOR_REPLACEICON", "CURSOR_TIPS",
      "CURSOR_ZOOM",       "CURSOR_ZOOMIN",  "CURSOR_ZOOMOUT"};
  for (const char* name : names) {
    const HCURSOR cursor = load_cursor(name);
    ASSERT_NE(cursor, nullptr) << name;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info)) << name;
    EXPECT_FALSE(info.fIcon) << name;
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof(mask), &mask);
    EXPECT_EQ(mask.bmWidth, 32) << name;
    // GetIconInfo returns bitmaps that the caller must delete. A monochrome cursor has no colour
    // bitmap.
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
  // An unknown name and a null name both give null, not some fallback cursor.
  EXPECT_EQ(load_cursor("CURSOR_NONE"), nullptr);
  EXPECT_EQ(load_cursor(nullptr), nullptr);
}

TEST(PaintvaneDllTest, PicturesByNameAtTheirSizes) {
  const auto load_bitmap = Export<LoadBitmapFn>("LoadBitmapW");
  ASSERT_NE(load_bitmap, nullptr);
  struct Case {
    const wchar_t* name;
    int width, height;
  };
  // Each picture must load at exactly this size in pixels.
  const Case cases[] = {{L"STATUSBAR_ICONS", 120, 12}, {L"PAGECONTROL_ICONS", 48, 14},
                        {L"DIRVIEW_ICONS", 96, 48},    {L"APPLICATION_EYE1", 60, 23},
                        {L"APPLICATION_EYE2", 60, 23}, {L"COLOR_BAR", 6, 32}};
  for (const Case& c : cases) {
    const HBITMAP bitmap = load_bitmap(c.name);
    ASSERT_NE(bitmap, nullptr) << std::wstring(c.name).c_str();
    BITMAP description{};
    GetObjectW(bitmap, sizeof(description), &description);
    EXPECT_EQ(description.bmWidth, c.width);
    EXPECT_EQ(description.bmHeight, c.height);
    DeleteObject(bitmap);
  }
  // An unknown picture name gives null.
  EXPECT_EQ(load_bitmap(L"NO_SUCH_PICTURE"), nullptr);
}

TEST(PaintvaneDllTest, OwnVersionBlock) {
  wchar_t file[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(Library(), file, MAX_PATH), 0u);
  wchar_t buffer[1024];
  // Index 2 must give the library's description, and index 6 must give the file name.
  ASSERT_GT(GetBrandmintW(file, buffer, 2), 0);
  EXPECT_EQ(std::wstring(buffer), L"Tessaroxa control painting library");
  ASSERT_GT(GetBrandmintW(file, buffer, 6), 0);
  EXPECT_EQ(std::wstring(buffer), L"Paintvane.dll");
}

// What the geometry library will import: called through the DLL, pre-filled page.
TEST(PaintvaneDllTest, StretchPrintKeepsThePageUnderWhite) {
  // The picture is a 4 x 4 bitmap whose left two columns are made white and right two stay black.
  // It is stretched onto an 8 x 8 red page with white as the transparent colour.
  HBITMAP picture = Create24BitDIBitmap(4, 4);  // all black
  HDC picture_dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old_picture = SelectObject(picture_dc, picture);
  RECT left_half{0, 0, 2, 4};
  FillRect(picture_dc, &left_half, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The picture is released from its DC here because StretchPrint selects it into a DC of its own.
  SelectObject(picture_dc, old_picture);
  DeleteDC(picture_dc);

  HBITMAP page = Create24BitDIBitmap(8, 8);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old_page = SelectObject(dc, page);
  RECT all{0, 0, 8, 8};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, red);
  DeleteObject(red);
  EXPECT_TRUE(StretchPrint(dc, picture, 0, 0, 8, 8, true, false, RGB(255, 255, 255), COLORONCOLOR));
  // Pixel (1, 3) lies under the white half, so the red page shows through. Pixel (6, 3) lies under
  // the black half and is painted black.
  EXPECT_EQ(GetPixel(dc, 1, 3), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 6, 3), RGB(0, 0, 0));
  SelectObject(dc, old_page);
  DeleteDC(dc);
  DeleteObject(page);
  DeleteObject(picture);
}

}  // namespace

namespace {

// The folder views' two icons, cut out of the library's own strip.
TEST(PaintvaneDllTest, DirviewIcons) {
  for (int index : {0, 1}) {
    // Indices 0 and 1 each give a 48 x 48 bitmap that the test must delete. Indices 2 and -1 give
    // null.
    const HBITMAP icon = QelUnicodeDirviewGetIcon(index);
    ASSERT_NE(icon, nullptr) << index;
    BITMAP info{};
    ASSERT_NE(GetObjectW(icon, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 48);
    EXPECT_EQ(info.bmHeight, 48);
    EXPECT_EQ(QelUnicodeDirviewObjHeight(nullptr, icon),
              QelUnicodeDirviewObjHeight(nullptr, nullptr));  // 48 high, as without an icon
    DeleteObject(icon);
  }
  EXPECT_EQ(QelUnicodeDirviewGetIcon(2), nullptr);
  EXPECT_EQ(QelUnicodeDirviewGetIcon(-1), nullptr);
}

}  // namespace
