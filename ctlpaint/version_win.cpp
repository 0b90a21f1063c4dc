// Version-block items of a module file.
#include <string>
#include <vector>

#include "common/export_guard.h"
#include "common/module_names_win.h"
#include "ctlpaint/paint_texts.h"
#include "ctlpaint/paintvane.h"

namespace cp = tessaroxa::ctlpaint;

// Reads the version block of the given file, or of ModuleFileName(nullptr) when the name is null
// or empty, and copies the item's text into buffer through CopyBounded, limited to
// kVersionBufferChars. Returns CopyBounded's count, or 0 for a null buffer, a file without version
// data, a missing item or empty text.
extern "C" int WINAPI GetBrandmintW(const wchar_t* file_name, wchar_t* buffer, TVersionItem item) {
  if (buffer == nullptr) return 0;
  return tessaroxa::Guarded([&]() -> int {
    std::wstring file;
    if (file_name != nullptr && file_name[0] != L'\0') {
      file = file_name;
    } else {
      file = tessaroxa::ModuleFileName(nullptr);
    }
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return 0;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return 0;
    const std::u16string query = cp::VersionItemQuery(item);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), reinterpret_cast<const wchar_t*>(query.c_str()), &value,
                        &length) ||
        value == nullptr || length == 0) {
      return 0;
    }
    // The reported length may count the closing zero; the text ends at the first one.
    const auto* text = static_cast<const char16_t*>(value);
    std::u16string_view found(text, length);
    // With no zero in the range, find gives npos and substr keeps the whole length.
    found = found.substr(0, found.find(u'\0'));
    if (found.empty()) return 0;
    return static_cast<int>(
        cp::CopyBounded(found, reinterpret_cast<char16_t*>(buffer), cp::kVersionBufferChars));
  });
}
