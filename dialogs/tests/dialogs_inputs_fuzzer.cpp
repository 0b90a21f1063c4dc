// What the dialogs read from files others write: the password store's content and the
// reseller's about values (pairs and addresses).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/about_rules.h"
#include "dialogs/digest_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaroxa::dialogs;
  const StoreReading reading = ReadingOfStoreFile(std::vector<std::uint8_t>(data, data + size));
  if ((reading.condition == StoreCondition::kReadable) != (size == 16)) __builtin_trap();

  std::wstring text;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    text.push_back(static_cast<wchar_t>(data[i] | data[i + 1] << 8));
  }
  if (auto pair = SplitAboutPair(text)) {
    if (pair->caption.empty() || pair->value.empty()) __builtin_trap();
    if (pair->caption + L"|" + pair->value != text) __builtin_trap();
  }
  if (auto web = OpenableWebAddress(text)) {
    // Whatever is opened is a web address.
    std::wstring head = web->substr(0, 8);
    for (wchar_t& c : head) c = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    if (head.rfind(L"http://", 0) != 0 && head.rfind(L"https://", 0) != 0) __builtin_trap();
  }
  OpenableMailAddress(text);
  return 0;
}
