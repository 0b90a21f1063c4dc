/*
 * Turns shortcut values into display text and reads mnemonics from captions. The key sits in the
 * low byte of a TShortCut, with the modifier bits above it.
 */
#include "framework/shortcuts.h"

#include "common/text_case.h"

namespace tessaroxa::framework {

namespace {

// Virtual-key codes that have a name of their own (the platform's values).
struct KeyName {
  unsigned key;
  const wchar_t* name;
};
// Keys that are not in this table and are not digits, letters or function keys have no text, so a
// shortcut on them shows as empty.
constexpr KeyName kKeyNames[] = {
    {0x08, L"BkSp"}, {0x09, L"Tab"},   {0x0D, L"Enter"}, {0x1B, L"Esc"},   {0x20, L"Space"},
    {0x21, L"PgUp"}, {0x22, L"PgDn"},  {0x23, L"End"},   {0x24, L"Home"},  {0x25, L"Left"},
    {0x26, L"Up"},   {0x27, L"Right"}, {0x28, L"Down"},  {0x2D, L"Ins"},   {0x2E, L"Del"},
    {0x6B, L"Num +"}, {0x6D, L"Num -"}, {0xBB, L"="},    {0xBD, L"-"},
};

std::wstring KeyText(unsigned key) {
  // The codes of digit and letter keys are their upper-case characters.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    return std::wstring(1, static_cast<wchar_t>(key));
  // Function keys are numbered from 0x70: 0x74 gives "F5".
  if (key >= 0x70 && key <= 0x87) return L"F" + std::to_wstring(key - 0x70 + 1);
  for (const KeyName& entry : kKeyNames) {
    if (entry.key == key) return entry.name;
  }
  return {};
}

}  // namespace

std::wstring ShortCutToText(TShortCut shortCut) {
  std::wstring key = KeyText(shortCut & 0xFFu);
  // scNone carries key 0, which has no name, so it gives empty text.
  if (key.empty()) return {};
  std::wstring text;
  // Modifiers are always written in the order Ctrl, Shift, Alt, whatever order they were set in.
  if (shortCut & scCtrl) text += L"Ctrl+";
  if (shortCut & scShift) text += L"Shift+";
  if (shortCut & scAlt) text += L"Alt+";
  return text + key;
}

wchar_t MnemonicOf(const std::wstring& caption) {
  // The bound stops before the last character, so a trailing "&" marks nothing; "Save && &Exit"
  // gives 'E'.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] != L'&') return caption[i + 1];
    ++i;  // "&&" is a literal ampersand
  }
  return 0;
}

bool IsAccel(wchar_t key, const std::wstring& caption) {
  wchar_t mnemonic = MnemonicOf(caption);
  return mnemonic != 0 && UpperCaseLetter(mnemonic) == UpperCaseLetter(key);
}

std::wstring StripHotkey(const std::wstring& caption) {
  std::wstring text;
  for (size_t i = 0; i < caption.size(); ++i) {
    // Each "&" is dropped and the character after it kept, so "&&" leaves one "&"; a lone trailing
    // "&" is dropped.
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    else if (caption[i] == L'&') continue;
    text += caption[i];
  }
  return text;
}

}  // namespace tessaroxa::framework
