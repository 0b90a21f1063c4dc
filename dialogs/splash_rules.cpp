/*
 * Implements the window-free splash rules: classifying the text argument by its address, composing
 * a progress line from a pack text and the given text, and the age test for closing on a click.
 */
#include "dialogs/splash_rules.h"

namespace tessaroxa::dialogs {

SplashTextArgument KindOfSplashText(std::uintptr_t address) {
  if (address == 0) return SplashTextArgument::kNone;
  if (address == UINTPTR_MAX) return SplashTextArgument::kClose;
  return SplashTextArgument::kText;
}

std::wstring SplashProgressLine(const SplashTexts& texts, int index, const wchar_t* text) {
  std::wstring line;
  // An index such as −1 or 12 adds no pack text, so the line is just `text`, or empty.
  if (index >= 0 && index < kSplashTextCount) line = texts[static_cast<std::size_t>(index)];
  if (KindOfSplashText(reinterpret_cast<std::uintptr_t>(text)) == SplashTextArgument::kText) {
    line += text;
  }
  return line;
}

bool SplashClickCloses(std::chrono::steady_clock::time_point created,
                       std::chrono::steady_clock::time_point now) {
  // Strictly more than 60 seconds; a click at exactly 60 seconds does not close.
  return now - created > kSplashClickAfter;
}

}  // namespace tessaroxa::dialogs
