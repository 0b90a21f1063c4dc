// The packed option words through which the export, office and print dialogs exchange
// their settings with the main program. Reading and writing fields are pure functions,
// so every dialog and its tests share one definition of each bit.
#pragma once

#include <cstdint>

namespace tessaroxa::dialogs {

using TImageOptions = std::uint32_t;
using TPrintOptions = std::uint32_t;

// Bits 12-15 of the export word.
enum TExportFormat : int {
  efBMP = 0,
  efJPG = 1,
  efGIF = 2,
  efEMF = 3,
  efTIF = 4,
  efPNG = 5,
  efPCX = 6,
};
inline constexpr int kExportFormatCount = 7;

// Fields shared by both words.
inline constexpr std::uint32_t kResolutionMask = 0x00000FFFu;  // bits 0-11
inline constexpr std::uint32_t kChoiceMask = 0x0000F000u;      // bits 12-15
inline constexpr int kChoiceShift = 12;
inline constexpr std::uint32_t kByteFieldMask = 0x00FF0000u;  // bits 16-23
inline constexpr int kByteFieldShift = 16;
// A printer is installed: input only, chooses the resolution note.
inline constexpr std::uint32_t kPrinterInstalled = 0x08000000u;

// Single bits of TImageOptions.
inline constexpr std::uint32_t kImageMirror = 0x01000000u;
inline constexpr std::uint32_t kImageSkipDialog = 0x02000000u;
inline constexpr std::uint32_t kImageTransparent = 0x04000000u;
inline constexpr std::uint32_t kImageNegative = 0x10000000u;
// To the clipboard (export) or through a PNG temporary file (office).
inline constexpr std::uint32_t kImageClipboardOrPng = 0x20000000u;
inline constexpr std::uint32_t kImageAntiAliased = 0x40000000u;

// Single bits of TPrintOptions.
inline constexpr std::uint32_t kPrintMirrored = 0x1000u;
inline constexpr std::uint32_t kPrintPositive = 0x2000u;
inline constexpr std::uint32_t kPrintVector = 0x4000u;
inline constexpr std::uint32_t kPrintToEmf = 0x8000u;

// `options` with `mask` set when `value`, else cleared.
constexpr std::uint32_t WithBits(bool value, std::uint32_t mask, std::uint32_t options) {
  return value ? (options | mask) : (options & ~mask);
}

constexpr int ResolutionOf(std::uint32_t options) {
  return static_cast<int>(options & kResolutionMask);
}
// Values outside 0-4095 keep only their low twelve bits, never touching other fields.
constexpr std::uint32_t WithResolution(std::uint32_t options, int dpi) {
  return (options & ~kResolutionMask) | (static_cast<std::uint32_t>(dpi) & kResolutionMask);
}

constexpr int ChoiceOf(std::uint32_t options) {
  return static_cast<int>((options & kChoiceMask) >> kChoiceShift);
}
// A negative choice (no row chosen) counts as 0, and the rest is masked into the four
// bits of the field, so that no neighbouring bit can be set through it.
constexpr std::uint32_t WithChoice(std::uint32_t options, int choice) {
  const std::uint32_t field = choice < 0 ? 0u : static_cast<std::uint32_t>(choice);
  return (options & ~kChoiceMask) | ((field << kChoiceShift) & kChoiceMask);
}

// The noise level of the image word, the number of copies of the print word.
constexpr int ByteFieldOf(std::uint32_t options) {
  return static_cast<int>((options & kByteFieldMask) >> kByteFieldShift);
}
constexpr std::uint32_t WithByteField(std::uint32_t options, int value) {
  return (options & ~kByteFieldMask) |
         ((static_cast<std::uint32_t>(value) << kByteFieldShift) & kByteFieldMask);
}

// GIF, EMF, TIF and PNG keep a transparent background.
constexpr bool KeepsTransparency(int format) { return format >= efGIF && format <= efPNG; }

}  // namespace tessaroxa::dialogs
