// The page's renderers: the whole page as a picture (thumbnails and picture export),
// the page on a device (printing and metafiles) and the selected seals as a picture
// (engraving, office export, copying as a picture). Each seal is drawn from a copy laid
// out at the asked resolution, so the seals on the screen stay as they are.
#include <memory>
#include <optional>

#include "common/gdi_holders_win.h"
#include "common/numeric.h"
#include "common/whole_file_win.h"
#include "ctlpaint/paintvane.h"
#include "framework/application_win.h"
#include "framework/printer_win.h"
#include "geometry/element_geometry.h"
#include "imaging/picture_resolution.h"
#include "imaging/pixvane.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/page_render.h"
#include "sealmodel/seal_data.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {

namespace {

constexpr int kTooLargeText = 6;
constexpr int kNoPrinterText = 9;
constexpr int kShrinkFilter = 4;  // B-spline
constexpr COLORREF kMarginFrameColor = 0xFF8000;
constexpr int kHalftone = 3;

HWND MainWindowHandle() {
  framework::TCustomForm* form = framework::Application().MainForm();
  return form != nullptr ? form->Handle() : nullptr;
}

void ShowTooLarge() { MsgBoxError(MainWindowHandle(), UnitText(kMessageBoxSection, kTooLargeText)); }

// A seal's copy at a resolution; it forgets the pictures it shares with its source
// before it goes, also when drawing raised.
class RenderingCopy {
 public:
  RenderingCopy(const TQelSealObj& source, double dpi) : copy_(std::make_unique<TQelSealObj>(nullptr)) {
    copy_->Assign(source);
    copy_->LayOutAt(dpi);
  }
  ~RenderingCopy() { copy_->ForgetSharedHandles(); }
  RenderingCopy(const RenderingCopy&) = delete;
  RenderingCopy& operator=(const RenderingCopy&) = delete;
  TQelSealObj* operator->() const { return copy_.get(); }
  TQelSealObj& operator*() const { return *copy_; }

 private:
  std::unique_ptr<TQelSealObj> copy_;
};

// The DC's state for a scope, restored also when drawing raised.
class SavedDc {
 public:
  explicit SavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDc() { RestoreDC(dc_, saved_); }
  SavedDc(const SavedDc&) = delete;
  SavedDc& operator=(const SavedDc&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// The copy drawn with its top-left corner at `origin`, clipped to its size.
void DrawCopyAt(HDC dc, TQelSealObj& copy, DevicePoint origin) {
  SavedDc saved(dc);
  SetViewportOrgEx(dc, static_cast<int>(origin.x), static_cast<int>(origin.y), nullptr);
  IntersectClipRect(dc, 0, 0, copy.Width(), copy.Height());
  copy.DrawElements(dc);
}

void DrawMarginFrame(HBITMAP bitmap, const MarginFrame& frame) {
  MemoryDC dc;
  DcSelection selection(dc.get(), bitmap);
  OwnedGdi<HPEN> pen(CreatePen(PS_DOT, 1, kMarginFrameColor));
  DcSelection pen_selection(dc.get(), pen.get());
  DcSelection brush_selection(dc.get(), GetStockObject(NULL_BRUSH));
  Rectangle(dc.get(), static_cast<int>(frame.left), static_cast<int>(frame.top),
            static_cast<int>(frame.right), static_cast<int>(frame.bottom));
}

// The seal drawn from a copy laid out at `dpi`, at the copy's own place. The copy is gone
// before the caller's progress step, where a long step may handle the smoothing's
// results, which replace pictures the copy shares.
void DrawRenderingCopy(HDC dc, const TQelSealObj& seal, double dpi) {
  RenderingCopy copy(seal, dpi);
  DrawCopyAt(dc, *copy, {copy->Left(), copy->Top()});
}

}  // namespace

std::vector<TQelSealObj*> TQelDrawPanel::RenderableSeals() const {
  std::vector<TQelSealObj*> seals;
  for (TQelSealObj* seal : VisibleSeals())
    if (!seal->IsEmpty()) seals.push_back(seal);
  return seals;
}

HBITMAP TQelDrawPanel::RenderPage(int dpi, bool antiAliased, bool withFrame) {
  const PageRenderPlan plan = PlanPageRender(page_.width, page_.height, dpi, antiAliased, GScreenDpi);
  OwnedGdi<HBITMAP> bitmap(plan.tooLarge ? nullptr
                                         : Create24BitDIBitmap(static_cast<int>(plan.drawWidth),
                                                               static_cast<int>(plan.drawHeight)));
  if (!bitmap) {
    ShowTooLarge();
    return nullptr;
  }
  // Only the seals that show: deleted ones are hidden, not gone.
  const std::vector<TQelSealObj*> seals = RenderableSeals();
  {
    MemoryDC dc;
    DcSelection selection(dc.get(), bitmap.get());
    PatBlt(dc.get(), 0, 0, static_cast<int>(plan.drawWidth), static_cast<int>(plan.drawHeight), WHITENESS);
    for (TQelSealObj* seal : seals) {
      DrawRenderingCopy(dc.get(), *seal, plan.drawDpi);
      Progress(1, 2);
    }
  }
  HBITMAP result = bitmap.release();
  if (antiAliased) {
    OwnedGdi<HBITMAP> large(result);
    result = AntiAliasedStretchBlt(large.get(), kShrinkFilter, static_cast<int>(plan.outWidth),
                                   static_cast<int>(plan.outHeight), nullptr);
    Progress(1, 8 * static_cast<int>(seals.size()));
    // The smaller picture could not be had either: said as a picture too large, since
    // its callers say nothing more.
    if (result == nullptr) {
      ShowTooLarge();
      return nullptr;
    }
  }
  if (withFrame)
    DrawMarginFrame(result, MarginFrameOf(page_.margins, plan.outWidth, plan.outHeight,
                                          plan.drawDpi / (antiAliased ? 2 : 1) / kMmPerInch));
  return result;
}

void TQelDrawPanel::DrawPageOn(HDC dc, bool negative, double dpi, bool vector, bool mirrored) {
  const DeviceOffsets offsets = DeviceOffsetsOf(page_.margins[0], page_.margins[1], page_.width, dpi);
  const std::vector<TQelSealObj*> seals = RenderableSeals();
  Progress(-10, static_cast<int>(seals.size()) + 10);
  for (TQelSealObj* seal : seals) {
    SavedDc saved(dc);
    RenderingCopy copy(*seal, dpi);
    if (negative) copy->SetBoolean(acSealNegative, true);
    const bool film = (copy->Flags() & kSealFilm) != 0;
    const DevicePoint origin = SealOriginOnDevice(offsets, copy->Left(), copy->Top(), copy->Width(), mirrored);
    if (DrawsAsVectors(film, vector, mirrored)) {
      copy->SetVectorOutput(true);
      DrawCopyAt(dc, *copy, origin);
    } else {
      OwnedGdi<HBITMAP> picture(copy->RenderToBitmap(false));
      OwnedGdi<HBITMAP> flipped(mirrored && picture ? MirrorBitmap(picture.get()) : nullptr);
      StretchPrint(dc, mirrored ? flipped.get() : picture.get(), static_cast<int>(origin.x),
                   static_cast<int>(origin.y), copy->Width(), copy->Height(), true, negative, geometry::kWhiteColor,
                   kHalftone);
    }
    Progress(1, 1);
  }
  Progress(-1, 0);
}

void TQelDrawPanel::SetPrinterOrientation() {
  if (!PrinterInstalled()) return;
  framework::Printer().SetOrientation(page_.width > page_.height ? framework::TPrinterOrientation::Landscape
                                                                 : framework::TPrinterOrientation::Portrait);
}

bool TQelDrawPanel::PrintPage(bool doPrint, bool negative, bool mirrored, bool vector, int copies) {
  if (!PrinterInstalled()) {
    MsgBoxWarning(MainWindowHandle(), UnitText(kMessageBoxSection, kNoPrinterText));
    return false;
  }
  if (!doPrint || copies <= 0 || RenderableSeals().empty()) return false;
  framework::TPrinter& printer = framework::Printer();
  printer.SetCopies(copies);
  SetPrinterOrientation();
  if (!printer.BeginDoc(Text())) return false;
  struct EndDocument {
    framework::TPrinter& printer;
    ~EndDocument() { printer.EndDoc(); }
  } end{printer};
  DrawPageOn(printer.Canvas().Handle(), negative, printer.Resolution().cx, vector, mirrored);
  return true;
}

bool TQelDrawPanel::SaveToMetafile(const std::wstring& fileName, bool negative, bool mirrored,
                                   bool vector, int dpi) {
  if (fileName.empty() || dpi <= 0) return false;
  const bool printer = PrinterInstalled();
  // A printer without a driver here gives no device to measure with: the screen stands in.
  const OwnedDC reference(printer ? framework::Printer().CreateInfoDC() : nullptr);
  std::optional<WindowDC> screen;
  if (!reference) screen.emplace();
  HDC measured = reference ? reference.get() : screen->get();
  // The frame in hundredths of a millimetre, measured with the reference device's pixels.
  const double mmPerPixelX = GetDeviceCaps(measured, HORZSIZE) / static_cast<double>(GetDeviceCaps(measured, HORZRES));
  const double mmPerPixelY = GetDeviceCaps(measured, VERTSIZE) / static_cast<double>(GetDeviceCaps(measured, VERTRES));
  const RECT frame{0, 0, static_cast<LONG>(Round(PixelsAt(page_.width, dpi) * 100 * mmPerPixelX)),
                   static_cast<LONG>(Round(PixelsAt(page_.height, dpi) * 100 * mmPerPixelY))};
  HDC recorder = CreateEnhMetaFileW(reference.get(), nullptr, &frame, nullptr);
  screen.reset();
  if (recorder == nullptr) return false;
  HENHMETAFILE metafile = nullptr;
  try {
    DrawPageOn(recorder, negative, dpi, vector, mirrored);
  } catch (...) {
    DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
    throw;
  }
  metafile = CloseEnhMetaFile(recorder);
  if (metafile == nullptr) return false;
  Bytes bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(metafile);
  // Recorded against the screen, the file says the screen's resolution until corrected.
  if (!reference) imaging::CorrectMetafileResolution(bytes, dpi);
  return !bytes.empty() && ReplaceFileWith(fileName, bytes);
}

HBITMAP TQelDrawPanel::RenderSelection(bool doRender, bool negative, bool mirror, int outputKind,
                                       int dpi, int oversample, int angleTenths, int noise) {
  if (!doRender || selection_.empty()) return nullptr;
  BoxMm box;
  for (std::size_t i = 0; i < selection_.size(); ++i) {
    const TQelSealObj& s = *selection_[i];
    IncludeInBox(box, i == 0, s.SealLeft(), s.SealTop(), s.SealWidth(), s.SealHeight());
  }
  const SelectionRenderPlan plan =
      PlanSelectionRender(box, {negative, mirror, outputKind, dpi, oversample, angleTenths, noise});
  if (plan.tooLarge) {
    ShowTooLarge();
    return nullptr;
  }
  Progress(-10, static_cast<int>(selection_.size()) + 70);
  const int width = static_cast<int>(plan.width);
  const int height = static_cast<int>(plan.height);
  // A 1-bit render has no size limit; one that cannot be had ends as a too large one.
  OwnedGdi<HBITMAP> bitmap(plan.mono ? Create1BitDIBitmap(width, height) : Create24BitDIBitmap(width, height));
  if (!bitmap) {
    Progress(-1, 0);
    ShowTooLarge();
    return nullptr;
  }
  {
    MemoryDC dc;
    DcSelection selection(dc.get(), bitmap.get());
    PatBlt(dc.get(), 0, 0, width, height, WHITENESS);
    Progress(1, 10);
    for (TQelSealObj* seal : selection_) {
      RenderingCopy copy(*seal, plan.dpi);
      if (negative) copy->SetBoolean(acSealNegative, true);
      DrawCopyAt(dc.get(), *copy, SealOriginInSelection(box, seal->SealLeft(), seal->SealTop(), plan.pixelsPerMm));
      Progress(1, 1);
    }
  }
  HBITMAP result = nullptr;
  HWND bar = StatusBarHandle();
  int size[2] = {0, 0};
  switch (plan.outputKind) {
    case 0:
      result = MirrorRotateClipNoiseAAImage(bitmap.get(), angleTenths, noise, oversample, negative ? 1 : 0,
                                            mirror ? 1 : 0, bar);
      break;
    case 1:
      result = ClipBitmap(bitmap.get(), 1, size, bar);
      break;
    case 2:
      result = ClipMonochrome(bitmap.get(), bar);
      break;
    default:
      break;
  }
  // A transform may hand back its input itself: then it is the caller's.
  if (result == bitmap.get()) bitmap.release();
  Progress(-1, 0);
  return result;
}

PageDescription TQelDrawPanel::Description() {
  PageDescription description;
  description.geometry = Geometry();
  description.seals = OrderedSeals();
  description.progressWindow = StatusBarHandle();
  description.render = [this](double dpi, bool antiAliased, bool frame) {
    return RenderPage(static_cast<int>(Round(dpi)), antiAliased, frame);
  };
  return description;
}

}  // namespace tessaroxa::sealmodel
