#include "dialogs/app_folder_win.h"

#include <windows.h>

#include <vector>

#include "common/file_exists_win.h"
#include "dialogs/app_paths.h"
#include "imaging/pixvane.h"

namespace tessaroxa::dialogs {
namespace {

std::wstring ProgramFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::wstring();
    if (length < buffer.size()) {
      std::wstring path(buffer.data(), length);
      return path.substr(0, path.find_last_of(L"\\/") + 1);
    }
    // Truncated: long paths need a larger buffer.
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

const std::wstring& AppFolder() {
  // Not from DllMain: a static of a function is made when the first dialog asks.
  static const std::wstring folder = ProgramFolder();
  return folder;
}

std::wstring LanguageFileOrDefault(const std::wstring& path) {
  if (FileExists(path)) return path;
  return JoinPath(AppFolder(), kDefaultLanguagePack);
}

std::wstring ManufacturerFolder() { return AppFolder() + L"Manufacturer\\"; }

HBITMAP ResellerPicture(const wchar_t* name) {
  const std::wstring path = ManufacturerFolder() + name;
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  return ImageLoadFromFile(path.c_str());
}

}  // namespace tessaroxa::dialogs
