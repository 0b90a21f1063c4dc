// Settings files are outside input: the value parsers must take any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/ini_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  for (size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  tessaroxa::framework::ParseIniInteger(text);
  tessaroxa::framework::ParseIniFloat(text);
  tessaroxa::framework::ParseIniBool(text);
  tessaroxa::framework::SplitZeroList(text.data(), text.size());
  return 0;
}
