// Exports of Tapgrid.dll, the on-screen keyboard library. Key rectangles are passed
// as a pointer to the first of (high_index + 1) RECTs; high_index is 51.
#pragma once

#include <windows.h>

#include <cstdint>

extern "C" {

// Fills the 52 key rectangles and returns true when high_index is 51; otherwise
// leaves `keys` untouched and returns false.
bool WINAPI SetKeyBoundsRect(RECT* keys, int high_index);
// The RCDATA picture `name` of this library ("MONGOLIANKEYBRD" when name is missing
// or empty); the caller owns it; 0 when missing.
HBITMAP WINAPI LoadKeybrdTexture(const wchar_t* name);
// Paints the picture with its frame, the Caps lamp and the pressed key (when not
// above high_index); false when the DC or the picture is missing.
bool WINAPI DrawCustomKeyboard(HDC dc, HBITMAP picture, bool caps_on, std::uint8_t pressed_key,
                               const RECT* keys, int high_index);
bool WINAPI DrawCapitalLockState(HDC dc, bool on);
bool WINAPI DrawKeyDownState(HDC dc, const RECT* key);
bool WINAPI DrawKeyUpState(HDC dc, HBITMAP picture, const RECT* key);
// The first key holding (x, y), 255 when none.
std::uint8_t WINAPI GetKeyDown(int x, int y, const RECT* keys, int high_index);
// Paint the key and send its key events; $FFFF (nothing done) for a key above
// high_index; else (Caps shl 8) + virtual key, the bare virtual key for key high_index.
std::uint16_t WINAPI TapgridKeyDown(HDC dc, bool caps_on, std::uint8_t key_index, const RECT* keys,
                                    int high_index);
std::uint16_t WINAPI TapgridKeyUp(HDC dc, HBITMAP picture, bool caps_on, std::uint8_t key_index,
                                  const RECT* keys, int high_index);

}  // extern "C"
