// Exports of Brandmint.dll: MD5 digests and the default branding pictures.
#pragma once

#include <windows.h>

#include <cstdint>

extern "C" {

// The kinds of GetBrandmint.
enum TBrandingPicture : int {
  kAboutPicture = 0,
  kSignatureLogo = 1,
  kProductBanner = 2,
  kPrinterPicture = 3,
  kPasswordPicture = 4,
  kSplashPicture = 5,
  kApplicationBackground = 6,
  kEngraverAdjustment = 7,
  kTrayIcon = 8,
};

// MD5 of the zero-terminated text (without its terminator) into `digest` (16 bytes);
// returns `digest`, or 0 when a pointer is missing.
std::uint8_t* WINAPI DataCheckString(std::uint8_t* digest, const char* text);
// MD5 of the 128 bytes at buffer + 128 * index; returns `digest`.
std::uint8_t* WINAPI DataCheckStream(std::uint8_t* digest, const void* buffer, int index);
// MD5 of the file without its last `tail_skip` bytes (nothing when the tail is as
// long as the file or longer); returns `digest`. A file that cannot be opened or
// mapped gives 0, with the digest of empty input in `digest`.
std::uint8_t* WINAPI DataCheckFile(std::uint8_t* digest, const wchar_t* file_name, int tail_skip);
// Writes the 17-byte zero-free text form of `digest` into `text`; returns `text`.
char* WINAPI DataCheckDCDStr(char* text, const std::uint8_t* digest);
// Hexadecimal text to a number; a non-digit character resets the value to 0.
std::uint32_t WINAPI HexToDWord(const char* text);
// A new bitmap (kinds 0-7) or icon (kind 8) that the caller owns; 0 for another kind
// or a picture that does not decode.
HANDLE WINAPI GetBrandmint(int kind);

}  // extern "C"
