// The page's tool modes and pending insertions: the cursor of each, what an insert
// code creates, where a new element goes and how large a dropped picture's seal is.
#pragma once

#include <cstdint>
#include <optional>

namespace tessaroxa::sealmodel {

enum ToolMode : std::uint8_t {
  tmSelect = 0,
  tmRubberBand = 1,
  tmInsert = 2,
  tmHand = 3,
  tmQuickShot = 4,
  tmZoomIn = 5,
  tmZoomOut = 6,
  tmDrawing = 7,
};

// Screen cursor numbers of the control set's cursor table.
inline constexpr int kCursorDefault = 0;
inline constexpr int kCursorHandDragging = 4;
inline constexpr int kCursorInsertOnPage = 15;
inline constexpr int kCursorInsertInSeal = 16;
inline constexpr int kCursorInsertIntoPicture = 17;

// The page cursor of a tool mode; the default cursor for modes beyond the table.
int ToolModeCursor(int mode);

enum class InsertAction { None, NewSeal, NewFilmSeal, Element, PictureFile, SealFile };
InsertAction InsertActionOf(int code);
// The element kind an element insert code creates; -1 for the other codes.
int InsertElementKind(int code);

// What lies under the mouse during an insert.
enum class InsertHover { Nothing, Seal, PictureElement };
int InsertCursor(int code, InsertHover hover);

// The tool a cancelled insert returns to.
ToolMode ToolAfterCancel(bool printPreview);

// A new element goes at the mouse over a seal larger than 44 x 44 mm, or when a star
// or picture joins a seal that already holds one; else it keeps its default place at
// the seal centre.
bool ElementGoesAtMouse(double sealWidthMm, double sealHeightMm, int kind, bool sealHoldsStarOrPicture);

// The left (or top) of a seal centred at the mouse.
double CentredAtMouseMm(int mousePx, double pixelsPerMm, double sizeMm);

// A picture opened on an untouched page is taken at 500 dots per inch; its seal is the
// element with 1 mm round it. Nothing for a picture without size.
struct PictureSealSize {
  double elementWidth = 0;
  double elementHeight = 0;
  double sealWidth = 0;
  double sealHeight = 0;
};
std::optional<PictureSealSize> PictureSealSizeOf(int pictureWidth, int pictureHeight);

}  // namespace tessaroxa::sealmodel
