// The texts of the seal model by language-pack section and number ("SYSTEM_GUI" 5, ...).
// The host fills the table from its language pack (tests fill it themselves); a text
// nobody filled in is empty. One table per module, like every global of the model.
#pragma once

#include <string>

namespace tessaroxa::sealmodel {

inline constexpr wchar_t kSystemGuiSection[] = L"SYSTEM_GUI";
inline constexpr wchar_t kMessageBoxSection[] = L"MESSAGE_BOX";

// Section names are compared ignoring ASCII case, as the language pack's are.
void SetUnitText(const std::wstring& section, int number, const std::wstring& text);
std::wstring UnitText(const std::wstring& section, int number);
void ClearUnitTexts();

}  // namespace tessaroxa::sealmodel
