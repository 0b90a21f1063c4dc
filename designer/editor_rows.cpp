#include "designer/editor_rows.h"

#include <algorithm>

namespace tessaroxa::designer {

namespace {

bool StartsRow(RowRule rule) {
  switch (rule) {
    case RowRule::kCheckMiddle:
    case RowRule::kCheckRight:
    case RowRule::kValueBeside:
    case RowRule::kColorBeside:
    case RowRule::kThirdMiddle:
    case RowRule::kThirdRight:
    case RowRule::kHalfRight:
      return false;
    default:
      return true;
  }
}

// Centred on the reference, but never more than kMaxRaise above its top.
int CentredOn(const RowRect& ref, int height) {
  return std::max(ref.top + (ref.height - height) / 2, ref.top - kMaxRaise);
}

}  // namespace

std::vector<RowRect> PlaceRows(const RowMetrics& m, std::span<const RowItem> items, int top) {
  std::vector<RowRect> rects;
  rects.reserve(items.size());
  int rowStart = 0;                 // index of the first control of the current row
  int aboveBottom = top - kRowGap;  // bottom of everything before the current row
  int bottom = aboveBottom;         // bottom of everything so far
  const int right = m.baseWidth - kRowGap;
  for (const RowItem& item : items) {
    RowRect r{0, 0, item.width, item.height};
    if (StartsRow(item.rule) || rects.empty()) {
      rowStart = static_cast<int>(rects.size());
      aboveBottom = bottom;
      r.top = aboveBottom + kRowGap + item.extraTop;
      r.left = m.LeftMargin();
      switch (item.rule) {
        case RowRule::kHeading:
          r.left = 4;
          r.width = m.TileWidth();
          break;
        case RowRule::kFullRow:
          r.width = m.RowWidth();
          break;
        case RowRule::kFullColor:
          r.width = m.RowWidth();
          r.height = m.checkHeight;
          break;
        case RowRule::kThirdLeft:
          r.width = m.ThirdWidth();
          break;
        case RowRule::kHalfLeft:
          r.width = m.HalfWidth();
          break;
        default:
          break;
      }
      rects.push_back(r);
      bottom = std::max(bottom, r.Bottom());
      continue;
    }
    const RowRect ref = rects.back();
    switch (item.rule) {
      case RowRule::kCheckMiddle:
        r.left = m.RowWidth() / 3 + m.LeftMargin();
        break;
      case RowRule::kCheckRight:
        r.left = right - item.width;
        break;
      case RowRule::kValueBeside:
      case RowRule::kColorBeside:
        r.width = m.RightWidth();
        r.left = right - r.width;
        break;
      case RowRule::kThirdMiddle:
        r.width = m.ThirdWidth();
        r.left = m.baseWidth - 2 * r.width - 12;
        break;
      case RowRule::kThirdRight:
        r.width = m.ThirdWidth();
        r.left = right - r.width;
        break;
      case RowRule::kHalfRight:
        r.width = m.HalfWidth();
        r.left = right - r.width;
        break;
      default:
        break;
    }
    if (item.rule == RowRule::kColorBeside) r.height = ref.height;
    // A caption wider than its column would run into this control: it goes below, on a
    // row of its own; a value or colour box takes the whole row there, a check box keeps
    // its column.
    if (r.left < ref.left + ref.width + kMinColumnGap) {
      if (item.rule == RowRule::kValueBeside || item.rule == RowRule::kColorBeside) {
        r.left = m.LeftMargin();
        r.width = m.RowWidth();
      }
      rowStart = static_cast<int>(rects.size());
      aboveBottom = bottom;
      r.top = aboveBottom + kRowGap;
      rects.push_back(r);
      bottom = std::max(bottom, r.Bottom());
      continue;
    }
    r.top = item.rule == RowRule::kColorBeside ? ref.top : CentredOn(ref, r.height);
    rects.push_back(r);
    // The whole row moves down until it clears the row above by the gap.
    int rowTop = r.top;
    for (size_t i = rowStart; i < rects.size(); ++i) rowTop = std::min(rowTop, rects[i].top);
    const int shift = aboveBottom + kRowGap - rowTop;
    if (shift > 0)
      for (size_t i = rowStart; i < rects.size(); ++i) rects[i].top += shift;
    for (size_t i = rowStart; i < rects.size(); ++i) bottom = std::max(bottom, rects[i].Bottom());
  }
  return rects;
}

int ClientHeightAfter(std::span<const RowRect> rects, int currentHeight) {
  int bottom = 0;
  for (const RowRect& r : rects) bottom = std::max(bottom, r.Bottom());
  return std::max(bottom + kRowGap, currentHeight);
}

int CommonLabelWidth(std::span<const int> captionWidths, int labelPad) {
  int widest = 0;
  for (int w : captionWidths) widest = std::max(widest, w);
  return widest + labelPad;
}

}  // namespace tessaroxa::designer
