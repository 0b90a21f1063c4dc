// The engrave dialog's pictures of the job: the preview source a file job is drawn
// into, the small thumbnail on the work area and the large one in its popup menu; the
// opening of a job file; dragging the thumbnail to a new origin.
#include <windows.h>

#include <uxtheme.h>

#include <algorithm>

#include "common/gdi_holders_win.h"
#include "engraveplugin/engrave_form_win.h"
#include "engraveplugin/metafile_file_win.h"
#include "engraveplugin/plotter_preview_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "framework/controls_win.h"
#include "framework/dialogs_win.h"
#include "framework/hints_win.h"
#include "framework/services_win.h"
#include "imaging/pixvane.h"
#include "jobcompiler/cmdforge.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/seal_messages.h"

namespace tessaroxa::engraveplugin {
namespace {

// Passed to TWaitCursor while the thumbnails are rendered and while a job file is opened.
constexpr int kHourglassCursor = 2;  // the screen slot the form loads with the hourglass
constexpr int kAllPictureTypes = 8190;

// Size of the primary screen in pixels; it is the bound given to both the large-preview request
// and the preview-source request.
IntSize DesktopSize() {
  return IntSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// w and h start as the wanted size, and ScaleSize is then handed the box and the wanted size and
// writes its answer through the two pointers.
IntSize Fit(const FitRequest& request) {
  int w = request.Wanted.X;
  int h = request.Wanted.Y;
  ScaleSize(request.Box.X, request.Box.Y, request.Wanted.X, request.Wanted.Y, &w, &h);
  return IntSize{w, h};
}

// A white picture of w × h pixels with the metafile played into `rect`.
HBITMAP PlayedMetafile(const std::wstring& file, TJobFileKind kind, std::int32_t w, std::int32_t h,
                       const RECT& rect) {
  // The file is read and the size checked before anything is allocated, so a bad file or a zero or
  // negative size returns null without creating a bitmap.
  const JobMetafile metafile(ReadJobFile(file), kind);
  if (!metafile || w <= 0 || h <= 0) return nullptr;
  HBITMAP picture = Create24BitDIBitmap(w, h);
  if (picture == nullptr) return nullptr;
  const MemoryDC memory;
  const DcSelection drawn_into(memory.get(), picture);
  // Painted white first, so the parts the metafile does not draw on come out white and not as
  // uninitialised pixels.
  PatBlt(memory.get(), 0, 0, w, h, WHITENESS);
  metafile.Play(memory.get(), rect);
  return picture;
}

// The picture stretched colour on colour into a new 24-bit one of w × h pixels.
HBITMAP StretchedColour(HBITMAP source, std::int32_t w, std::int32_t h) {
  BITMAP info{};
  // GetObjectW supplies the source's own width and height for StretchBlt; if it fails, or the
  // wanted size is zero or negative, no picture is made.
  if (source == nullptr || GetObjectW(source, sizeof(info), &info) == 0 || w <= 0 || h <= 0) {
    return nullptr;
  }
  HBITMAP picture = Create24BitDIBitmap(w, h);
  if (picture == nullptr) return nullptr;
  const MemoryDC from;
  const MemoryDC to;
  const DcSelection source_in(from.get(), source);
  const DcSelection picture_in(to.get(), picture);
  // COLORONCOLOR drops rows and columns instead of blending them, so the colours of the source are
  // kept exactly.
  SetStretchBltMode(to.get(), COLORONCOLOR);
  StretchBlt(to.get(), 0, 0, w, h, from.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  return picture;
}

// A control's window, if it has one yet: clicks can only reach a window that exists, and
// asking for it would make one.
HWND ShownHandle(framework::TWinControl* control) {
  return control->HandleAllocated() ? control->Handle() : nullptr;
}

}  // namespace

// Needs all three of the record's Rotate, OrgPosition and VertLaserHead; both thumbnails and the
// position ranges are turned by this view.
std::int32_t TfrmEngrave::CurrentViewRotation() const {
  return ViewRotation(record_.Rotate, record_.OrgPosition, record_.VertLaserHead);
}

// Returns null when there is no preview source or the stretch fails; a transform of 0 leaves the
// stretched picture as it is.
HBITMAP TfrmEngrave::RenderThumbnail(std::int32_t w, std::int32_t h, std::int32_t view) {
  if (!preview_source_) return nullptr;
  HBITMAP picture = AAStretchBlt(preview_source_.get(), w, h);
  if (picture == nullptr) return nullptr;
  const std::int32_t transform = ThumbnailTransform(view, record_.Mirror);
  if (transform != 0) picture = RotateMirrorBitmap(picture, static_cast<std::uint32_t>(transform));
  return picture;
}

void TfrmEngrave::RenderThumbnails() {
  framework::TWaitCursor hourglass(kHourglassCursor);
  // True only on the first render of a page-selection job with a host; the host then gets one
  // WM_STATUS_PROGRESS after each of the two renders.
  const bool setting_up = !job_.FileMode && EnvPrev->Bitmap() == nullptr && host_ != nullptr;
  const std::int32_t view = CurrentViewRotation();
  const IntSize small = SmallThumbnailSize(Panel->PixelsPerMm(), job_.JobWidthMm, job_.JobHeightMm);
  EnvPrev->SetHint(job_.Hint);
  EnvPrev->SetBitmap(RenderThumbnail(small.X, small.Y, view));
  if (setting_up) SendMessageW(host_, sealmodel::WM_STATUS_PROGRESS, 1, 1);

  const IntSize large = Fit(LargePreviewRequest(
      framework::Screen().PixelsPerInch(), job_.JobWidthMm, job_.JobHeightMm, DesktopSize(), view));
  // Called with the same view the large preview is rendered with, so the origin boxes and the
  // pictures always use the same rotation.
  UpdatePositionRanges(view);
  large_preview_.reset(RenderThumbnail(large.X, large.Y, view));
  if (setting_up) SendMessageW(host_, sealmodel::WM_STATUS_PROGRESS, 1, 1);
}

void TfrmEngrave::RebuildPreviewSource(TJobFileKind kind) {
  // The old source is dropped first; if MeasureJob fails, RenderThumbnails then gets null from
  // RenderThumbnail, which empties both the thumbnail and the large preview.
  preview_source_.reset();
  if (!MeasureJob(job_, kind, Targets())) {
    RenderThumbnails();
    return;
  }
  const IntSize fitted =
      Fit(PreviewSourceRequest(framework::Screen().PixelsPerInch(), Panel->PixelsPerMm(),
                               job_.JobWidthMm, job_.JobHeightMm, DesktopSize()));
  switch (kind) {
    case TJobFileKind::jfkHPGL:
      // The scale is preview pixels per job unit, for example 600 / 12000 = 0.05; the check on
      // JobWidth avoids dividing by zero. Btn7 and Btn13 are passed only if their windows already
      // exist.
      if (job_.JobWidth > 0) {
        preview_source_.reset(DrawPlotterPreview(job_.JobFileName,
                                                 static_cast<double>(fitted.X) / job_.JobWidth,
                                                 {host_, {ShownHandle(Btn7), ShownHandle(Btn13)}}));
      }
      break;
    case TJobFileKind::jfkWMF:
      preview_source_.reset(PlayedMetafile(job_.JobFileName, kind, fitted.X, fitted.Y,
                                           RECT{0, 0, fitted.X, fitted.Y}));
      break;
    case TJobFileKind::jfkEMF:
      if (job_.JobWidth > 0 && job_.JobHeight > 0) {
        // EmfDrawRect is scaled from job units to preview pixels, for example right 5000 × 500 /
        // 4000 = 625; MulDiv rounds the result and has no 32-bit overflow in the product.
        const RECT rect{0, 0, MulDiv(job_.EmfDrawRect.right, fitted.X, job_.JobWidth),
                        MulDiv(job_.EmfDrawRect.bottom, fitted.Y, job_.JobHeight)};
        preview_source_.reset(PlayedMetafile(job_.JobFileName, kind, fitted.X, fitted.Y, rect));
      }
      break;
    case TJobFileKind::jfkPicture:
      // A null WorkBitmap, as left by a failed picture load, leaves the source empty.
      preview_source_.reset(StretchedColour(job_.WorkBitmap, fitted.X, fitted.Y));
      break;
  }
  RenderThumbnails();
}

// The job's own picture and file name are kept, which is what a large job needs while it is
// compiled.
void TfrmEngrave::FreePreviewBitmaps() {
  EnvPrev->SetBitmap(nullptr);
  preview_source_.reset();
  large_preview_.reset();
}

// Unlike FreePreviewBitmaps, this also drops the job itself, and it deletes the work bitmap that
// the job owns.
void TfrmEngrave::FreeJobBitmaps() {
  FreePreviewBitmaps();
  job_.JobFileName.clear();
  if (job_.WorkBitmap != nullptr) DeleteObject(job_.WorkBitmap);
  job_.WorkBitmap = nullptr;
}

void TfrmEngrave::OpenJobFile(const std::wstring& file) {
  // The panel is set busy and repainted before the slow load, so the busy state is shown while the
  // work runs.
  Panel->SetBusy(true);
  if (HandleAllocated()) UpdateWindow(Handle());
  FreeJobBitmaps();
  const TJobFileKind kind = JobFileKind(file);
  {
    framework::TWaitCursor hourglass(kHourglassCursor);
    // A picture is loaded as the job bitmap; any other kind keeps only its file name, which
    // MeasureJob and the preview drawing read.
    if (kind == TJobFileKind::jfkPicture) {
      job_.WorkBitmap = ImageLoadFromFile(file.c_str());
    } else {
      job_.JobFileName = file;
    }
    RebuildPreviewSource(kind);
  }
  // The hourglass scope has closed by now, so the message box below appears with the normal
  // cursor.
  Panel->SetBusy(false);
  // Only plotter files and metafiles are reported; a picture that fails to load just leaves an
  // empty thumbnail.
  if (kind != TJobFileKind::jfkPicture && (job_.JobWidth <= 0 || job_.JobHeight <= 0)) {
    SayFileGivesNoJob(file);
  }
}

// A plotter file or metafile that describes no job: the thumbnail stays empty, and the
// operator is told why.
void TfrmEngrave::SayFileGivesNoJob(const std::wstring& file) {
  constexpr int kCouldNotOpenText = 0, kNotAJobFileText = 16;
  const auto text = [&](int key) {
    // Each key asks for one text from section MESSAGE_BOX, and .back() takes that text.
    return LoadPluginTexts(language_file_, L"MESSAGE_BOX", key, 1).back();
  };
  sealmodel::MsgBoxError(
      Handle(), text(kCouldNotOpenText) + L"\r\r" + file + L"\r\r" + text(kNotAJobFileText));
}

void TfrmEngrave::OpenJobFileDialog() {
  // Only file-mode dialogs open other files; a cancelled dialog or an empty name changes nothing.
  if (!job_.FileMode) return;
  wchar_t filter[1024] = {};
  GetImageFileFilter(kAllPictureTypes, filter);
  framework::TOpenDialog dialog;
  dialog.filter = filter;
  dialog.options = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (!dialog.Execute(Handle()) || dialog.fileName.empty()) return;
  OpenJobFile(dialog.fileName);
}

void TfrmEngrave::LargeViewMeasureItem(framework::TMenuItem*, framework::TCanvas&, int& width,
                                       int& height) {
  BITMAP info{};
  // Without a preview, width and height are left as the menu passed them.
  if (!large_preview_ || GetObjectW(large_preview_.get(), sizeof(info), &info) == 0) return;
  // The low byte of GetVersion is the major version; the width margin taken off depends on that
  // version being 6 or more and on theming being active.
  const bool themed = LOBYTE(LOWORD(GetVersion())) >= 6 && IsAppThemed();
  width = info.bmWidth - (themed ? 14 : 12);
  height = info.bmHeight;
}

void TfrmEngrave::LargeViewDrawItem(framework::TMenuItem*, framework::TCanvas& canvas,
                                    const RECT& rect, UINT) {
  if (!large_preview_) return;
  // Copies the preview's top-left corner into the item's rectangle, which the measure handler
  // sized to the preview.
  const MemoryDC memory(canvas.Handle());
  const DcSelection preview_in(memory.get(), large_preview_.get());
  BitBlt(canvas.Handle(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
         memory.get(), 0, 0, SRCCOPY);
}

// ---- Dragging the thumbnail ----

void TfrmEngrave::ConfineDragCursor() {
  // The bounds come from the panel view, the grab point and the thumbnail size, in panel client
  // pixels; they are turned into screen coordinates because the cursor clip uses screen
  // coordinates.
  const PixelRect bounds = DragCursorBounds(Panel->View(), PixelPoint{drag_start_.x, drag_start_.y},
                                            EnvPrev->Width(), EnvPrev->Height());
  const POINT top_left = Panel->ClientToScreen(POINT{bounds.Left, bounds.Top});
  const POINT bottom_right = Panel->ClientToScreen(POINT{bounds.Right, bounds.Bottom});
  const RECT clip{top_left.x, top_left.y, bottom_right.x, bottom_right.y};
  framework::ClipCursorTo(&clip);
}

void TfrmEngrave::EnvPrevMouseDown(framework::TControl*, framework::TMouseButton button,
                                   framework::TShiftState, int x, int y) {
  // Only a left press on a thumbnail that has a picture starts a drag.
  if (button != framework::TMouseButton::Left || EnvPrev->Bitmap() == nullptr) return;
  // Marking the model not ready keeps the box updates made by ShowOrigin during the drag from
  // being handled as edits.
  model_.SetReady(false);
  dragging_ = true;
  EnvPrev->SetShowHint(false);
  framework::Hints().Cancel();
  drag_start_ = POINT{x, y};
  ConfineDragCursor();
}

void TfrmEngrave::EnvPrevMouseMove(framework::TControl*, framework::TShiftState, int x, int y) {
  // A move that ends at the grab point itself does nothing.
  if (!dragging_ || (x == drag_start_.x && y == drag_start_.y)) return;
  // The thumbnail's new top-left in panel pixels: at (100,50), grabbed at (10,10) and moved to
  // (15,12), it becomes (105,52).
  const PixelPoint top_left{EnvPrev->Left() + x - drag_start_.x,
                            EnvPrev->Top() + y - drag_start_.y};
  const MmPoint origin =
      DraggedOrigin(Panel->View(), top_left, EnvPrev->Width(), EnvPrev->Height());
  // The panel and the boxes follow the drag live; the origin is applied only when the drag ends.
  Panel->SetOrigin(origin);
  ShowOrigin(origin);
  ConfineDragCursor();
}

void TfrmEngrave::EnvPrevMouseUp(framework::TControl*, framework::TMouseButton button,
                                 framework::TShiftState, int, int) {
  if (button == framework::TMouseButton::Left) EndDrag(true);
}

void TfrmEngrave::EndDrag(bool apply_origin) {
  // Returns at once when no drag is running, so a second call does nothing.
  if (!dragging_) return;
  dragging_ = false;
  EnvPrev->SetShowHint(true);
  // Ready is set again before ApplyOrigin, and the cursor clip is lifted last, after the drag
  // state has been cleared.
  model_.SetReady(true);
  if (apply_origin) ApplyOrigin(false);
  framework::ClipCursorTo(nullptr);
}

}  // namespace tessaroxa::engraveplugin
