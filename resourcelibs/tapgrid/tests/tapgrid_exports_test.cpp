/*
 * Drives the exported functions with a recording key sender in place of the real one, a 600x210
 * 24-bit DIB as the paint target, and the picture loaded by its default name. The tests check
 * bounds validation, hit testing, the exact event sequences and result words, the pixel colours
 * after painting, and the refusal of missing inputs. The last test loads the built Tapgrid.dll
 * from beside the test executable and calls its exported loader.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/key_sender_win.h"
#include "resourcelibs/tapgrid/key_actions.h"
#include "resourcelibs/tapgrid/key_layout.h"
#include "resourcelibs/tapgrid/tapgrid.h"

namespace tessaroxa::tapgrid {
namespace {

// The recorder is a plain function pointer with no context, so events collect in this global;
// SetUp clears it before each test.
std::vector<KeyEvent> gSent;

// Keeps what the key went out as; the scan code is the system's for the key.
void Record(BYTE vk, BYTE scan, DWORD flags) {
  // Each event must carry the scan code that the system maps for its virtual key.
  EXPECT_EQ(scan, static_cast<BYTE>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)));
  gSent.push_back({vk, (flags & KEYEVENTF_KEYUP) == 0});
}

class TapgridTest : public testing::Test {
 protected:
  void SetUp() override {
    gSent.clear();
    // The previous sender is kept so that TearDown can put it back.
    previous_ = SetKeySender(&Record);
    ASSERT_TRUE(SetKeyBoundsRect(keys_, 51));
    picture_ = LoadKeybrdTexture(nullptr);
    ASSERT_NE(picture_, nullptr);
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The target is larger than the 576x201 picture, so pixels such as (575,200) lie inside it.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 600, 210, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    target_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The old object is kept so that TearDown can select it back before deleting the DIB. A bitmap
    // still selected into a device context should not be deleted.
    old_ = SelectObject(dc_, target_);
  }
  void TearDown() override {
    SetKeySender(previous_);
    SelectObject(dc_, old_);
    DeleteObject(target_);
    DeleteDC(dc_);
    DeleteObject(picture_);
  }

  // GetPixel returns 0x00BBGGRR, and the expected colours below are written in that order.
  COLORREF At(int x, int y) { return GetPixel(dc_, x, y); }

  RECT keys_[52]{};
  HBITMAP picture_ = nullptr;
  HDC dc_ = nullptr;
  HBITMAP target_ = nullptr;
  HGDIOBJ old_ = nullptr;
  KeySenderFn previous_ = nullptr;
};

TEST_F(TapgridTest, KeyBoundsNeedTheHighestIndex51) {
  RECT keys[52];
  for (RECT& r : keys) r = {7, 7, 7, 7};
  // A wrong highest index leaves the array untouched, so the value 7 survives.
  EXPECT_FALSE(SetKeyBoundsRect(keys, 50));
  EXPECT_EQ(keys[0].left, 7);
  EXPECT_TRUE(SetKeyBoundsRect(keys, 51));
  EXPECT_EQ(keys[49].left, 150);
  EXPECT_EQ(keys[49].bottom, 197);
  EXPECT_EQ(GetKeyDown(4, 4, keys, 51), 0);
  // Point (40,20) lies on key 0's excluded right edge, in the gap before key 1.
  EXPECT_EQ(GetKeyDown(40, 20, keys, 51), 255);
  EXPECT_EQ(GetKeyDown(4, 4, nullptr, 51), 255);
}

TEST_F(TapgridTest, PressingAndReleasingSendTheExactKeyEvents) {
  EXPECT_EQ(TapgridKeyDown(dc_, true, 1, keys_, 51), 0x0131);
  EXPECT_EQ(gSent, (std::vector<KeyEvent>{{0x10, true}, {'1', true}}));
  gSent.clear();
  EXPECT_EQ(TapgridKeyUp(dc_, picture_, true, 1, keys_, 51), 0x0131);
  EXPECT_EQ(gSent, (std::vector<KeyEvent>{{'1', false}, {0x10, false}}));

  gSent.clear();
  EXPECT_EQ(TapgridKeyDown(dc_, true, 15, keys_, 51), 0x0151);
  EXPECT_EQ(gSent, (std::vector<KeyEvent>{{'Q', true}}));

  gSent.clear();
  // Key 51 sends virtual key 0 and returns 0, which differs from the failure value 0xFFFF.
  EXPECT_EQ(TapgridKeyUp(dc_, picture_, true, 51, keys_, 51), 0);
  EXPECT_EQ(gSent, (std::vector<KeyEvent>{{0, false}}));

  gSent.clear();
  EXPECT_EQ(TapgridKeyUp(dc_, picture_, true, 255, keys_, 51), 0xFFFF);
  EXPECT_EQ(TapgridKeyDown(dc_, true, 52, keys_, 51), 0xFFFF);
  EXPECT_TRUE(gSent.empty());
}

TEST_F(TapgridTest, KeyboardPaintsFrameLampAndPressedKey) {
  ASSERT_TRUE(DrawCustomKeyboard(dc_, picture_, true, 15, keys_, 51));
  EXPECT_EQ(At(0, 0), 0xB99D7Fu);
  EXPECT_EQ(At(575, 200), 0xB99D7Fu);
  // Point (70,89) lies inside caps key 48's rectangle, where the lamp is drawn. It reads 0x00F000
  // when on and 0x005100 when off.
  EXPECT_EQ(At(70, 89), 0x00F000u);
  // Pressed, the picture's face is ANDed onto the grey face.
  EXPECT_EQ(At(keys_[15].left + 4, keys_[15].top + 4), 0xE4E4E4u & 0xFAFAFAu);
  // Painting key 15 leaves its neighbour key 16 at the plain face colour.
  EXPECT_EQ(At(keys_[16].left + 4, keys_[16].top + 4), 0xFAFAFAu);

  ASSERT_TRUE(DrawKeyUpState(dc_, picture_, &keys_[15]));
  EXPECT_EQ(At(keys_[15].left + 4, keys_[15].top + 4), 0xFAFAFAu);
  ASSERT_TRUE(DrawCapitalLockState(dc_, false));
  EXPECT_EQ(At(70, 89), 0x005100u);
}

TEST_F(TapgridTest, MissingInputsPaintNothing) {
  EXPECT_FALSE(DrawCustomKeyboard(nullptr, picture_, false, 0, keys_, 51));
  EXPECT_FALSE(DrawCustomKeyboard(dc_, nullptr, false, 0, keys_, 51));
  EXPECT_FALSE(DrawCapitalLockState(nullptr, true));
  const RECT empty{10, 10, 10, 20};
  // A rectangle of zero width (left equals right) is refused rather than painted.
  EXPECT_FALSE(DrawKeyDownState(dc_, &empty));
  EXPECT_FALSE(DrawKeyUpState(dc_, nullptr, &keys_[0]));
  EXPECT_EQ(LoadKeybrdTexture(L"NOSUCHPICTURE"), nullptr);
}

// The shipped library holds the same picture, found by its default name.
TEST(TapgridLibrary, HoldsTheKeyboardPicture) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  ASSERT_GT(length, 0u);
  std::wstring folder(path, length);
  // Everything after the last separator is cut off, and the separator itself is kept. With no
  // separator, npos + 1 is 0 and the folder becomes empty.
  folder.resize(folder.find_last_of(L"\\/") + 1);
  HMODULE library = LoadLibraryW((folder + L"Tapgrid.dll").c_str());
  ASSERT_NE(library, nullptr);
  auto load = reinterpret_cast<HBITMAP(WINAPI*)(const wchar_t*)>(
      reinterpret_cast<void*>(GetProcAddress(library, "LoadKeybrdTexture")));
  ASSERT_NE(load, nullptr);
  // An empty name selects the default picture, just as null does in SetUp.
  HBITMAP picture = load(L"");
  ASSERT_NE(picture, nullptr);
  BITMAP info{};
  GetObjectW(picture, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 576);
  EXPECT_EQ(info.bmHeight, 201);
  // The returned bitmap belongs to the caller, so it is deleted before the library is freed.
  DeleteObject(picture);
  FreeLibrary(library);
}

}  // namespace
}  // namespace tessaroxa::tapgrid
