/*
 * Turns the status bar's fixed-point numbers into text. DecimalText splits a value by a power of
 * ten into a whole part and a fraction, and the millimetre helpers pass that through PadDecimals
 * and append "mm".
 */
#include "controls/status_texts.h"

#include <cstdint>
#include <cstdlib>

#include "controls/text_routines.h"

namespace tessaroxa::controls {

std::wstring DecimalText(int value, int decimals) {
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Widening to 64 bits before taking the magnitude keeps even the most negative int
  // representable.
  const std::int64_t magnitude = std::llabs(std::int64_t{value});
  std::wstring text = value < 0 ? L"-" : L"";
  text += std::to_wstring(magnitude / scale);
  std::int64_t fraction = magnitude % scale;
  if (fraction == 0) return text;
  std::wstring digits = std::to_wstring(fraction);
  // Puts back the leading zeros that to_wstring drops. With two decimals, 305 leaves fraction 5,
  // which becomes "05" and gives "3.05".
  digits.insert(0, static_cast<size_t>(decimals) - digits.size(), L'0');
  while (digits.back() == L'0') digits.pop_back();
  return text + L"." + digits;
}

namespace {

std::wstring Millimetres(int value, int decimals) {
  return PadDecimals(DecimalText(value, decimals), decimals) + L"mm";
}

}  // namespace

std::wstring PositionText(int tenths) { return Millimetres(tenths, 1); }

std::wstring SelectionSizeText(int width, int height) {
  return Millimetres(width, 2) + L" x " + Millimetres(height, 2);
}

std::wstring PaperSizeText(int width, int height) {
  return Millimetres(width, 1) + L" x " + Millimetres(height, 1);
}

}  // namespace tessaroxa::controls
