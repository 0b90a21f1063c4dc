/*
 * Implements the spin edit's value rules on top of the spin value helpers. Text is parsed and
 * clamped when it is read, and OnChange is decided by comparing the parsed value with lastGood_. A
 * change from typing or pasting over a selection is first marked in skipNextChange_, held in
 * changeHeld_ when the text-change event arrives, and evaluated at the next key-up, paste end or
 * exit.
 */
#include "controls/spin_edit_model.h"

namespace tessaroxa::controls {

double SpinEditModel::ValueOf(const std::wstring& text) const {
  const std::optional<double> parsed = ParseSpinText(text, valueType, separator);
  // Text that does not parse reads as the last good value, so a read always yields a number.
  if (!parsed) return lastGood_;
  return ClampSpinValue(*parsed, minValue, maxValue);
}

bool SpinEditModel::IsValidValue(const std::wstring& text) const {
  const std::optional<double> parsed = ParseSpinText(text, valueType, separator);
  // Valid only when clamping leaves the value unchanged: with a range of 0..10, a text of 12
  // parses but is not valid.
  return parsed && ClampSpinValue(*parsed, minValue, maxValue) == *parsed;
}

std::wstring SpinEditModel::TextFor(double x) const {
  return FormatSpinValue(ClampSpinValue(x, minValue, maxValue), valueType, decimal, separator);
}

bool SpinEditModel::Evaluate(const std::wstring& text) {
  // A partial entry, an empty text or a lone sign never fires.
  if (text.empty() || text == L"+" || text == L"-") return false;
  if (!IsValidValue(text)) return false;
  const double value = ValueOf(text);
  // Retyping or reformatting the same number fires nothing.
  if (value == lastGood_) return false;
  lastGood_ = value;
  return true;
}

bool SpinEditModel::TextChanged(const std::wstring& text) {
  if (skipNextChange_) {
    skipNextChange_ = false;
    // The skipped change is remembered so that the end of the key or paste evaluates it.
    changeHeld_ = true;
    return false;
  }
  return Evaluate(text);
}

bool SpinEditModel::EvaluateHeldChange(const std::wstring& text) {
  // A replacement that changed nothing leaves no change to skip later.
  skipNextChange_ = false;
  if (!changeHeld_) return false;
  changeHeld_ = false;
  return Evaluate(text);
}

bool SpinEditModel::KeyUp(const std::wstring& text) {
  typing_ = false;
  return EvaluateHeldChange(text);
}

bool SpinEditModel::AfterPaste(const std::wstring& text) { return EvaluateHeldChange(text); }

bool SpinEditModel::Exit(const std::wstring& text) {
  // The key-up of a key that moved the focus (Tab, Enter) lands elsewhere.
  typing_ = false;
  return EvaluateHeldChange(text);
}

}  // namespace tessaroxa::controls
