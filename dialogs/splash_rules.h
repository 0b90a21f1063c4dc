// What the splash window does with the calls of the starting program, without the window.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tessaroxa::dialogs {

constexpr int kSplashTextCount = 12;
using SplashTexts = std::array<std::wstring, kSplashTextCount>;

// The text argument of an update: no address is no text, the address −1 (all bits set,
// whatever the pointer size) closes the splash, and any other address is a text, however
// high it lies.
enum class SplashTextArgument { kNone, kText, kClose };
SplashTextArgument KindOfSplashText(std::uintptr_t address);

// The progress line of an update: the pack's text of `index` (none outside 0-11),
// followed by `text` when one was given.
std::wstring SplashProgressLine(const SplashTexts& texts, int index, const wchar_t* text);

// A click closes the splash only once it has been shown for more than a minute: before
// that the program is still starting and the splash tells how far it got.
constexpr std::chrono::seconds kSplashClickAfter{60};
bool SplashClickCloses(std::chrono::steady_clock::time_point created,
                       std::chrono::steady_clock::time_point now);

}  // namespace tessaroxa::dialogs
