// Exports of Pixvane.dll, as the other deliverables import them.
#pragma once

#include <windows.h>

#include <cstdint>

#include "imaging/byte_stream.h"

extern "C" {

// --- Loading: each returns a new bitmap that belongs to the caller, or 0. ---

// Decodes a picture file chosen by its extension.
HBITMAP WINAPI ImageLoadFromFile(const wchar_t* file_name);
// Decodes the picture that starts at position 0 of the stream, chosen by its first
// four bytes; the position is reset to 0 first, whatever it was.
HBITMAP WINAPI ImageLoadFromStream(tessaroxa::imaging::ByteStream* stream);
// Decodes `count` bytes as ImageLoadFromStream does.
HBITMAP WINAPI ImageLoadFromBuffer(const void* buffer, int count);
// Decodes the RCDATA resource `name` of the module.
HBITMAP WINAPI LoadBitmapFromResource(HMODULE module, const wchar_t* name);

// --- PngBlock records inside the system's files. ---

// Appends a PngBlock (byte count, then the bitmap as PNG at level 9 with white
// transparent) at the stream's position, which must be its end. Returns the PNG's
// byte count; writes nothing and returns 0 when the handle is no bitmap.
int WINAPI SaveBitmapToStreamAsPNG(HBITMAP bitmap, tessaroxa::imaging::ByteStream* stream);
// Reads the PngBlock at the stream's position.
HBITMAP WINAPI ReadPNGFromStreamAsBitmap(tessaroxa::imaging::ByteStream* stream);

// --- Dialog filters and bitmap helpers. ---

// Copies the open/save dialog filter of the picture kinds in `type_mask` into
// `buffer` (1024 characters) and returns it.
wchar_t* WINAPI GetImageFileFilter(int type_mask, wchar_t* buffer);
// New bottom-up DIB sections, all pixels zero (black); 0 on failure. The 1-bit one
// has the colour table [black, white].
HBITMAP WINAPI Create24BitDIBitmap(int width, int height);
HBITMAP WINAPI Create1BitDIBitmap(int width, int height);
// True when the handle is a bitmap of one plane of one bit per pixel.
bool WINAPI Monochrome(HBITMAP bitmap);

// The operating system's major version number.
int WINAPI GetWin32MajorVersion();

// --- Fingerprint pictures. ---
// Codes: bits 0-15 the picture index 0-39, bits 16-27 the transform 0-8, bit 31
// invert; each call loads "Fingerprint.dll" from the program folder and frees it.

// A new random pattern of the first set (index 0-19) or the second (20-39), with a
// random transform and invert flag; `code` receives its code. 0 when the library or
// its picture is missing.
HBITMAP WINAPI FingerprintRandom(std::int32_t* code, bool first_set);
// The pattern of a stored code; 0 when the library or the base picture is missing.
HBITMAP WINAPI FingerprintFromIndex(std::int32_t code);
// Returns its argument unchanged.
HBITMAP WINAPI SetMonoBitmap(HBITMAP bitmap);

}  // extern "C"
