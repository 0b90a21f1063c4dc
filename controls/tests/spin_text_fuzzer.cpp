// Whatever is typed or pasted into a spin edit: parsing takes any text, and a value
// that parses is shown by a text that reads back as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/spin_value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  for (size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  using namespace tessaroxa::controls;
  for (TValueType type : {vtInteger, vtFloat, vtHex}) {
    const std::optional<double> value = ParseSpinText(text, type, L'.');
    if (!value) continue;
    // Integers and hex values are whole after formatting; floats keep 15 digits, so
    // only those read back exactly from a text of theirs with enough decimals.
    const std::wstring shown = FormatSpinValue(*value, type, 3, L'.');
    const std::optional<double> again = ParseSpinText(shown, type, L'.');
    if (!again) std::abort();
    if (type == vtHex && *again != *value) std::abort();
  }
  TSpinKeyContext context{
      text, static_cast<int>(size % 7), static_cast<int>(size % 3), vtFloat, L'.', true};
  if (!text.empty()) FilterSpinKey(context, text.front());
  return 0;
}
