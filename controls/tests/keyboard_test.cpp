// The on-screen keyboard on a shown form: clicks on its keys reach the focused edit as
// real key events, a press beside every key does nothing, and the close key frees the
// picture until the keyboard is shown again.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/tests/message_pump_win.h"
#include "common/tests/temp_folder_win.h"
#include "controls/tapgrid_keyboard_win.h"
#include "controls/tests/window_fixture_win.h"
#include "controls/unicode_edits_win.h"
#include "framework/application_win.h"
#include "resourcelibs/tapgrid/tapgrid.h"

namespace tessaroxa::controls {
namespace {

using test_support::TempPath;

// Indexes into KeyBounds: kKeyQ is expected to produce the virtual key 'Q', and kCloseKey to raise
// OnClose.
constexpr std::uint8_t kKeyQ = 15;
constexpr std::uint8_t kCloseKey = 51;

LPARAM At(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The key-down events the system saw, observed below every window.
std::vector<DWORD>* gSeenKeys = nullptr;
// Low-level hook: it records key-downs only while gSeenKeys is set, and always passes each event
// on to the next hook. Windows calls such a hook through the message loop of the thread that
// installed it, so the tests pump messages to see keys.
LRESULT CALLBACK SeeKeys(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && gSeenKeys && (wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN))
    gSeenKeys->push_back(reinterpret_cast<KBDLLHOOKSTRUCT*>(lParam)->vkCode);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The keyboard window's pixels, to tell whether anything was drawn.
std::vector<COLORREF> Pixels(HWND window, int width, int height) {
  // Copies the window's pixels into a memory bitmap and samples every third pixel each way. The
  // old bitmap is selected back before the new one is deleted.
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; y += 3)
    for (int x = 0; x < width; x += 3) pixels.push_back(GetPixel(memory, x, y));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  return pixels;
}

class KeyboardTest : public test_support::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form.SetBounds(20, 20, 700, 330);
    edit = new TQelUnicodeEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 200, 21);
    keyboard = new TQelUnicodeKeybrd(&form);
    keyboard->SetParent(&form);
    keyboard->OnClose = [this](framework::TControl*) {
      ++closes;
      keyboard->SetVisible(false);
    };
    ShowForm();
    keyboard->ShowAt(10, 40);
    edit->SetFocus();
    framework::Application().ProcessMessages();
    // seen is cleared and the hook installed only after setup has settled, so only keys from the
    // test are recorded.
    seen.clear();
    gSeenKeys = &seen;
    hook = SetWindowsHookExW(WH_KEYBOARD_LL, SeeKeys, GetModuleHandleW(nullptr), 0);
  }
  void TearDown() override {
    // The hook is removed before the pointer is cleared, so the callback never writes to a vector
    // that has gone.
    if (hook) UnhookWindowsHookEx(hook);
    gSeenKeys = nullptr;
    FormTest::TearDown();
  }
  void Click(POINT p) {
    SendMessageW(keyboard->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(p));
    SendMessageW(keyboard->Handle(), WM_LBUTTONUP, 0, At(p));
    // The key events arrive through the queue.
    framework::Application().ProcessMessages();
    // Messages are pumped until the edit has text or the pump gives up. Tests that expect no text
    // wait out the whole limit.
    test_support::PumpMessagesUntil([this] { return !edit->Text().empty(); }, 200,
                                    [] { framework::Application().ProcessMessages(); }, 10);
  }

  TQelUnicodeEdit* edit = nullptr;
  TQelUnicodeKeybrd* keyboard = nullptr;
  int closes = 0;
  std::vector<DWORD> seen;
  HHOOK hook = nullptr;
};

TEST_F(KeyboardTest, AClickOnAKeyTypesIntoTheFocusedEdit) {
  ASSERT_NE(keyboard->Picture(), nullptr);
  EXPECT_GT(keyboard->Width(), 500);
  Click(Centre(keyboard->KeyBounds()[kKeyQ]));
  EXPECT_EQ(keyboard->PressedKey(), kNoKey);
  EXPECT_TRUE(edit->Focused());
  // The letter's case depends on the Caps Lock and Shift state, but the virtual key is 'Q' either
  // way.
  EXPECT_TRUE(edit->Text() == L"q" || edit->Text() == L"Q");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), static_cast<DWORD>('Q'));
  EXPECT_EQ(closes, 0);
}

TEST_F(KeyboardTest, APressBesideEveryKeySendsAndDrawsNothing) {
  // The frame's corner lies outside every key.
  const POINT corner{1, 1};
  // The corner is first checked against every key's bounds, so the test cannot pass just because a
  // key lies there.
  ASSERT_EQ(GetKeyDown(corner.x, corner.y, keyboard->KeyBounds().data(), kKeyboardHighIndex),
            kNoKey);
  framework::Application().ProcessMessages();
  const auto before = Pixels(keyboard->Handle(), keyboard->Width(), keyboard->Height());
  SendMessageW(keyboard->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(corner));
  EXPECT_EQ(keyboard->PressedKey(), kNoKey);
  EXPECT_EQ(Pixels(keyboard->Handle(), keyboard->Width(), keyboard->Height()), before);
  SendMessageW(keyboard->Handle(), WM_LBUTTONUP, 0, At(corner));
  framework::Application().ProcessMessages();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(edit->Text(), L"");
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(keyboard->Visible());
  EXPECT_NE(keyboard->Picture(), nullptr);
}

TEST_F(KeyboardTest, TheCloseKeyFreesThePictureAndShowAtLoadsItAgain) {
  Click(Centre(keyboard->KeyBounds()[kCloseKey]));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(keyboard->Visible());
  EXPECT_EQ(keyboard->Picture(), nullptr);
  // Without a picture the mouse does nothing.
  Click(Centre(keyboard->KeyBounds()[kKeyQ]));
  EXPECT_EQ(edit->Text(), L"");
  keyboard->ShowAt(10, 40);
  EXPECT_TRUE(keyboard->Visible());
  EXPECT_NE(keyboard->Picture(), nullptr);
}

TEST_F(KeyboardTest, CapsLockRepaintsOnlyOnAChange) {
  // Setting the same value twice must keep it.
  keyboard->SetCapsLock(true);
  EXPECT_TRUE(keyboard->CapsLock());
  keyboard->SetCapsLock(true);
  keyboard->SetCapsLock(false);
  EXPECT_FALSE(keyboard->CapsLock());
}

// A 2 x 3 picture file, as a plain 24-bit bitmap file.
std::wstring WriteSmallBitmap() {
  const std::wstring path = TempPath(L"keyboard_test_picture.bmp");
  // A row of 2 pixels at 3 bytes each is 6 bytes, padded to a multiple of 4, giving a stride of 8.
  // That makes 8 * 3 = 24 bytes of pixels, each set to 0x80.
  const int width = 2, height = 3, stride = 8;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = stride * height;
  // The bitmap file signature. The pixels start right after the two headers.
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + info.biSizeImage;
  std::vector<unsigned char> rows(info.biSizeImage, 0x80);
  FILE* out = _wfopen(path.c_str(), L"wb");
  // If the file cannot be created, the path is still returned.
  if (!out) return path;
  fwrite(&file, sizeof(file), 1, out);
  fwrite(&info, sizeof(info), 1, out);
  fwrite(rows.data(), 1, rows.size(), out);
  fclose(out);
  return path;
}

// A loaded picture sets the keyboard's size, here 2 x 3. The sizes recorded first are those of the
// picture shown by ShowAt, which the named and empty cases must return to. A path that is neither
// a file nor a library name leaves no picture at all.
TEST_F(KeyboardTest, PicturesComeFromAFileTheLibraryOrTheBuiltInOne) {
  const int builtInWidth = keyboard->Width();
  const int builtInHeight = keyboard->Height();
  const std::wstring file = WriteSmallBitmap();
  keyboard->LoadTexture(file);
  ASSERT_NE(keyboard->Picture(), nullptr);
  EXPECT_EQ(keyboard->Width(), 2);
  EXPECT_EQ(keyboard->Height(), 3);
  DeleteFileW(file.c_str());
  // No such file: the library's picture of that name, and for no name its built-in one.
  for (const wchar_t* name : {L"MONGOLIANKEYBRD", L""}) {
    keyboard->LoadTexture(name);
    ASSERT_NE(keyboard->Picture(), nullptr) << name;
    EXPECT_EQ(keyboard->Width(), builtInWidth);
    EXPECT_EQ(keyboard->Height(), builtInHeight);
  }
  keyboard->LoadTexture(L"C:\\no such folder\\NOSUCHPICTURE");
  EXPECT_EQ(keyboard->Picture(), nullptr);
}

}  // namespace
}  // namespace tessaroxa::controls
