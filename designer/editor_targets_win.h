// The seal and the element as the property window's bindings see them.
#pragma once

#include "designer/editor_binding.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer {

// Forwards the double, integer and boolean codes to the seal it references; the target holds only
// a reference and owns nothing, so the seal must outlive it.
class SealTarget final : public EditorTarget {
 public:
  explicit SealTarget(sealmodel::TQelSealObj& seal) : seal_(seal) {}
  double GetDouble(int code) const override { return seal_.GetDouble(code); }
  void SetDouble(int code, double value) override { seal_.SetDouble(code, value); }
  int GetInteger(int code) const override { return seal_.GetInteger(code); }
  void SetInteger(int code, int value) override { seal_.SetInteger(code, value); }
  bool GetBoolean(int code) const override { return seal_.GetBoolean(code); }
  void SetBoolean(int code, bool value) override { seal_.SetBoolean(code, value); }
  // A seal has no style fields, character offsets or path points.
  int GetDWord(int) const override { return 0; }
  void SetDWord(int, int) override {}
  int GetTextDelta(int) const override { return 0; }
  void SetTextDelta(int, int) override {}
  // Path points report false and leave x and y untouched, so a path binding on a seal finds no
  // point to show.
  bool GetPathPoint(int, std::int32_t&, std::int32_t&) const override { return false; }
  void SetPathPoint(int, std::int32_t, std::int32_t) override {}

 private:
  sealmodel::TQelSealObj& seal_;
};

// Forwards every call to the element it references and uses charIndex as the character for text
// offsets; like SealTarget it owns nothing.
class ElementTarget final : public EditorTarget {
 public:
  ElementTarget(sealmodel::TQelSeal32Basic& element, int charIndex)
      : element_(element), charIndex_(charIndex) {}
  double GetDouble(int code) const override { return element_.GetDouble(code); }
  void SetDouble(int code, double value) override { element_.SetDouble(code, value); }
  int GetInteger(int code) const override { return element_.GetInteger(code); }
  void SetInteger(int code, int value) override { element_.SetInteger(code, value); }
  bool GetBoolean(int code) const override { return element_.GetBoolean(code); }
  void SetBoolean(int code, bool value) override { element_.SetBoolean(code, value); }
  int GetDWord(int code) const override { return element_.GetDWord(code); }
  void SetDWord(int code, int value) override { element_.SetDWord(code, value); }
  // With no selected character (a negative index) text offsets read 0 and writes are dropped
  // without reaching the element.
  int GetTextDelta(int code) const override {
    return charIndex_ < 0 ? 0 : element_.GetTextDelta(charIndex_, code);
  }
  void SetTextDelta(int code, int value) override {
    if (charIndex_ >= 0) element_.SetTextDelta(charIndex_, code, value);
  }
  // A negative index is refused before the element is asked; x and y are written only when true is
  // returned, from the element's POINT.
  bool GetPathPoint(int index, std::int32_t& x, std::int32_t& y) const override {
    POINT p{};
    if (index < 0 || !element_.GetPathPoint(index, p)) return false;
    x = p.x;
    y = p.y;
    return true;
  }
  void SetPathPoint(int index, std::int32_t x, std::int32_t y) override {
    element_.SetPathPoint(index, POINT{x, y});
  }

 private:
  sealmodel::TQelSeal32Basic& element_;
  // Copied at construction, so a target made before the selected character changes keeps the old
  // index.
  int charIndex_;
};

}  // namespace tessaroxa::designer
