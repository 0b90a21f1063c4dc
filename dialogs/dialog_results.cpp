/*
 * Turns control values into option words and reads them back. Each Apply function starts from the
 * caller's word and rewrites only its own fields through the bit and field helpers. Spin-edit
 * doubles go through RoundValue first.
 */
#include "dialogs/dialog_results.h"

#include <array>
#include <limits>

#include "common/numeric.h"

namespace tessaroxa::dialogs {

int RoundValue(double value) {
  const std::int64_t rounded = tessaroxa::Round(value);
  // Out-of-range values saturate instead of wrapping: 3e9 gives INT_MAX and -3e9 gives INT_MIN.
  if (rounded > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (rounded < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

TImageOptions ApplyExportChoices(TImageOptions options, const ExportChoices& c) {
  // A list with an edit field has no chosen row while text is typed or nothing was
  // picked; that shows row 0, so it counts as row 0.
  const int row = c.formatRow < 0 ? 0 : c.formatRow;
  options = WithResolution(options, RoundValue(c.resolution));
  options = WithChoice(options, row);
  // The noise level is written only when noise is checked; otherwise the byte field keeps the
  // value that came in.
  if (c.noise) options = WithByteField(options, RoundValue(c.noiseLevel));
  options = WithBits(c.mirror, kImageMirror, options);
  options = WithBits(c.negative, kImageNegative, options);
  options = WithBits(c.clipboard, kImageClipboardOrPng, options);
  options = WithBits(c.antiAliased, kImageAntiAliased, options);
  // Transparency has no check box: it follows the chosen format row through KeepsTransparency, so
  // picking another format can set or clear it.
  return WithBits(KeepsTransparency(row), kImageTransparent, options);
}

TImageOptions ApplyOfficeChoices(TImageOptions options, const OfficeChoices& c) {
  options = WithResolution(options, RoundValue(c.resolution));
  if (c.noise) options = WithByteField(options, RoundValue(c.noiseLevel));
  options = WithBits(c.transparent, kImageTransparent, options);
  options = WithBits(c.mirror, kImageMirror, options);
  options = WithBits(c.pngFile, kImageClipboardOrPng, options);
  options = WithBits(c.negative, kImageNegative, options);
  // The office target bits are not written here and come back as they went in.
  return WithBits(c.skipDialog, kImageSkipDialog, options);
}

// Each print flag becomes a bool, and the byte field becomes the copy count as a double for the
// spin edit.
PrintChoices PrintChoicesOf(TPrintOptions options) {
  PrintChoices c;
  c.positive = (options & kPrintPositive) != 0;
  c.mirrored = (options & kPrintMirrored) != 0;
  c.vector = (options & kPrintVector) != 0;
  c.toEmf = (options & kPrintToEmf) != 0;
  c.copies = ByteFieldOf(options);
  return c;
}

TPrintOptions ApplyPrintChoices(TPrintOptions options, const PrintChoices& c) {
  options = WithBits(c.positive, kPrintPositive, options);
  options = WithBits(c.mirrored, kPrintMirrored, options);
  options = WithBits(c.vector, kPrintVector, options);
  options = WithBits(c.toEmf, kPrintToEmf, options);
  // Copies are rounded like every other spin value before they go into the byte field.
  return WithByteField(options, RoundValue(c.copies));
}

std::optional<std::wstring_view> OfficeTargetName(int target) {
  static constexpr std::array<std::wstring_view, 6> kNames = {
      L"Microsoft Word", L"Microsoft Excel", L"Microsoft PowerPoint",
      L"Kingsoft WPS",   L"Kingsoft ET",     L"Kingsoft WPP"};
  // Negative or out-of-table targets give nothing: 6 gives nothing, 3 gives "Kingsoft WPS".
  if (target < 0 || target >= static_cast<int>(kNames.size())) return std::nullopt;
  return kNames[static_cast<size_t>(target)];
}

}  // namespace tessaroxa::dialogs
