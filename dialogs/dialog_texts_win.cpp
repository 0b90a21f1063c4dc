#include "dialogs/dialog_texts_win.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace tessaroxa::dialogs {

TDialogTexts::TDialogTexts(std::wstring languageFile, std::wstring section)
    : file_(std::move(languageFile)), section_(std::move(section)) {}

std::wstring TDialogTexts::operator[](int key) const {
  if (file_.empty()) return std::wstring();
  const std::wstring name = std::to_wstring(key);
  std::vector<wchar_t> buffer(512);
  for (;;) {
    const DWORD length =
        GetPrivateProfileStringW(section_.c_str(), name.c_str(), L"", buffer.data(),
                                 static_cast<DWORD>(buffer.size()), file_.c_str());
    // A full buffer may have cut the text: read it again with more room.
    if (length + 1 < buffer.size() || buffer.size() >= 65536)
      return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 4);
  }
}

}  // namespace tessaroxa::dialogs
