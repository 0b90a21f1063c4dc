// Exports of Paintvane.dll, as the other deliverables import them. Nothing is
// raised across them: failures are a false, zero or -1 result.
#pragma once

#include <windows.h>

extern "C" {

// Two doubles, millimetres unless a caller says otherwise.
struct TFPoint {
  double X;
  double Y;
};

// Index of a version-block item: 0 "ProductVersion", 1 "CompanyName",
// 2 "FileDescription", 3 "LegalCopyright", 4 "LegalTradeMarks", 5 "InternalName",
// 6 "OriginalFileName", 7 "FileVersion", 8 "ProductName", any other "Comments".
using TVersionItem = int;

using TFontChangeCallback = void(WINAPI*)();

// Sent to the running designer's main window once its caption holds the document
// path of a second start.
constexpr UINT WM_SECONDINSTANCE = WM_USER + 8;

// --- Resources. Exported as LoadBitmapW and LoadCursorW, the names importers bind
// to; those clash with the platform's, so importers reach them with GetProcAddress
// by the export name, and the C++ names below are the library's own. ---

// One of the library's ZipBitmap pictures; the caller deletes it.
HBITMAP WINAPI PaintLoadBitmapW(const wchar_t* res_name);
// One of the library's cursors by its 8-bit name ("CURSOR_ZOOM").
HCURSOR WINAPI PaintLoadCursorW(const char* cursor_name);

// --- Single instance. ---

// Registers the message `name` into *msg_id, then opens or creates the mutex `name`
// and tries to take it. True when another instance holds it; true as well when the
// mutex could be neither opened nor created, since then no start may assume it is
// the only one.
BOOL WINAPI ApplicationExists(UINT* msg_id, const wchar_t* name);
// Posts `msg` to the other applications' top-level windows, then hands `text` (as
// window text, followed by WM_SECONDINSTANCE) to the first "TfrmMain" window of a
// process running the same file as `module`. True only when such a window took it.
BOOL WINAPI ApplicationExecute(HMODULE module, const wchar_t* text, UINT msg);
// The body of the application window's subclass.
LRESULT WINAPI ApplicationWndProc(HWND wnd, void* prev_proc, TFontChangeCallback on_font_change,
                                  UINT msg, UINT instance_msg, WPARAM wparam, LPARAM lparam);

// --- Windows. ---

BOOL WINAPI ApplicationFullScreen(HWND frame, HWND active_child, bool full_screen);
BOOL WINAPI SetApplicationForeground(HWND wnd, HWND foreground);
int WINAPI LockShellTrayWndUpdate(int lock);
HWND WINAPI CloseMessageBox(const wchar_t* title);
BOOL WINAPI GetWindowBoundsRect(HWND wnd, RECT* rect);
bool WINAPI WMSetRedraw(HWND wnd, bool act, int redraw);

// --- Values. ---

int WINAPI Max(int a, int b);
int WINAPI Min(int a, int b);
void WINAPI ABSwap(int* a, int* b);
void WINAPI FSwap(double* a, double* b);
void WINAPI FPoint(TFPoint* point, double x, double y);
bool WINAPI SwapRect(RECT* rect);
// `list` points to the first of high_index + 1 texts.
int WINAPI FindStrW(const wchar_t* text, const wchar_t* const* list, int high_index);

// --- Files. ---

BOOL WINAPI FileCanReadW(const wchar_t* file_name);
BOOL WINAPI FileExistsW(const wchar_t* file_name);
BOOL WINAPI DirectoryExistsW(const wchar_t* path);
// Shell operations to the recycle bin without progress display; false when the
// shell reports failure or the user aborted.
BOOL WINAPI ShlDeleteFilesW(HWND owner, const wchar_t* const* files, int high_index);
BOOL WINAPI ShlMoveFileW(HWND owner, const wchar_t* dest, const wchar_t* source);
BOOL WINAPI ShlRenameFileW(HWND owner, const wchar_t* new_name, const wchar_t* old_name);
// Copies a version item of `file_name` (the running program when nil or empty) into
// `buffer` (1024 characters, terminated) and returns its length; 0 when missing.
int WINAPI GetBrandmintW(const wchar_t* file_name, wchar_t* buffer, TVersionItem item);

// --- Bitmaps: false and nothing drawn for a zero DC or bitmap, a size of 0 or
// less, or a handle that is no bitmap. ---

HBITMAP WINAPI CreateCompatibleScreenBitmap(int width, int height);
// Device-independent (printer-safe) stretch; with `transparent` the pixels of
// `transparent_color` leave the destination as it was.
BOOL WINAPI StretchPrint(HDC dc, HBITMAP bitmap, int x, int y, int width, int height,
                         bool transparent, bool monochrome, COLORREF transparent_color,
                         int stretch_mode);
// The same for screens.
BOOL WINAPI StretchDraw(HDC dc, HBITMAP bitmap, int x, int y, int width, int height,
                        bool transparent, bool monochrome, COLORREF transparent_color,
                        int stretch_mode);
BOOL WINAPI DrawBitmapEx(HDC dc, HBITMAP bitmap, DWORD rop);

// --- Metrics and fonts. ---

int WINAPI GetDCPixelsPerInch(HWND wnd);
HFONT WINAPI CreateFontFromHFONT(HFONT font, int escapement, int point_size,
                                 const wchar_t* face_name);
void WINAPI GetTextSize(SIZE* size, HFONT font, const wchar_t* text);
int WINAPI GetTextWidth(HFONT font, const wchar_t* text);
int WINAPI GetHeightOfFont(HFONT font, bool less_leading);

// --- Scroll positions. ---

BOOL WINAPI GetControlNewTopLeft(HWND wnd, int left, int top, int width, int height, int* new_left,
                                 int* new_top);
// `scroll_pos` points to two integers (horizontal, vertical).
void WINAPI GetScrollByDelta(POINT* delta, HWND wnd, int l, int t, int r, int b, bool hbar_visible,
                             bool vbar_visible, int* scroll_pos, int dx, int dy);
void WINAPI GetControlNewPositionEx(POINT* p, bool hbar_visible, bool vbar_visible, int hpos,
                                    int vpos);

// --- Combo boxes. ---

int WINAPI ComboBoxFixItemHeight(HFONT font);
BOOL WINAPI ComboBoxAdjustDropDown(HWND combo, HWND drop_list, int item_count, int width,
                                   int height, int drop_down_count, bool* dropping_down);
BOOL WINAPI DrawUnicodeComboBoxItems(HDC dc, int index, int l, int t, int r, int b,
                                     const wchar_t* text, HBRUSH bk_brush,
                                     COLORREF canvas_brush_color, COLORREF control_color,
                                     BYTE color_index, bool enabled);
BOOL WINAPI UnicodeComboLBoxWidth(HWND combo, HFONT font, int font_height,
                                  const wchar_t* const* items, int high_index);
BOOL WINAPI UnicodeComboBoxAdjustEdit(HWND combo, HFONT font);

// --- Edits, spin edits and check boxes. ---

int WINAPI SpinEditDefButtonWidth();
int WINAPI SpinEditFixHeight(HFONT font);
LRESULT WINAPI AdjustTextBoxOfEdit(RECT* rect, HWND edit, HFONT font, bool ctl3d,
                                   int right_reserve);
BOOL WINAPI DrawSpinEditMetricUnit(HDC dc, HWND edit, HFONT font, const wchar_t* unit_text,
                                   int button_width);
int WINAPI AdjustSizeOfCheckBox(SIZE* size, HFONT font, const wchar_t* caption);
BOOL WINAPI PaintBoxOfCheckBox(HWND wnd, HDC dc);
void WINAPI PaintBorderOfWincontrol(RECT* rect, HWND wnd, HDC dc, const RECT* src, COLORREF color);
// Four 32-bit arguments, of which only the window and the inflate amount are used.
void WINAPI PaintBorderOfNCWincontrol(int unused1, HWND wnd, int inflate, int unused2);
BOOL WINAPI PaintFlatSpinButton(HWND wnd, HDC dc, bool horizontal);
BOOL WINAPI QuickShotWindowRect(HWND wnd, int l, int t, int r, int b);

}  // extern "C"
