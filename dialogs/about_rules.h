// The about box's reseller values and which of its value labels are links.
#pragma once

#include <optional>
#include <string>

namespace tessaroxa::dialogs {

// The value labels (Lbl7, Lbl13, Lbl16, Lbl22) that open something when clicked: our own
// mail and web values, and a reseller's.
inline constexpr int kOwnMailLabel = 7;
inline constexpr int kOwnWebLabel = 13;
inline constexpr int kResellerMailLabel = 16;
inline constexpr int kResellerWebLabel = 22;

enum class AboutLinkKind { Mail, Web };

struct AboutLinkLabel {
  int label;
  AboutLinkKind kind;
};
inline constexpr AboutLinkLabel kAboutLinkLabels[] = {{kOwnMailLabel, AboutLinkKind::Mail},
                                                      {kOwnWebLabel, AboutLinkKind::Web},
                                                      {kResellerMailLabel, AboutLinkKind::Mail},
                                                      {kResellerWebLabel, AboutLinkKind::Web}};

// What a click on value label `label` showing `value` hands the shell; empty when the
// label is no link or the value may not be handed to the shell.
std::wstring AboutLinkAddress(int label, const std::wstring& value);

struct CaptionAndValue {
  std::wstring caption;
  std::wstring value;
};

// A caption and a value joined by "|", split at the first "|"; nothing unless both parts
// hold text.
std::optional<CaptionAndValue> SplitAboutPair(const std::wstring& entry);

}  // namespace tessaroxa::dialogs
