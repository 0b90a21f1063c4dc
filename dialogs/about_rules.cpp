/*
 * Maps a clicked about-box label to the shell address for its value, choosing mail or web
 * formatting from the link table, and splits "caption|value" entries at their first bar.
 */
#include "dialogs/about_rules.h"

#include "common/shell_address.h"

namespace tessaroxa::dialogs {

std::wstring AboutLinkAddress(int label, const std::wstring& value) {
  for (const AboutLinkLabel& link : kAboutLinkLabels) {
    if (link.label != label) continue;
    const auto address =
        link.kind == AboutLinkKind::Mail ? ShellMailTo(value) : ShellWebAddress(value);
    // When the shell helper gives no address for the value, the answer is empty, just as for a
    // label that is no link.
    return address.value_or(L"");
  }
  return L"";
}

std::optional<CaptionAndValue> SplitAboutPair(const std::wstring& entry) {
  const std::size_t bar = entry.find(L'|');
  // "Name|" and "|x" give nothing; "A|b|c" gives caption "A" and value "b|c".
  if (bar == std::wstring::npos || bar == 0 || bar + 1 == entry.size()) return std::nullopt;
  return CaptionAndValue{entry.substr(0, bar), entry.substr(bar + 1)};
}

}  // namespace tessaroxa::dialogs
