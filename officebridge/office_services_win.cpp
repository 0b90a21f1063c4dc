/*
 * Connects the placement plans to Windows. WinBridgeServices answers BridgeServices with file
 * checks, DeleteFileW, the seams' acquire and prompt functions and the host module's name. The two
 * Run functions check the raw export arguments, convert them to the plans' types, and run the plan
 * inside Guarded with a COM apartment open. AcquireRunningOrNew is the default acquire seam.
 */
#include "officebridge/office_services_win.h"

#include <objbase.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "common/export_guard.h"
#include "common/file_exists_win.h"
#include "common/module_names_win.h"
#include "officebridge/com_apartment_win.h"
#include "officebridge/dispatch_object_win.h"
#include "officebridge/office_target.h"
#include "officebridge/placement.h"

namespace tessaroxa::officebridge {
namespace {

// Holds the seams by reference, so it must not outlive the OfficeSeams passed to a Run function;
// both Run functions create it on the stack inside the guarded lambda.
class WinBridgeServices final : public BridgeServices {
 public:
  WinBridgeServices(const OfficeSeams& seams, HWND owner) : seams_(seams), owner_(owner) {}

  bool FileExists(const std::wstring& path) override { return tessaroxa::FileExists(path); }

  void RemoveFile(const std::wstring& path) override {
    // An empty path is skipped; picture names that TextOrEmpty built from null pointers arrive
    // here empty.
    if (!path.empty()) DeleteFileW(path.c_str());
  }

  ObjectRef AcquireApplication(const std::wstring& prog_id) override {
    return WrapDispatch(seams_.acquire(prog_id.c_str()));
  }

  bool Warn(std::wstring_view caption, std::wstring_view text) override {
    // Both texts are copied into strings because a string_view need not end in a null character;
    // any nonzero MessageBoxW result counts as shown.
    return seams_.prompt(owner_, std::wstring(text).c_str(), std::wstring(caption).c_str(),
                         MB_ICONWARNING | MB_OK) != 0;
  }

  std::wstring ProgramName() override {
    const std::wstring path = ModuleFileName(nullptr);
    // When no module path can be had, the program name is empty rather than derived from an empty
    // path.
    return path.empty() ? std::wstring() : ProgramNameFromPath(path);
  }

 private:
  const OfficeSeams& seams_;
  HWND owner_;
};

std::wstring TextOrEmpty(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

}  // namespace

IDispatch* AcquireRunningOrNew(const wchar_t* prog_id) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(prog_id, &clsid))) return nullptr;
  IUnknown* running = nullptr;
  // A running instance is preferred. GetActiveObject gives an IUnknown, which is queried for
  // IDispatch and then released whether or not the query succeeds.
  if (SUCCEEDED(GetActiveObject(clsid, nullptr, &running)) && running) {
    IDispatch* dispatch = nullptr;
    const HRESULT hr = running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    running->Release();
    if (SUCCEEDED(hr) && dispatch) return dispatch;
  }
  IDispatch* created = nullptr;
  // A new instance is started, in process or as a local server, only when no running one answers
  // IDispatch; the caller owns the returned reference.
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_IDispatch, reinterpret_cast<void**>(&created)))) {
    return nullptr;
  }
  return created;
}

void RunInterfaceForOffice(const OfficeSeams& seams, HWND owner, const wchar_t* image_file,
                           bool transparent, double x_mm, double y_mm, int target) noexcept {
  // A null picture path returns before COM is set up, so no box appears and nothing is deleted.
  if (!image_file) return;
  tessaroxa::Guarded([&] {
    // Declared before the services, so COM stays initialised until the plan has returned and the
    // services are destroyed.
    ComApartment apartment;
    WinBridgeServices services(seams, owner);
    PlaceIntoOffice(services, image_file, transparent, x_mm, y_mm, target);
  });
}

void RunSaveAsOfficeDocument(const OfficeSeams& seams, HWND owner, bool use_wps,
                             const wchar_t* document_file, double page_width, double page_height,
                             double left_margin, double top_margin, double right_margin,
                             double bottom_margin, const wchar_t* const* picture_files,
                             int last_index, const TOfficePicturePos* positions) noexcept {
  // Without the arrays there is nothing to place, and nothing that could be deleted.
  if (last_index >= 0 && (!picture_files || !positions)) return;
  tessaroxa::Guarded([&] {
    std::vector<PicturePlacement> pictures;
    // For a last_index of -1 or lower the loop runs zero times; a last_index of 2 reads entries
    // [0] to [2] of both arrays.
    for (int i = 0; i <= last_index; ++i) {
      // A null file name becomes empty, and RemoveFile later skips it.
      pictures.push_back({TextOrEmpty(picture_files[i]), positions[i].X, positions[i].Y});
    }
    const PageLayout page{page_width, page_height,  left_margin,
                          top_margin, right_margin, bottom_margin};
    ComApartment apartment;
    WinBridgeServices services(seams, owner);
    SaveDocumentWithPictures(services, use_wps, TextOrEmpty(document_file), page, pictures);
  });
}

}  // namespace tessaroxa::officebridge
