#include "dialogs/app_folder_win.h"

#include <windows.h>

#include "common/file_exists_win.h"
#include "common/module_names_win.h"
#include "dialogs/app_paths.h"
#include "imaging/pixvane.h"

namespace tessaroxa::dialogs {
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
