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

// --- Drag handles, focus frames and form backgrounds. ---

// Grip kinds 0-26 (see ctlpaint/drag_handles.h); a path point's grip is 27 + its
// index and moves like 26.
using TDragHandleKind = int;
// Negative: the platform's standard cursors (-6 NE-SW, -7 vertical, -8 NW-SE, -9
// horizontal sizing); positive: the designer's screen cursors.
using TCursor = int;

// The rectangle after dragging a grip by (dx, dy), normalised; true when it had to
// be flipped.
bool WINAPI DragHandleMoveDelta(RECT* new_rect, int l, int t, int r, int b, TDragHandleKind kind,
                                int dx, int dy);
// Scheme 0 normal, 1 hovered.
COLORREF WINAPI DragHandleGetColor(TDragHandleKind kind, BYTE scheme);
TCursor WINAPI DragHandleGetCursor(TDragHandleKind kind);
// Whether (x, y) lies in the ellipse inscribed in (0, 0, width, height).
BOOL WINAPI MouseInDragHandle(int width, int height, int x, int y);
// XOR painting: drawing twice restores the area. With `mask` (a grip picture) every
// pixel becomes (not mask) xor pixel.
bool WINAPI DragHandlePaint(HDC dc, int width, int height, HBITMAP mask, COLORREF pen_color,
                            COLORREF brush_color);
BOOL WINAPI DragMultiSelPaint(HDC dc, int width, int height);
BOOL WINAPI DragMultiSelPaintParentDC(HWND parent, int l, int t, int r, int b);

// Dotted XOR frames: drawing one again removes it.
BOOL WINAPI DrawFocus(HDC dc, int l, int t, int r, int b, COLORREF bk_color);
BOOL WINAPI DrawCenterLines(HDC dc, int l, int t, int r, int b);
BOOL WINAPI DrawThickFocus(HDC dc, int l, int t, int r, int b, COLORREF bk_color, int width);
// A rubber band: the first call anchors it at (x, y), each next one replaces the
// frame by the normalised (l, t, r, b).
bool WINAPI DrawFirstFocus(HDC dc, RECT* frame, POINT* anchor, int x, int y, COLORREF bk_color);
bool WINAPI DrawNextFocus(HDC dc, RECT* frame, int l, int t, int r, int b, COLORREF bk_color);

// The dialogs' vertical gradient from white to RGB(216, 240, 248).
BOOL WINAPI GradientDrawBkgnd(HDC dc, int width, int height);
// The same through a compatible bitmap, copied in one transfer.
BOOL WINAPI DrawFormBkgnd(HDC dc, int width, int height);
// The caption strip, frames and close box of the borderless dialogs.
void WINAPI DrawFormNClient(HDC dc, int width, int height);
void WINAPI DrawCloseButton(HDC dc, int width, BYTE hot);

// --- Page control, tiles, control bar, select boxes and small controls. ---

// Two bits per item at bit 2 * item (0 normal, 1 hot, 2 checked); items 0 and 1 are
// the tabs, 2 to 4 the icon buttons.
using TPageBtnStates = WORD;
enum TSelectBoxStyle : int {
  bsNormal = 0,
  bsLineBox = 1,
  bsZhuanLun = 2,
  bsTriangle = 3,
  bsArc = 4,
  bsFrame = 5,
  bsLocMode = 6
};
enum TControlBarOrientation : int { cbHorz = 0, cbVert = 1 };

// The grip band (the left band_width pixels), the panel, the two tabs and the three
// icon buttons (icons: a strip of three, white transparent) in wnd's client size.
BOOL WINAPI DrawUnicodePageControl(HDC dc, HWND wnd, HBRUSH bk_brush, HFONT font, HBITMAP icons,
                                   COLORREF in_color, int band_width, TPageBtnStates states,
                                   const wchar_t* caption0, const wchar_t* caption1);
// 0 or 1 for a tab, 2 to 4 for an icon button, 255 elsewhere.
BYTE WINAPI GetButtonOfUnicodePageControl(HWND wnd, int x, int y, HFONT font, int band_width,
                                          TPageBtnStates states, const wchar_t* caption0,
                                          const wchar_t* caption1);
TPageBtnStates WINAPI GetBtnsStateIfMouseMove(BYTE item, TPageBtnStates states);
TPageBtnStates WINAPI GetBtnsStateIfClick(BYTE item, TPageBtnStates states);
TPageBtnStates WINAPI GetBtnCheckedState(BYTE checked, TPageBtnStates states, int item);
bool WINAPI GetBtnChecked(BYTE item, TPageBtnStates states);

// A colour swatch (color_box) or a picture tile with an optional caption band;
// state 0 normal, 1 hot, 2 checked. False for a zero DC or an empty rectangle.
BOOL WINAPI QelViewPaint(HDC dc, HBITMAP bmp, int l, int t, int r, int b, bool color_box,
                         COLORREF color, bool framed, BYTE state, const wchar_t* caption,
                         HFONT font);
// The caption band (0, height - c, width, height + 1) with c = font height + 3, which
// is returned; an empty rectangle and 0 without a caption.
int WINAPI QelViewCaptionRect(RECT* rect, const wchar_t* caption, HFONT font, int width,
                              int height);
// Folder-view icon 0 or 1 as a new screen-compatible bitmap the caller deletes; 0
// for any other index.
HBITMAP WINAPI QelUnicodeDirviewGetIcon(int index);
// Font height + icon height + 11 (an icon 48 high when icon is 0).
int WINAPI QelUnicodeDirviewObjHeight(HFONT font, HBITMAP icon);

// The control bar's non-client frame and grip band; false when wnd is 0 or there is
// nothing to draw.
BOOL WINAPI QelControlBarNCPaint(HWND wnd, int border_width, int bevel_width, int bevel_kind,
                                 HBRUSH bk_brush, TControlBarOrientation orientation,
                                 COLORREF color, COLORREF band_color);

// One item of a drawn select box; nothing drawn (false) for an index below 0.
BOOL WINAPI QelLineSelectBoxDrawItems(HDC dc, const wchar_t* text, TSelectBoxStyle style, int index,
                                      int font_height, int l, int t, int r, int b, HBRUSH bk_brush,
                                      BYTE color_index, bool selected, bool focused, bool enabled);
// Item height 2 * font_height - 2; a line box's list at least two inches wide.
bool WINAPI QelLineSelectBoxDropDown(HWND combo, TSelectBoxStyle style, int font_height);

// A section label: triangle, caption and a line to the right edge, all in color.
BOOL WINAPI UnicodeTileLabelPaint(HDC dc, HFONT font, COLORREF color, int width, int height,
                                  const wchar_t* caption);
// The flat two-tone push button; mouse_state 1 hot, 2 down.
BOOL WINAPI QelUnicodeButtonPaint(HDC dc, HFONT font, COLORREF text_color, bool enabled,
                                  bool focused, bool new_style, BYTE mouse_state, int l, int t,
                                  int r, int b, const wchar_t* caption);
// The parent's background under a control at (left, top) of the parent's client area.
bool WINAPI TransparentDrawControlBkgnd(HDC dc, int left, int top, HWND parent);
// The visible part of a control with bounds (l, t, r, b) in parent's client
// coordinates, in the control's own coordinates; empty when nothing is visible.
void WINAPI ControlVisibleRect(RECT* rect, HWND parent, int l, int t, int r, int b);
// A focus frame on parent's DC (after updating it) in background RGB(211, 107, 0).
BOOL WINAPI ControlParentDrawFocus(HWND parent, int l, int t, int r, int b);

// --- Rulers and the drawing page. ---

enum TRulerType : int { rtHorzRuler = 0, rtVertRuler = 1 };

// The whole ruler: bands, ticks, labels in `font` and the cursor marker at
// *position. False when dc or wnd is 0 or wnd has no parent.
BOOL WINAPI QelRulerPaint(HDC dc, HWND wnd, HFONT font, TRulerType ruler_type, int margin_pos_a,
                          int margin_pos_b, int tick_start_pos, int tick_end_pos,
                          int size_start_pos, int size_end_pos, int top_inset, int bottom_inset,
                          int zoom, int* position, double px_per_mm_at_zoom, COLORREF marker_color);
// Moves the XOR cursor marker from *last_pos (erased when erase_old) to new_pos.
BOOL WINAPI DrawRulerPositionFlag(HDC dc, TRulerType ruler_type, int top_inset, int bottom_inset,
                                  int width, int height, COLORREF color, int* last_pos, int new_pos,
                                  bool erase_old);
// Background, grid and printable-area lines (l, t, r, b) of the drawing page.
// grid_x and grid_y point to the first of high + 1 pixel positions of the grid
// lines. A scale of 0 or less paints no grid.
bool WINAPI QelDrawPanelPaint(HDC dc, HWND panel, HBRUSH bk_brush, int view_mode, const int* grid_x,
                              int grid_x_high, const int* grid_y, int grid_y_high, int zoom,
                              bool grid, bool tick_text, int l, int t, int r, int b,
                              double px_per_mm, double page_width, double page_height);
// The page shadow in the panel's non-client border, in page view mode (1) only.
BOOL WINAPI QelDrawPanelPaintShadow(HWND panel, HBRUSH parent_brush, int view_mode);
// --- System bar and status bar. ---

// The status bar's layouts.
enum TBarType : int { btNormal = 0, btDocument = 1, btPrint = 2 };

// The 104 slots of a status bar paint, in their order, each one 32-bit slot on the
// 32-bit build (Booleans as BOOL); passed by value as the one argument.
struct TStatusBarPaintRecord {
  HWND Wnd;
  HDC DC;
  HBITMAP Icons;
  HFONT Font;
  HBRUSH Background;
  BOOL ProgressShown;
  BOOL CapsLock;
  BOOL NumLock;
  BOOL ScrollLock;
  BOOL Modified;
  BOOL ArrowsInward;  // true: the end arrows point to the centre
  int BarType;        // a TBarType
  int Position;
  int BarWidth;
  int Max;
  int Unused[4];
  RECT ProgressText;
  RECT ProgressBar;
  RECT ScrollLamp;
  RECT NumLamp;
  RECT CapsLamp;
  RECT NormalPanes[4];
  RECT DocumentPanes[6];
  RECT PrintPanes[3];
  const wchar_t* ProgressTextString;
  const wchar_t* LampText;  // drawn left of the lamps
  const wchar_t* NormalTexts[4];
  const wchar_t* DocumentTexts[5];  // the last, the printer, is the third print pane's too
  const wchar_t* PrintTexts[2];
};

BOOL WINAPI DrawSystemBar(HDC dc, BYTE hot_button, int width, int height);
BYTE WINAPI GetSystemBarButtonIndex(int x, int y, int width, int height);

// The layout exports select `font` into `dc` for measuring; false for a zero DC or font.
BOOL WINAPI StatusBarSetNormalInfo(HDC dc, HFONT font, RECT* r1, RECT* r2, RECT* r3, RECT* r4,
                                   const wchar_t* text1, const wchar_t* text2, const wchar_t* text3,
                                   const wchar_t* text4, int height);
BOOL WINAPI StatusBarSetDocumentBarRect(HDC dc, HFONT font, RECT* r1, RECT* r2, RECT* r3, RECT* r4,
                                        RECT* r5, RECT* r6, RECT* r7, RECT print_b, int width,
                                        int height, const wchar_t* text);
BOOL WINAPI StatusBarSetPrintInfo(HDC dc, HFONT font, RECT* r1, RECT* r2, RECT* r3,
                                  const wchar_t* text1, const wchar_t* text2, const wchar_t* text3,
                                  int height);
BOOL WINAPI StatusBarSetPrgBarInfo(HDC dc, HFONT font, RECT* text_rect, RECT* bar_rect,
                                   int bar_width, int width, int height, const wchar_t* text);
BOOL WINAPI StatusBarSetKeyboardStateLamp(HDC dc, HFONT font, RECT* scrl_lamp, RECT* num_lamp,
                                          RECT* caps_lamp, int width, int height);
BOOL WINAPI PtInIcon(int bar_height, int l, int t, int r, int b, HBITMAP icons, int x, int y);
// Presses and releases `vk` through the key sender; false for 0.
bool WINAPI VirtualKeybd_Event(BYTE vk);

BOOL WINAPI QelUnicodeStatusBarPaint(TStatusBarPaintRecord record);
// False and nothing drawn for a zero DC or a maximum of 0 or less.
BOOL WINAPI StatusBarDrawProgressBar(HDC dc, const wchar_t* text, int tl, int tt, int tr, int tb,
                                     int bl, int bt, int br, int bb, int position, int bar_width,
                                     int max, bool offscreen);
BOOL WINAPI StatusBarDrawPositionStr(HWND wnd, HFONT font, const wchar_t* text, int l, int t, int r,
                                     int b, COLORREF bk_color);

// --- Scroll box border and button band. ---

// The band's parts: 0 left, 1 right, 2 up, 3 down, 4 middle, 255 none.
using TScrollBandPart = BYTE;
// Two bits per part at bit 2 * part: 0 normal, 1 hot, 2 pressed.
using TScrollBandState = WORD;
// The non-client hit code of the band.
constexpr LRESULT HTSCROLLBAND = 32;
// TBorders: brLeft, brTop, brRight, brBottom as bits 0-3.
using TBorders = BYTE;

// The exports below do nothing (and answer 255 where they answer a part) unless
// bevel_kind is 3 and bevel_width above 8. Points are the LParam of a non-client
// mouse message, the hit code its WParam.
void WINAPI ScrollBoxNCPaint(HWND wnd, COLORREF color, COLORREF border_color, COLORREF bevel_color,
                             TBorders borders, BYTE border_style, int bevel_width, int bevel_kind,
                             int button_size, TScrollBandState state, bool vertical_band);
void WINAPI ScrollBoxNCHitTest(HWND wnd, LPARAM lparam, int bevel_width, int bevel_kind,
                               bool vertical_band, LRESULT* hit_result);
void WINAPI ScrollBoxLButtonDown(HWND wnd, WPARAM wparam, LPARAM lparam, COLORREF bevel_color,
                                 COLORREF border_color, TScrollBandState* state, int bevel_width,
                                 int bevel_kind, int button_size, TScrollBandPart* pressed_part,
                                 bool vertical_band, bool designing, bool non_client);
// The part under the point, 255 for none.
int WINAPI ScrollBoxNCMouseMove(HWND wnd, WPARAM wparam, LPARAM lparam, COLORREF bevel_color,
                                COLORREF border_color, TScrollBandState* state, int bevel_width,
                                int bevel_kind, int button_size, TScrollBandPart* pressed_part,
                                bool vertical_band);
// The part clicked (pressed and released over it), 255 for none.
TScrollBandPart WINAPI ScrollBoxNCMouseUp(HWND wnd, WPARAM wparam, LPARAM lparam,
                                          COLORREF bevel_color, COLORREF border_color,
                                          TScrollBandState* state, int bevel_width, int bevel_kind,
                                          int button_size, TScrollBandPart* pressed_part,
                                          bool vertical_band);
// The part that returned to normal, 255 for none.
int WINAPI ScrollBoxNCMouseLeave(HWND wnd, COLORREF bevel_color, COLORREF border_color,
                                 TScrollBandState* state, int bevel_width, int bevel_kind,
                                 int button_size, TScrollBandPart* pressed_part,
                                 bool vertical_band);
TScrollBandPart WINAPI ScrollBoxNCDblClk(HWND wnd, WPARAM wparam, LPARAM lparam, int bevel_width,
                                         int bevel_kind, int button_size, bool vertical_band);
// The band's button size for `font`: b + b div 2 + h + 4, b the screen's pixels per
// millimetre and h the height of the font as "Small Fonts" at 6 points.
int WINAPI GetScrollBarButtonSize(HFONT font);

// --- MDI frame and client. ---

// To the MDI client: the flat-view option changed.
constexpr UINT WM_FLATCLIENT = 0x3F;
// To the frame: wParam >= 1 gives the edit actions their shortcuts, <= 0 clears them.
constexpr UINT WM_EDITSHORTCUTS = WM_USER + 10;
// To the frame: wParam <> 0, the MDI layout changed and redrawing must resume.
constexpr UINT WM_MDIREDRAW = WM_USER + 25;

using TShortCut = WORD;
using TMDIRedrawCallback = void(WINAPI*)(int value);
using TEditShortcutsCallback = void(WINAPI*)(TShortCut undo, TShortCut copy, TShortCut cut,
                                             TShortCut paste, TShortCut del);

// The body of the MDI client's subclass: grid background with the logo centred,
// client edge by the flat option, redrawing held off while the layout changes.
LRESULT WINAPI MainClientWndProc(HWND client, void* prev_proc, HBITMAP logo, HBRUSH bk_brush,
                                 bool flat, int child_count, UINT msg, WPARAM wparam,
                                 LPARAM lparam);
// The body of the frame's subclass: caption text, edit shortcuts, redraw resumption.
LRESULT WINAPI MainFormWndProc(HWND frame, HWND client, void* prev_proc, bool app_active,
                               int reserved, TMDIRedrawCallback on_mdi_redraw,
                               TEditShortcutsCallback on_edit_shortcuts, HFONT caption_font,
                               UINT msg, WPARAM wparam, LPARAM lparam);
// One owner-drawn item of the main menu; false only for a zero DC.
BOOL WINAPI DrawMenuItem(HDC dc, int l, int t, int r, int b, const wchar_t* caption,
                         const wchar_t* short_cut_text, COLORREF bk_color, COLORREF sel_frame_color,
                         COLORREF sel_fill_color, COLORREF strip_color, COLORREF gray_color,
                         COLORREF text_color, bool selected, bool disabled, bool checked,
                         bool radio_item, bool is_line);

}  // extern "C"
