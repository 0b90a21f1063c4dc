// Exports of Shapecore.dll, as the other deliverables import them.
//
// The engine keeps no element state: every call works in place on the caller's arrays.
// An array arrives as a pointer and its highest index (-1 or a null pointer: empty).
// The point buffer is sized by the caller with DataSize and never resized here; every
// accessor checks the indexes it computes against the length it is given and reports
// an inconsistent buffer with false or 0 instead of reaching outside it. No exception
// leaves an export.
#pragma once

#include <windows.h>

extern "C" {

// Length of the point buffer: kinds 20-22: 17 x (UTF-16 length of Text) + 8 + 8 x
// ScratchCount + Extra (the guide path count for kind 22, else 0); every other kind
// 2 x ShapePointCount + 2. 0 for a negative Extra or a size beyond the Integer range.
int WINAPI DataSize(const wchar_t* text, int extra, DWORD style, int kind);

// Initialises a freshly sized text buffer; with an empty text it deletes *Rgn and sets it
// to 0. True when the text has characters and the buffer holds it.
bool WINAPI TextDataInit(const wchar_t* text, POINT* points, int points_high,
                         const POINT* path_points, int path_points_high, int field5, int field6,
                         HRGN* rgn, DWORD* style, int kind);

// Index of the first path point and number of path points (ekPath, ekPathText; 0 for
// other kinds and for a buffer the path does not fit).
int WINAPI PathDataAddr(const POINT* points, int points_high, DWORD style, int kind);
int WINAPI PathDataSize(const POINT* points, int points_high, DWORD style, int kind);

// Copies PathDataSize points from Source (which must hold them) and sets sfRebuild.
bool WINAPI SetPathPoints(POINT* points, int points_high, const POINT* source, int source_high,
                          DWORD* style, int kind);
// Copies the path points into Dest when both arrays are non-empty and Dest holds them;
// returns PathDataSize in any case.
int WINAPI GetPathPoints(const POINT* points, int points_high, POINT* dest, int dest_high,
                         DWORD style, int kind);
// Path point Index := P (Index below PathDataSize); sets sfRebuild.
bool WINAPI SetPathPoint(POINT* points, int points_high, POINT p, int index, DWORD* style,
                         int kind);
// Path point Index; (0, 0) when there is none.
POINT WINAPI GetPathPoint(const POINT* points, int points_high, int index, DWORD style, int kind);

// The CharOffset planes: 14N + 8 and 3N (kinds 20-22 only).
int WINAPI TextDeltaDataAddr(const POINT* points, int points_high);
int WINAPI TextDeltaDataSize(const POINT* points, int points_high, int kind);
// One coordinate of one CharOffset: plane Which div 2 (4 and above: plane 2), x for even
// Which, y for odd. Setting marks sfRebuild.
bool WINAPI SetTextDelta(POINT* points, int points_high, int value, int char_index, int which,
                         DWORD* style);
int WINAPI GetTextDelta(const POINT* points, int points_high, int char_index, int which);
// All 3N offset points, the three planes one after the other.
bool WINAPI SetTextDeltaData(POINT* points, int points_high, const POINT* source, int source_high);
int WINAPI GetTextDeltaData(const POINT* points, int points_high, POINT* dest, int dest_high);

// Boolean style flags by mask, and the mask of a boolean index for a kind.
void WINAPI SetBooleanStyle(bool value, DWORD mask, DWORD* style, int kind);
DWORD WINAPI GetDWordBool(int index, int kind);
bool WINAPI GetBooleanStyle(int index, DWORD style, int kind);

// Numeric style fields 0-7; fields 5 and 6 live in text header point 3. Setting marks
// sfRebuild; the caller resizes the buffer after a change of field 4 or 7.
bool WINAPI SetDWordStyle(int index, int value, POINT* points, int points_high, DWORD* style);
int WINAPI GetDWordStyle(int index, const POINT* points, int points_high, DWORD style);

// Completes an element after creation, loading or cloning. False (and not drawable) when
// the buffer does not hold what its header and style announce.
bool WINAPI GraphicInitialization(DWORD* style, POINT* points, int points_high, int kind);

// Shows (Active not 0) or hides the hover feedback of an element.
void WINAPI GraphicActivate(HDC dc, const double* geometry, int geometry_high, POINT* points,
                            int points_high, int active, HRGN rgn, DWORD* style, int kind,
                            bool paint);
// Draws the editing feedback again after a repaint.
void WINAPI DrawStatus(HDC dc, const double* geometry, int geometry_high, const POINT* points,
                       int points_high, DWORD style, HRGN rgn, int kind);

// The element box in device pixels relative to the seal (the seal origin is not added);
// for ekPath and ekPathText the box of Rgn, empty without one.
void WINAPI GetShapeBounds(const double* geometry, int geometry_high, HRGN rgn, int kind, RECT* r);
// Inverts every pixel of (0, 0, Width, Height): the negative of what is drawn. Drawing it
// twice restores the picture. False without a DC or with an empty size.
BOOL WINAPI FilmDraw(HDC dc, int width, int height, COLORREF color);
// Draws an element: kinds 0-11 through the draw routine of their kind, every other kind
// as a picture (Pattern is then the picture). Outside print mode an element whose box
// lies outside the DC's clip is not drawn and gives true, unless it is a path or its
// geometry is still to be brought up to date (sfRebuild, sfDeviceStale).
bool WINAPI ShapeDraw(HDC dc, double* geometry, int geometry_high, POINT* points, int points_high,
                      const COLORREF* colors, int colors_high, HBITMAP pattern, HRGN* rgn,
                      DWORD* style, int kind);

// Bitmaps handed back belong to the caller; CopyImage and RenderImage may hand back their
// input: compare before freeing. BkColor counts only above 0.

// Exported as TransparentBlt. Draws the Width x Height part of Bitmap at (SrcX, SrcY) at
// (X + SrcX, Y + SrcY); with Transparent the KeyColor pixels leave the DC as it was.
// False without a DC or bitmap or with an empty size.
bool WINAPI ShapeTransparentBlt(HDC dc, HBITMAP bitmap, int x, int y, int src_x, int src_y,
                                int width, int height, bool true_color_work, bool transparent,
                                bool mono, COLORREF key_color);
// Exported as CopyImage. A new bitmap of Bitmap's size (1-bit when Mono) with the
// picture on BkColor or copied, inverted with Invert; Bitmap itself when it is no bitmap.
HBITMAP WINAPI ShapeCopyImage(HBITMAP bitmap, int bk_color, bool invert, bool mono);
// The picture at Width x Height (0: its own size x Scale% x (101 - Reduce) / 101, toward
// zero), stretched in halftone when Halftone is above 0; the input itself when nothing
// changes; 0 for a size of 0 or less.
HBITMAP WINAPI RenderImage(HBITMAP bitmap, int width, int height, int halftone, int bk_color,
                           bool invert, int scale, int reduce, bool mono);
// The picture rendered at Width x Height with Texture tiled over it (ORed, ANDed with
// Invert); always a bitmap of its own when a texture is applied.
HBITMAP WINAPI TextureImage(HBITMAP bitmap, HBITMAP texture, int width, int height, int halftone,
                            int bk_color, bool invert, int scale, int reduce, bool mono);

// Deletes *Handle and sets it to 0; a zero handle gives true. False when the deletion fails.
bool WINAPI DeleteGDIObject(HGDIOBJ* handle);
// With equal values both give B.
double WINAPI MaxF(double a, double b);
double WINAPI MinF(double a, double b);
bool WINAPI EqualPoint(POINT a, POINT b);

// Lays out (when sfRebuild is set) and draws a text element of kind 20 (arc), 21 (lines)
// or any other (guide path), then its editing feedback outside print mode. Pattern is the
// texture bitmap or 0. *Rgn is replaced by the new outline region when the device data is
// recomputed. False, drawing nothing, for an empty text, an unusable geometry or a text
// that cannot be laid out.
bool WINAPI TextDraw(HDC dc, const double* geometry, int geometry_high, POINT* points,
                     int points_high, const DWORD* colors, int colors_high, HBITMAP pattern,
                     const wchar_t* text, const wchar_t* font_name, HRGN* rgn, DWORD* style,
                     int kind);

// The character cell in device pixels, plus the size offset of CharIndex when it is >= 0.
POINT WINAPI GetCharSize(const double* geometry, int geometry_high, const POINT* points,
                         int points_high, int char_index);
// The bounding rectangle of the device quadrilateral of the glyph showing CharIndex; all
// zero when no glyph shows it.
RECT WINAPI GetCharBounds(const POINT* points, int points_high, int char_index);
// The centre of GetCharBounds, each sum halved toward zero.
POINT WINAPI GetCharCenter(const POINT* points, int points_high, int char_index);
// The first glyph record showing CharIndex, -1 for none.
int WINAPI BoundsIndex(const POINT* points, int points_high, int char_index);

// Selects character Index (negative: none) when it differs and lies below N, and moves
// the XOR highlight on DC. True when the selection changed.
bool WINAPI SetTextSelIndex(HDC dc, POINT* points, int points_high, int index, DWORD style);
// The selected character, -1 for none.
int WINAPI GetTextSelIndex(const POINT* points, int points_high);
// Selects the character whose glyph holds the device point (X, Y), or none; returns it
// (-1 for none).
int WINAPI TextSelectAtPos(HDC dc, POINT* points, int points_high, int x, int y, DWORD style);

}  // extern "C"
