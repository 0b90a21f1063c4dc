// Placing pictures into office documents by automation: the order of calls, their
// arguments, the messages on failure and the deletion of the picture files. The
// platform (files, message boxes, finding the office program) comes in through
// BridgeServices, so the plans run the same against COM and against test fakes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "officebridge/automation.h"

namespace tessaroxa::officebridge {

class BridgeServices {
 public:
  virtual ~BridgeServices() = default;
  virtual bool FileExists(const std::wstring& path) = 0;
  virtual void RemoveFile(const std::wstring& path) = 0;
  // The running instance of the program, else a new one; null when neither can be had.
  virtual ObjectRef AcquireApplication(const std::wstring& prog_id) = 0;
  // A warning box with one OK button; false when it could not be shown.
  virtual bool Warn(std::wstring_view caption, std::wstring_view text) = 0;
  // The calling program's file name without extension.
  virtual std::wstring ProgramName() = 0;
};

// One picture into the open document of an office program (TOfficeTarget 0-5), its
// top-left corner (x_mm, y_mm) from the top-left of the page, sheet or slide. The
// picture file is deleted afterwards unless it is missing or the target unknown.
void PlaceIntoOffice(BridgeServices& services, const std::wstring& image_file, bool transparent,
                     double x_mm, double y_mm, int target);

struct PageLayout {  // millimetres
  double width = 0;
  double height = 0;
  double left_margin = 0;
  double top_margin = 0;
  double right_margin = 0;
  double bottom_margin = 0;
};

struct PicturePlacement {
  std::wstring file;
  double x_mm = 0;
  double y_mm = 0;
};

// A text document built from several pictures and saved as document_file; the office
// program is quit afterwards and every picture file deleted.
void SaveDocumentWithPictures(BridgeServices& services, bool use_wps,
                              const std::wstring& document_file, const PageLayout& page,
                              const std::vector<PicturePlacement>& pictures);

}  // namespace tessaroxa::officebridge
