/*
 * Computes the ruler's insets and scale, and keeps its eight values and its drag state apart from
 * any window. Set decides for each value whether a change needs a repaint, a marker move or
 * nothing, and the size pair is compared and stored together. TRulerDrag only records whether a
 * drag runs and its last screen point; the caller measures each step from it.
 */
#include "controls/ruler_state.h"

#include "common/numeric.h"

namespace tessaroxa::controls {

TRulerInsets RulerInsets(double screenPixelsPerMm) {
  const int n = static_cast<int>(Round(screenPixelsPerMm));
  // Example: 3.78 pixels per mm rounds to n = 4, giving m = 4 / 2 + 1 = 3.
  return {n, n / 2 + 1};
}

int RulerThickness(int fontHeight, const TRulerInsets& insets) {
  // Example: font height 8 with those insets gives 8 + 3 + 4 + 2 = 17.
  return fontHeight + insets.m + insets.n + 2;
}

double PixelsPerMmAtZoom(int zoom, double screenPixelsPerMm) {
  // Example: zoom 150 at 4 pixels per mm gives 6.
  return zoom * screenPixelsPerMm / 100.0;
}

TRulerValues::TRulerValues() {
  values_[static_cast<int>(TRulerValue::Zoom)] = 100;
  values_[static_cast<int>(TRulerValue::TickStartPos)] = 10;
  values_[static_cast<int>(TRulerValue::TickEndPos)] = 200;
  values_[static_cast<int>(TRulerValue::MarginPosA)] = 20;
  values_[static_cast<int>(TRulerValue::MarginPosB)] = 190;
}

TRulerChange TRulerValues::Set(TRulerValue which, int value) {
  switch (which) {
    case TRulerValue::Position:
      // Position is not stored here; StorePosition does that after the marker is drawn, so Get
      // still returns the old spot to erase.
      return value == Get(which) ? TRulerChange::None : TRulerChange::MoveMarker;
    case TRulerValue::SizeStartPos:
      return SetSizeRange(value, Get(TRulerValue::SizeEndPos)) ? TRulerChange::Repaint
                                                                : TRulerChange::None;
    case TRulerValue::SizeEndPos:
      return SetSizeRange(Get(TRulerValue::SizeStartPos), value) ? TRulerChange::Repaint
                                                                  : TRulerChange::None;
    default:
      if (value == Get(which)) return TRulerChange::None;
      values_[static_cast<int>(which)] = value;
      return TRulerChange::Repaint;
  }
}

bool TRulerValues::SetSizeRange(int startPos, int endPos) {
  int& start = values_[static_cast<int>(TRulerValue::SizeStartPos)];
  int& end = values_[static_cast<int>(TRulerValue::SizeEndPos)];
  if (start == startPos && end == endPos) return false;
  start = startPos;
  end = endPos;
  return true;
}

void TRulerDrag::Press(int screenX, int screenY) {
  active_ = true;
  StepTo(screenX, screenY);
}

void TRulerDrag::StepTo(int screenX, int screenY) {
  lastX_ = screenX;
  lastY_ = screenY;
}

bool TRulerDrag::Finish() {
  const bool wasActive = active_;
  active_ = false;
  return wasActive;
}

}  // namespace tessaroxa::controls
