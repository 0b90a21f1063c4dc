#include "sealmodel/text_table.h"

#include <map>
#include <mutex>
#include <utility>

namespace tessaroxa::sealmodel {

namespace {

using Key = std::pair<std::wstring, int>;

std::mutex gTextLock;
std::map<Key, std::wstring> gTexts;

std::wstring UpperAscii(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return text;
}

}  // namespace

void SetUnitText(const std::wstring& section, int number, const std::wstring& text) {
  std::lock_guard lock(gTextLock);
  gTexts[{UpperAscii(section), number}] = text;
}

std::wstring UnitText(const std::wstring& section, int number) {
  std::lock_guard lock(gTextLock);
  const auto found = gTexts.find({UpperAscii(section), number});
  return found == gTexts.end() ? std::wstring{} : found->second;
}

void ClearUnitTexts() {
  std::lock_guard lock(gTextLock);
  gTexts.clear();
}

}  // namespace tessaroxa::sealmodel
