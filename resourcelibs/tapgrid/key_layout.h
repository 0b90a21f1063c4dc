// The on-screen keyboard's 52 keys: where each lies on the keyboard picture, the
// virtual key it sends and the label the picture shows. Header-only, so that the
// build-time picture recipe draws its key faces from the same table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tessaroxa::tapgrid {

struct KeyRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const KeyRect&, const KeyRect&) = default;
};

inline constexpr int kKeyCount = 52;
inline constexpr int kHighKeyIndex = kKeyCount - 1;
inline constexpr int kCapsLockKey = 48;
inline constexpr int kCloseKey = 51;
inline constexpr int kPictureWidth = 576;
inline constexpr int kPictureHeight = 201;
// The Caps Lock lamp, inside the Caps Lock key.
inline constexpr KeyRect kCapsLamp{65, 87, 75, 92};

using KeyBounds = std::array<KeyRect, kKeyCount>;

namespace detail {

struct KeyRow {
  int first_key;
  int last_key;
  int first_left;
  int top;
  int bottom;
};

inline constexpr KeyRow kRows[] = {
    {0, 14, 4, 4, 41},
    {15, 26, 62, 43, 80},
    {27, 37, 81, 82, 119},
    {38, 47, 100, 121, 158},
};

}  // namespace detail

// The rectangles of the standard keyboard: keys 36 wide, 38 apart, then the four
// special keys.
constexpr KeyBounds StandardKeyBounds() {
  KeyBounds keys{};
  for (const detail::KeyRow& row : detail::kRows) {
    for (int key = row.first_key; key <= row.last_key; ++key) {
      const int left = row.first_left + 38 * (key - row.first_key);
      keys[key] = {left, row.top, left + 36, row.bottom};
    }
  }
  keys[48] = {4, 82, 79, 119};
  keys[49] = {150, 160, 380, 197};
  keys[50] = {499, 82, 572, 119};
  keys[51] = {518, 43, 572, 80};
  return keys;
}

// Virtual-key codes in key order; the close key sends 0.
inline constexpr std::array<std::uint8_t, kKeyCount> kKeyVirtualKeys = {
    0xC0, '1',  '2',  '3',  '4', '5', '6', '7',  '8',  '9',  '0',  0xBD, 0xBB, 0xDC,  // 0-13
    0x08,                                                                             // 14
    'Q',  'W',  'E',  'R',  'T', 'Y', 'U', 'I',  'O',  'P',  0xDB, 0xDD,              // 15-26
    'A',  'S',  'D',  'F',  'G', 'H', 'J', 'K',  'L',  0xBA, 0xDE,                    // 27-37
    'Z',  'X',  'C',  'V',  'B', 'N', 'M', 0xBC, 0xBE, 0xBF,                          // 38-47
    0x14, 0x20, 0x0D, 0x00,                                                           // 48-51
};

inline constexpr std::array<std::string_view, kKeyCount> kKeyLabels = {
    "`",  "1",    "2", "3", "4", "5", "6", "7", "8", "9",    "0",     "-",     "=",
    "\\", "BACK", "Q", "W", "E", "R", "T", "Y", "U", "I",    "O",     "P",     "[",
    "]",  "A",    "S", "D", "F", "G", "H", "J", "K", "L",    ";",     "'",     "Z",
    "X",  "C",    "V", "B", "N", "M", ",", ".", "/", "CAPS", "SPACE", "ENTER", "CLOSE",
};

// The digit and punctuation keys, sent with Shift while the keyboard's Caps state
// is on; letters are not, since Caps Lock already changes them.
constexpr bool IsShiftKey(int key) {
  return (key >= 0 && key <= 13) || key == 25 || key == 26 || key == 36 || key == 37 ||
         (key >= 45 && key <= 47);
}

}  // namespace tessaroxa::tapgrid
