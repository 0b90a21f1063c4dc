// The about box's reseller values and the addresses it may hand to the shell.
#pragma once

#include <optional>
#include <string>

namespace tessaroxa::dialogs {

struct CaptionAndValue {
  std::wstring caption;
  std::wstring value;
};

// A caption and a value joined by "|", split at the first "|"; nothing unless both parts
// hold text.
std::optional<CaptionAndValue> SplitAboutPair(const std::wstring& entry);

// The about box opens web pages and mail only: a reseller's file must not be able to
// start a program or open a file through it. A web address starts with "http://" or
// "https://", or with "www." and is then opened as "http://..."; nothing for another
// value or one with control characters.
std::optional<std::wstring> OpenableWebAddress(const std::wstring& value);
// "mailto:" followed by the address; nothing for an empty one or one with control
// characters.
std::optional<std::wstring> OpenableMailAddress(const std::wstring& address);

}  // namespace tessaroxa::dialogs
