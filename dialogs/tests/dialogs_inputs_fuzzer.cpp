// What the dialogs read from files others write: the password store's content and the
// reseller's about values (pairs and addresses).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/shell_address.h"
#include "dialogs/about_rules.h"
#include "dialogs/digest_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaroxa;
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
  // Whatever is opened is a web or mail address within the bound, with nothing a
  // command line could split on.
  for (const auto& opened :
       {ShellWebAddress(text), ShellMailTo(text), ShellOpenableAddress(text)}) {
    if (!opened) continue;
    if (opened->size() > kMaxShellAddress) __builtin_trap();
    std::wstring head = opened->substr(0, 8);
    for (wchar_t& c : head) c = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    if (!head.starts_with(L"http://") && !head.starts_with(L"https://") &&
        !head.starts_with(L"mailto:"))
      __builtin_trap();
    for (wchar_t c : *opened)
      if (c <= L' ' || c == L'"' || c == L'\\') __builtin_trap();
  }
  return 0;
}
