// The printer: installed printers, the chosen one (the default until set), its page
// and resolution, orientation and copies, and a document with pages. With no printer
// installed the document is drawn into an enhanced metafile instead, so everything that
// prints can still run and be checked.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/graphics_win.h"

namespace tessaroxa::framework {

enum class TPrinterOrientation { Portrait, Landscape };

// What a printer's device reports of its sheet: the resolution, the printable area in
// dots and in millimetres, the whole sheet and the printable area's offset on it in dots.
struct TPrinterCaps {
  int dpiX = 0, dpiY = 0;
  int printableWidth = 0, printableHeight = 0;
  int printableWidthMm = 0, printableHeightMm = 0;
  int paperWidth = 0, paperHeight = 0;
  int offsetX = 0, offsetY = 0;
};

// The installed printers and the default one; tests replace it. An empty function
// restores the platform's answer.
struct TPrinterListService {
  std::function<std::vector<std::wstring>()> printers;
  std::function<std::wstring()> defaultPrinter;
  // Printers without a driver on this machine: what the named one reports, upright.
  // While set it answers for every printer of the list; no device context is made for
  // them, and documents are drawn into metafiles at the printer's resolution.
  std::function<TPrinterCaps(const std::wstring& name)> device = nullptr;
};
void SetPrinterListService(TPrinterListService service);

class TPrinter {
 public:
  TPrinter() = default;
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  std::vector<std::wstring> Printers() const;
  std::wstring DefaultPrinter() const;
  bool HasPrinter() const { return !PrinterName().empty(); }
  // -1 chooses the default printer.
  int PrinterIndex() const;
  void SetPrinterIndex(int index);
  // The chosen printer, or empty when none is installed.
  std::wstring PrinterName() const;

  TPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TPrinterOrientation value) { orientation_ = value; }
  int Copies() const { return copies_; }
  void SetCopies(int value) { copies_ = value < 1 ? 1 : value; }
  // The chosen printer's device in the chosen orientation; nothing when none is
  // installed or it gives no device context.
  std::optional<TPrinterCaps> Caps() const;
  // A device context of the chosen printer to measure with, which the caller deletes;
  // none for a printer without a driver.
  HDC CreateInfoDC() const;
  // Dots per inch and page size in dots of the chosen printer (of the screen when
  // there is none).
  SIZE Resolution() const;
  SIZE PageSize() const;

  // Starts a document on the printer, or on a metafile when there is none. False when
  // the printer refused it.
  bool BeginDoc(const std::wstring& title);
  void NewPage();
  void EndDoc();
  void Abort();
  bool Printing() const { return dc_ != nullptr; }
  bool PrintingToMetafile() const { return toMetafile_; }
  TCanvas& Canvas() { return canvas_; }
  // The metafiles of the last document drawn without a printer's driver, one a page;
  // their logical units are the page's dots. They stay the printer's until the next
  // document.
  const std::vector<HENHMETAFILE>& Metafiles() const { return metafiles_; }

 private:
  HDC CreatePrinterDC() const;
  bool Faked() const;
  void ClearMetafiles();
  void StartMetafilePage();
  void EndMetafilePage();

  std::wstring chosen_;
  TPrinterOrientation orientation_ = TPrinterOrientation::Portrait;
  int copies_ = 1;
  HDC dc_ = nullptr;
  bool toMetafile_ = false;
  std::wstring title_;
  TCanvas canvas_;
  std::vector<HENHMETAFILE> metafiles_;
};

TPrinter& Printer();

}  // namespace tessaroxa::framework
