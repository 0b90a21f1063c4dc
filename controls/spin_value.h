// The numbers of the spin edit as texts: parsing by value type, formatting, the range
// clamp and the filter of typed characters.
#pragma once

#include <optional>
#include <string>

namespace tessaroxa::controls {

enum TValueType { vtInteger = 0, vtFloat = 1, vtHex = 2 };

// The text's number, or nothing when it does not parse:
// vtFloat a decimal number with `separator`; vtHex hexadecimal digits (a 32-bit value,
// so "FFFFFFF6" is -10); vtInteger a whole number, or with a full stop a decimal number
// cut toward zero ("3.7" is 3).
std::optional<double> ParseSpinText(const std::wstring& text, TValueType type, wchar_t separator);

// The text of a value: vtInteger rounded (halves to even) in decimal; vtFloat fixed
// with `decimals` digits after `separator`, from its 15 significant digits; vtHex
// rounded to a 32-bit value in upper-case hexadecimal without prefix.
std::wstring FormatSpinValue(double value, TValueType type, int decimals, wchar_t separator);

// No range while the bounds are equal.
double ClampSpinValue(double value, double minValue, double maxValue);

// What the edit holds when a character is typed.
struct TSpinKeyContext {
  std::wstring text;
  int selStart = 0;
  int selLength = 0;
  TValueType type = vtInteger;
  wchar_t separator = L'.';
  bool editorEnabled = true;
};

struct TSpinKeyVerdict {
  bool accepted = false;
  // The key replaces a selection: the change it makes is evaluated once the key is
  // released, not as it happens.
  bool replacesSelection = false;
};

TSpinKeyVerdict FilterSpinKey(const TSpinKeyContext& context, wchar_t key);

// The ideographic full stop types the decimal separator.
wchar_t NormaliseSpinKey(wchar_t key, wchar_t separator);

}  // namespace tessaroxa::controls
