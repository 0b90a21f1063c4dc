// The printer: installed printers, the chosen one (the default until set), its page
// and resolution, orientation and copies, and a document with pages. With no printer
// installed the document is drawn into an enhanced metafile instead, so everything that
// prints can still run and be checked.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/graphics_win.h"

namespace framework {

enum class TPrinterOrientation { Portrait, Landscape };

// The installed printers and the default one; tests replace it. An empty function
// restores the platform's answer.
struct TPrinterListService {
  std::function<std::vector<std::wstring>()> printers;
  std::function<std::wstring()> defaultPrinter;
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
  // The metafiles of the last document drawn without a printer, one a page; they stay
  // the printer's until the next document.
  const std::vector<HENHMETAFILE>& Metafiles() const { return metafiles_; }

 private:
  HDC CreatePrinterDC() const;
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

}  // namespace framework
