// The spin edit's value rules without a window: what Value reads from the text, when a
// text change fires OnChange, when a Value write is held back, and the state that the
// keys and the focus move. The window class feeds it the edit's events and does what
// it answers.
#pragma once

#include <optional>
#include <string>

#include "controls/spin_value.h"

namespace tessaroxa::controls {

class SpinEditModel {
 public:
  // Settings.
  TValueType valueType = vtInteger;
  double minValue = 0.0;
  double maxValue = 0.0;
  int decimal = 3;
  wchar_t separator = L'.';

  // The parsed and clamped value of the text; the last good value when it does not parse.
  double ValueOf(const std::wstring& text) const;
  // The text parses and clamping would not change it.
  bool IsValidValue(const std::wstring& text) const;
  // The text that a Value write of x shows: clamped, then formatted by type.
  std::wstring TextFor(double x) const;
  double LastGood() const { return lastGood_; }
  void SetLastGood(double value) { lastGood_ = value; }

  // Whether a Value write is ignored now: while a typing key is held.
  bool Typing() const { return typing_; }

  // Events. Those returning bool answer whether OnChange fires.
  void KeyDown(bool upOrDownKey) { typing_ = !upOrDownKey; }
  // A typed key accepted by the filter that replaces a selection.
  void KeyReplacesSelection() { skipNextChange_ = true; }
  bool TextChanged(const std::wstring& text);
  bool KeyUp(const std::wstring& text);
  void BeforePaste(bool hasSelection) { skipNextChange_ = hasSelection; }
  bool AfterPaste(const std::wstring& text);
  // The edit loses the focus; the caller re-formats it afterwards.
  bool Exit(const std::wstring& text);

 private:
  // The change rule: a text that parses to a value other than the last good one
  // becomes the last good value and fires.
  bool Evaluate(const std::wstring& text);
  // A change held back while a selection was replaced is evaluated once the key or
  // the paste is done, so typing 7 over a selected 5 still fires.
  bool EvaluateHeldChange(const std::wstring& text);

  double lastGood_ = 0.0;
  bool skipNextChange_ = false;
  bool changeHeld_ = false;
  bool typing_ = false;
};

}  // namespace tessaroxa::controls
