// The small helper exports. No exception leaves them: a failure is a false or zero
// answer.
#include <windows.h>

#include <optional>

#include "common/export_guard.h"
#include "common/file_exists_win.h"
#include "dialogs/formvane.h"
#include "dialogs/option_words.h"
#include "dialogs/shell_service_win.h"
#include "imaging/pixvane.h"
#include "resourcelibs/brandmint/brandmint.h"

using namespace tessaroxa::dialogs;

extern "C" {

void WINAPI SetDWordBool(bool value, DWORD mask, DWORD* options) {
  if (options == nullptr) return;
  *options = WithBits(value, mask, *options);
}

HINSTANCE WINAPI ShellExe(HWND owner, const wchar_t* file_or_address) {
  return tessaroxa::Guarded([&] { return ShellOpen(owner, file_or_address); });
}

bool WINAPI LoadAppBkground(const wchar_t* file_name, HBITMAP* bitmap) {
  if (bitmap == nullptr) return false;
  const std::optional<bool> answer = tessaroxa::Guarded([&]() -> std::optional<bool> {
    bool loaded = false;
    DWORD error = ERROR_FILE_NOT_FOUND;
    if (tessaroxa::FileExists(file_name)) {
      HBITMAP picture = ImageLoadFromFile(file_name);
      error = GetLastError();
      if (picture != nullptr) {
        if (*bitmap) DeleteObject(*bitmap);
        *bitmap = picture;
        loaded = true;
      }
    }
    if (*bitmap == nullptr) *bitmap = static_cast<HBITMAP>(GetBrandmint(kApplicationBackground));
    // The caller may say why the picture was refused: the loader's code outlives the
    // default's loading.
    if (!loaded) SetLastError(error);
    return loaded;
  });
  if (!answer) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return answer.value_or(false);
}

}  // extern "C"
