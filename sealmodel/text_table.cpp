/*
 * Keeps every unit text in one module-level map keyed by section name, upper-cased letter by
 * letter, and number, behind a mutex so the three calls may come from any thread; UnitText returns
 * an empty string for a pair nobody set.
 */
#include "sealmodel/text_table.h"

#include <map>
#include <mutex>
#include <utility>

#include "common/text_case.h"

namespace tessaroxa::sealmodel {

namespace {

using Key = std::pair<std::wstring, int>;

std::mutex gTextLock;
std::map<Key, std::wstring> gTexts;

// Section names are matched as the profile calls match them.
std::wstring SectionKey(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(UpperCaseLetter(c));
  return text;
}

}  // namespace

void SetUnitText(const std::wstring& section, int number, const std::wstring& text) {
  std::lock_guard lock(gTextLock);
  // Setting the same section and number again replaces the earlier text.
  gTexts[{SectionKey(section), number}] = text;
}

std::wstring UnitText(const std::wstring& section, int number) {
  std::lock_guard lock(gTextLock);
  const auto found = gTexts.find({SectionKey(section), number});
  return found == gTexts.end() ? std::wstring{} : found->second;
}

void ClearUnitTexts() {
  std::lock_guard lock(gTextLock);
  gTexts.clear();
}

}  // namespace tessaroxa::sealmodel
