// Exports of Pixvane.dll, as the other deliverables import them.
#pragma once

#include <windows.h>

#include <cstdint>

#include "imaging/byte_stream.h"

extern "C" {

// --- Loading: each returns a new bitmap that belongs to the caller, or 0. ---
//
// Every load export (these four, ReadPNGFromStreamAsBitmap and LoadThumbFromFile)
// that answers 0 leaves the reason in the thread's last error (GetLastError) as its
// very last step; after a success the last error may hold anything:
//   ERROR_FILE_TOO_LARGE     the declared picture is beyond the picture limit
//                            (35 million pixels; imaging/picture_limit.h), or the
//                            file or stream is larger than such a picture can need;
//   ERROR_INVALID_DATA       damaged, of no known kind, or its decoding was stopped
//                            (too many scans, records that cannot be walked);
//   ERROR_NOT_ENOUGH_MEMORY  an allocation failed;
//   ERROR_INVALID_PARAMETER  a null file name, stream or buffer;
//   ERROR_CANCELLED          LoadThumbFromFile was aborted;
//   otherwise the file system's error when the file could not be read
//   (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
//   ERROR_SHARING_VIOLATION, ...), or the resource lookup's.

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

// --- Bitmap transforms for rendering and engraving. ---
// A progress window (0 = none) receives WM_USER + 20 with (1, 10) after each step.

// A new 24-bit picture of the ink box plus `margin` on every side (outside the
// source white); size[0], size[1] receive the ink box's width and height. The input
// stays the caller's and is returned itself when it is no bitmap.
HBITMAP WINAPI ClipBitmap(HBITMAP bitmap, int margin, int* size, HWND progress);
// For a 1-bit DIB section: the input itself when its ink box is the whole picture, 0
// when it holds no ink, else a new 1-bit picture of the box. Any other input comes
// back itself. The input stays the caller's.
HBITMAP WINAPI ClipMonochrome(HBITMAP bitmap, HWND progress);
// Flags 0: the input itself. Else 0x10 mirrors left-right first, the low nibble
// turns or mirrors, 0x20 makes it 1-bit last; takes the input over.
HBITMAP WINAPI RotateMirrorBitmap(HBITMAP bitmap, std::uint32_t flags);
// Turns by tenths of a degree and crops to the ink box; takes the input over.
HBITMAP WINAPI RotateAndClipImage(HBITMAP bitmap, int angle_tenths);
// A new screen-compatible picture mirrored left-right; the input stays the caller's.
HBITMAP WINAPI MirrorBitmap(HBITMAP bitmap);
// Speckle noise with `noise_level`, then reduction by `aa_divisor` (at least 2) with
// the triangle kernel; takes the input over. With neither it returns the input.
HBITMAP WINAPI BitmapAddNoise(HBITMAP bitmap, int noise_level, int aa_divisor);
// Turn and crop, noise, reduction, mirror, then a device-dependent (1-bit when
// mono > 0) bitmap: five steps, each reported. The input stays the caller's.
HBITMAP WINAPI MirrorRotateClipNoiseAAImage(HBITMAP bitmap, int angle_tenths, int noise_level,
                                            int aa_divisor, int mono, int mirror, HWND progress);
// A new anti-aliased round grip picture of size x size, ring in `colour` filled with
// its complement; 0 for a size of 1 or less.
HBITMAP WINAPI CreateDragHandleImage(int size, COLORREF colour);
// The export "TransparentBlt" (its name clashes with the Win32 function, so
// importers find it by name): draws the width x height part at (src_x, src_y) at
// (x + src_x, y + src_y) of the DC, leaving key-colour pixels out when asked; false
// and nothing drawn for a missing DC or bitmap or a size of 0 or less.
using PixvaneTransparentBltFunction = bool(WINAPI*)(HDC dc, HBITMAP bitmap, int x, int y, int src_x,
                                                    int src_y, int width, int height,
                                                    bool transparent, COLORREF key_colour);

}  // extern "C"

// --- Saving and the clipboard: the caller's bitmap is only read. ---
extern "C" {

// Writes the bitmap from position 0 of an empty stream in the picture kind
// `image_type` (2 BMP, 4 enhanced metafile, 8 PNG, 16 GIF, 32 JPEG, 64 TIFF,
// 256 PCX) with `dpi` in the kind's resolution fields; with `transparent`, white is
// the transparent colour of PNG, GIF and the metafile. 0 when saved, non-zero
// otherwise (any other kind writes nothing).
int WINAPI SaveToStreamAsAnyImage(tessaroxa::imaging::ByteStream* stream, HBITMAP bitmap,
                                  int image_type, int dpi, bool transparent);
// The same into a file of the kind of its extension, through a temporary file in the
// same folder: an existing file is replaced only by a complete picture and is left
// as it was when the extension has no writer. 0 when saved, non-zero otherwise.
int WINAPI SaveToFileAsAnyImage(const wchar_t* file_name, HBITMAP bitmap, int dpi,
                                bool transparent);
// Corrects the header of an existing enhanced-metafile file, drawn against the
// screen, to `dpi`. False, the file untouched, for a dpi of 0 or less or a header
// that does not fit.
bool WINAPI SetMetaFileResolution(const wchar_t* file_name, int dpi);
// Empties the clipboard and places a device-dependent copy of the bitmap as
// CF_BITMAP (monochrome for a 1-bit bitmap). True when placed.
bool WINAPI ImageCopyToClipbrd(HWND owner, HBITMAP bitmap);

// --- Resampling: a new bitmap for the caller, or 0; the input stays the caller's.
// `abort_flag` may be null; another thread may set it at any time. ---

// Shrinks with the kernel `filter` (0 box, 1 triangle, 2 Hermite, 3 bell,
// 4 B-spline, 5 Lanczos3, 6 Mitchell) into a screen-compatible bitmap. 0 for a new
// side of 1 or less, a source side of 1 or less, a new side larger than the old,
// on abort, or on failure.
HBITMAP WINAPI AntiAliasedStretchBlt(HBITMAP bitmap, int filter, int new_width, int new_height,
                                     const bool* abort_flag);
// The same with the kernel chosen by r = round(10 x width / new_width): 11-13
// B-spline, 14-17 bell, 18-40 triangle; 0 for any other ratio.
HBITMAP WINAPI DynamicAntiAliased(HBITMAP bitmap, int new_width, int new_height,
                                  const bool* abort_flag);
// The triangle kernel, without an abort flag.
HBITMAP WINAPI AAStretchBlt(HBITMAP bitmap, int new_width, int new_height);
// Fits width x height into the box keeping the aspect ratio; true when a reduction
// is needed (the out sizes are then the fitted size, else width and height).
bool WINAPI ScaleSize(int max_width, int max_height, int width, int height, int* out_width,
                      int* out_height);
// A picture file fitted into the box with the bell kernel; a 1-bit picture shows
// its black pixels in `mono_colour`.
HBITMAP WINAPI LoadThumbFromFile(const wchar_t* file_name, COLORREF mono_colour, int max_width,
                                 int max_height, const bool* abort_flag);

}  // extern "C"
