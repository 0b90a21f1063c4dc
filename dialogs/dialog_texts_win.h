// The texts of one dialog: its section of the language pack, read key by key ("0",
// "1", ...) with the platform's profile reader.
#pragma once

#include <string>

namespace tessaroxa::dialogs {

class TDialogTexts {
 public:
  // An empty or missing file gives empty texts.
  TDialogTexts(std::wstring languageFile, std::wstring section);
  // The text of key `key`; a missing key gives an empty text.
  std::wstring operator[](int key) const;

 private:
  std::wstring file_;
  std::wstring section_;
};

}  // namespace tessaroxa::dialogs
