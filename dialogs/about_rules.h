// The about box's reseller values.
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

}  // namespace tessaroxa::dialogs
