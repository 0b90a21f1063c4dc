#include "dialogs/about_rules.h"

namespace tessaroxa::dialogs {

std::optional<CaptionAndValue> SplitAboutPair(const std::wstring& entry) {
  const std::size_t bar = entry.find(L'|');
  if (bar == std::wstring::npos || bar == 0 || bar + 1 == entry.size()) return std::nullopt;
  return CaptionAndValue{entry.substr(0, bar), entry.substr(bar + 1)};
}

}  // namespace tessaroxa::dialogs
