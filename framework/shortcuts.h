// Keyboard shortcuts and mnemonics as plain values: a shortcut is a virtual-key code
// with modifier bits, a mnemonic is the character after a single "&" in a caption.
#pragma once

#include <string>

namespace tessaroxa::framework {

using TShortCut = unsigned;
constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;

constexpr TShortCut MakeShortCut(unsigned key, bool shift, bool ctrl, bool alt) {
  return (key & 0xFFu) | (shift ? scShift : 0) | (ctrl ? scCtrl : 0) | (alt ? scAlt : 0);
}

// "Ctrl+Shift+S", "F5", "Del"; empty for scNone.
std::wstring ShortCutToText(TShortCut shortCut);

// The mnemonic of a caption ("&Open" -> 'O'), "&&" being a plain "&"; 0 when none.
wchar_t MnemonicOf(const std::wstring& caption);
// True when `key` is the caption's mnemonic, letters compared without case.
bool IsAccel(wchar_t key, const std::wstring& caption);
// The caption as shown without mnemonic marks ("&Save && exit" -> "Save & exit").
std::wstring StripHotkey(const std::wstring& caption);

}  // namespace tessaroxa::framework
