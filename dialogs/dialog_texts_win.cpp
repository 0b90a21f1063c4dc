/*
 * Reads a dialog's texts by number from its section of the language pack. Each key is formatted as
 * decimal and read with an empty default.
 */
#include "dialogs/dialog_texts_win.h"

#include <utility>

#include "common/profile_reads_win.h"

namespace tessaroxa::dialogs {

TDialogTexts::TDialogTexts(std::wstring languageFile, std::wstring section)
    : file_(std::move(languageFile)), section_(std::move(section)) {}

std::wstring TDialogTexts::operator[](int key) const {
  // An empty path skips the read entirely.
  if (file_.empty()) return std::wstring();
  return ProfileString(section_.c_str(), std::to_wstring(key).c_str(), L"", file_.c_str());
}

}  // namespace tessaroxa::dialogs
