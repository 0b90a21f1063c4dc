// Element kinds: what an element is to the engine, and which branch of every routine
// that serves both shapes and texts it takes.
#pragma once

namespace tessaroxa::geometry {

// The low byte of the caller's kind word.
enum ElementKind : int {
  ekEllipse = 0,
  ekRectangle = 1,
  ekRoundRect = 2,
  ekChamferRect = 3,
  ekTriangle = 4,
  ekLozenge = 5,
  ekClippedEllipse = 6,
  ekPointedEllipse = 7,
  ekStar = 8,
  ekArc = 9,
  ekPath = 10,
  ekRuleLines = 11,
  ekImage = 12,
  ekArcText = 20,
  ekLineText = 21,
  ekPathText = 22,
};

// One past the last shape kind; tests are made on the number, not on the names.
inline constexpr int kShapeKindEnd = 13;

inline bool IsShapeKind(int kind) { return kind >= 0 && kind < kShapeKindEnd; }

// Texts have the text layout of the point buffer.
inline bool IsTextKind(int kind) { return kind >= ekArcText && kind <= ekPathText; }

// A path or a text along a path: both keep their own point list.
inline bool IsPathKind(int kind) { return kind == ekPath || kind == ekPathText; }

}  // namespace tessaroxa::geometry
