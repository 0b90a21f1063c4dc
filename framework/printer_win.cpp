/*
 * Chooses a printer, reports its capabilities and prints pages to it through a canvas, or, when no
 * printer DC can be made, records each page as an enhanced metafile. The printer list, default
 * printer and device capabilities come from the platform unless a TPrinterListService supplies
 * them; once a device function is installed, no printer DC is made, so printing always records
 * metafiles. BeginDoc, NewPage and EndDoc run in that order with drawing on the canvas between
 * them, and Abort or the destructor drop an unfinished job. Printer() gives one shared instance
 * per module.
 */
#include "framework/printer_win.h"

#include <winspool.h>

#include <algorithm>
#include <optional>

#include "common/gdi_holders_win.h"

namespace tessaroxa::framework {

namespace {

TPrinterListService gPrinterList;

std::vector<std::wstring> InstalledPrinters() {
  DWORD needed = 0, count = 0;
  DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  // The first call only asks for the buffer size; level 4 records hold little more than names.
  EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<std::wstring> names;
  if (needed == 0) return names;
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
  // The platform reports the count of records that fit what it wrote.
  count = std::min<DWORD>(count, needed / sizeof(PRINTER_INFO_4W));
  auto* info = reinterpret_cast<PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    if (info[i].pPrinterName) names.emplace_back(info[i].pPrinterName);
  }
  return names;
}

std::wstring PlatformDefaultPrinter() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  // The reported size includes the terminating null, so the string is trimmed to its text after it
  // is filled.
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return {};
  name.resize(wcslen(name.c_str()));
  return name;
}

}  // namespace

void SetPrinterListService(TPrinterListService service) { gPrinterList = std::move(service); }

TPrinter::~TPrinter() {
  if (Printing()) Abort();
  ClearMetafiles();
}

std::vector<std::wstring> TPrinter::Printers() const {
  return gPrinterList.printers ? gPrinterList.printers() : InstalledPrinters();
}

std::wstring TPrinter::DefaultPrinter() const {
  return gPrinterList.defaultPrinter ? gPrinterList.defaultPrinter() : PlatformDefaultPrinter();
}

std::wstring TPrinter::PrinterName() const {
  std::vector<std::wstring> printers = Printers();
  // The chosen printer counts only while it is still installed; otherwise the default, then the
  // first in the list, then empty.
  if (!chosen_.empty() && std::find(printers.begin(), printers.end(), chosen_) != printers.end())
    return chosen_;
  std::wstring fallback = DefaultPrinter();
  if (!fallback.empty()) return fallback;
  return printers.empty() ? std::wstring() : printers.front();
}

int TPrinter::PrinterIndex() const {
  std::vector<std::wstring> printers = Printers();
  auto found = std::find(printers.begin(), printers.end(), PrinterName());
  // -1 when the name is empty or the default printer is not in the list.
  return found == printers.end() ? -1 : static_cast<int>(found - printers.begin());
}

void TPrinter::SetPrinterIndex(int index) {
  std::vector<std::wstring> printers = Printers();
  // An out-of-range index clears the choice, so PrinterName falls back to the default.
  chosen_ = index >= 0 && index < static_cast<int>(printers.size())
                ? printers[static_cast<size_t>(index)]
                : std::wstring();
}

bool TPrinter::Faked() const { return static_cast<bool>(gPrinterList.device); }

HDC TPrinter::CreatePrinterDC() const {
  std::wstring name = PrinterName();
  if (name.empty() || Faked()) return nullptr;
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.data(), &printer, nullptr)) return nullptr;
  // The first call returns the size of the printer's full device mode, driver data included; the
  // second fills it with the current settings.
  LONG size = DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
  HDC dc = nullptr;
  if (size >= static_cast<LONG>(sizeof(DEVMODEW))) {
    std::vector<BYTE> buffer(static_cast<size_t>(size));
    auto* mode = reinterpret_cast<DEVMODEW*>(buffer.data());
    if (DocumentPropertiesW(nullptr, printer, name.data(), mode, nullptr, DM_OUT_BUFFER) ==
        IDOK) {
      mode->dmFields |= DM_ORIENTATION | DM_COPIES;
      mode->dmOrientation = static_cast<short>(
          orientation_ == TPrinterOrientation::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
      // dmCopies is a short, so the count is capped before the cast.
      mode->dmCopies = static_cast<short>(std::min(copies_, 9999));
      dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, mode);
    }
  }
  // The printer handle is closed whether or not a DC was made.
  ClosePrinter(printer);
  return dc;
}

HDC TPrinter::CreateInfoDC() const { return CreatePrinterDC(); }

std::optional<TPrinterCaps> TPrinter::Caps() const {
  const std::wstring name = PrinterName();
  if (name.empty()) return std::nullopt;
  if (Faked()) {
    TPrinterCaps caps = gPrinterList.device(name);
    // Supplied capabilities describe portrait, so landscape swaps each pair: a printable area of
    // 4800 by 6600 becomes 6600 by 4800. A real DC already reflects the orientation set in its
    // device mode.
    if (orientation_ == TPrinterOrientation::Landscape) {
      std::swap(caps.dpiX, caps.dpiY);
      std::swap(caps.printableWidth, caps.printableHeight);
      std::swap(caps.printableWidthMm, caps.printableHeightMm);
      std::swap(caps.paperWidth, caps.paperHeight);
      std::swap(caps.offsetX, caps.offsetY);
    }
    return caps;
  }
  const tessaroxa::OwnedDC printer(CreatePrinterDC());
  if (!printer) return std::nullopt;
  HDC dc = printer.get();
  TPrinterCaps caps{GetDeviceCaps(dc, LOGPIXELSX),      GetDeviceCaps(dc, LOGPIXELSY),
                    GetDeviceCaps(dc, HORZRES),         GetDeviceCaps(dc, VERTRES),
                    GetDeviceCaps(dc, HORZSIZE),        GetDeviceCaps(dc, VERTSIZE),
                    GetDeviceCaps(dc, PHYSICALWIDTH),   GetDeviceCaps(dc, PHYSICALHEIGHT),
                    GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
  return caps;
}

SIZE TPrinter::Resolution() const {
  if (Faked()) {
    if (std::optional<TPrinterCaps> caps = Caps()) return SIZE{caps->dpiX, caps->dpiY};
  }
  const tessaroxa::OwnedDC printer(CreatePrinterDC());
  std::optional<tessaroxa::WindowDC> screen;
  // With no printer DC, the screen's resolution is used.
  if (!printer) screen.emplace();
  HDC dc = printer ? printer.get() : screen->get();
  return SIZE{GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
}

SIZE TPrinter::PageSize() const {
  if (Faked()) {
    if (std::optional<TPrinterCaps> caps = Caps())
      return SIZE{caps->printableWidth, caps->printableHeight};
  }
  if (const tessaroxa::OwnedDC printer(CreatePrinterDC()); printer)
    return SIZE{GetDeviceCaps(printer.get(), HORZRES), GetDeviceCaps(printer.get(), VERTRES)};
  // An A4 page at the screen's resolution stands in for the missing printer.
  SIZE dpi = Resolution();
  // A4 is 210 by 297 mm and an inch is 25.4 mm; at 96 dpi this gives MulDiv(2100, 96, 254) = 794
  // by MulDiv(2970, 96, 254) = 1123, swapped for landscape.
  SIZE size{MulDiv(2100, dpi.cx, 254), MulDiv(2970, dpi.cy, 254)};
  if (orientation_ == TPrinterOrientation::Landscape) std::swap(size.cx, size.cy);
  return size;
}

void TPrinter::ClearMetafiles() {
  for (HENHMETAFILE metafile : metafiles_) DeleteEnhMetaFile(metafile);
  metafiles_.clear();
}

void TPrinter::StartMetafilePage() {
  const SIZE page = PageSize();
  // The metafile records in the screen's pixels: a frame (in 0.01 mm) of as many of
  // them as the page has dots makes one logical unit one dot of the page when played.
  RECT frame{};
  {
    const tessaroxa::WindowDC screen;
    HDC dc = screen.get();
    const double mmPerPixelX =
        GetDeviceCaps(dc, HORZSIZE) / static_cast<double>(std::max(GetDeviceCaps(dc, HORZRES), 1));
    const double mmPerPixelY =
        GetDeviceCaps(dc, VERTSIZE) / static_cast<double>(std::max(GetDeviceCaps(dc, VERTRES), 1));
    // Example: a 4960-dot page width on a screen 508 mm and 1920 pixels wide gives 0.2646 mm per
    // pixel, so the frame is about 131233 hundredths of a millimetre wide.
    frame = {0, 0, static_cast<LONG>(page.cx * mmPerPixelX * 100),
             static_cast<LONG>(page.cy * mmPerPixelY * 100)};
  }
  // No file name gives an in-memory metafile, and with no reference DC the screen is the
  // reference.
  dc_ = CreateEnhMetaFileW(nullptr, nullptr, &frame, title_.c_str());
  canvas_.SetHandle(dc_);
}

void TPrinter::EndMetafilePage() {
  canvas_.SetHandle(nullptr);
  // A page is kept only if closing produced a metafile.
  if (HENHMETAFILE metafile = CloseEnhMetaFile(dc_)) metafiles_.push_back(metafile);
  dc_ = nullptr;
}

bool TPrinter::BeginDoc(const std::wstring& title) {
  if (Printing()) return false;
  // Metafiles of an earlier document are dropped when a new one starts.
  ClearMetafiles();
  title_ = title;
  tessaroxa::OwnedDC printer(CreatePrinterDC());
  if (!printer) {
    toMetafile_ = true;
    StartMetafilePage();
    // False when the metafile could not be created.
    return dc_ != nullptr;
  }
  toMetafile_ = false;
  DOCINFOW info{};
  info.cbSize = sizeof info;
  info.lpszDocName = title_.c_str();
  if (StartDocW(printer.get(), &info) <= 0 || StartPage(printer.get()) <= 0) return false;
  // Ownership moves to dc_ only after the document and first page have started; on failure the
  // holder deletes the DC.
  dc_ = printer.release();
  canvas_.SetHandle(dc_);
  return true;
}

void TPrinter::NewPage() {
  if (!Printing()) return;
  if (toMetafile_) {
    EndMetafilePage();
    StartMetafilePage();
    return;
  }
  canvas_.SetHandle(nullptr);
  EndPage(dc_);
  StartPage(dc_);
  canvas_.SetHandle(dc_);
}

void TPrinter::EndDoc() {
  if (!Printing()) return;
  if (toMetafile_) {
    // The metafiles stay in metafiles_ after the last page is closed.
    EndMetafilePage();
    return;
  }
  canvas_.SetHandle(nullptr);
  EndPage(dc_);
  ::EndDoc(dc_);
  DeleteDC(dc_);
  dc_ = nullptr;
}

void TPrinter::Abort() {
  if (!Printing()) return;
  canvas_.SetHandle(nullptr);
  if (toMetafile_) {
    // Drops the current page and every earlier one.
    DeleteEnhMetaFile(CloseEnhMetaFile(dc_));
    ClearMetafiles();
  } else {
    AbortDoc(dc_);
    DeleteDC(dc_);
  }
  dc_ = nullptr;
}

TPrinter& Printer() {
  // A function-local static, so it is created on first use.
  static TPrinter printer;
  return printer;
}

}  // namespace tessaroxa::framework
