/*
 * Computes aligned children's bounds from the parent's client rect in one pass over a shrinking
 * free rectangle. Top items take slices from its top, then bottom, left and right items take
 * slices from those sides, and client items get what remains. OrderOf picks the visible items of
 * one alignment and orders them by their current position against that edge, so the existing
 * stacking order survives a relayout.
 */
#include "framework/align_layout.h"

#include <algorithm>

namespace tessaroxa::framework {

namespace {

// Order of the items of one alignment: nearest to the edge they stick to first.
std::vector<size_t> OrderOf(const std::vector<TAlignItem>& items, TAlign align) {
  std::vector<size_t> order;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].visible && items[i].align == align) order.push_back(i);
  }
  // Bottom and right keys are negated, so the item whose far edge is largest, the one nearest that
  // edge, sorts first; the stable sort keeps the given order on ties.
  auto key = [&](size_t i) {
    const TRectI& r = items[i].bounds;
    switch (align) {
      case TAlign::Top:
        return r.top;
      case TAlign::Bottom:
        return -r.bottom;
      case TAlign::Left:
        return r.left;
      case TAlign::Right:
        return -r.right;
      default:
        return 0;
    }
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
  return order;
}

}  // namespace

std::vector<TRectI> AlignItems(const TRectI& client, const std::vector<TAlignItem>& items) {
  // Starting from the current bounds leaves unaligned and hidden items where they were.
  std::vector<TRectI> result(items.size());
  for (size_t i = 0; i < items.size(); ++i) result[i] = items[i].bounds;
  TRectI room = client;
  // Keeps the free rectangle from inverting once the items overflow it.
  auto clampRoom = [&] {
    room.bottom = std::max(room.bottom, room.top);
    room.right = std::max(room.right, room.left);
  };
  for (size_t i : OrderOf(items, TAlign::Top)) {
    // An item gets at most the height that is left. Example: in a client 100 pixels high, top
    // items of 30 and 90 get 30 and then 70, leaving no height for later items.
    int h = std::min(items[i].bounds.Height(), room.Height());
    result[i] = {room.left, room.top, room.right, room.top + std::max(h, 0)};
    room.top += std::max(h, 0);
    clampRoom();
  }
  for (size_t i : OrderOf(items, TAlign::Bottom)) {
    int h = std::max(std::min(items[i].bounds.Height(), room.Height()), 0);
    result[i] = {room.left, room.bottom - h, room.right, room.bottom};
    room.bottom -= h;
    clampRoom();
  }
  for (size_t i : OrderOf(items, TAlign::Left)) {
    int w = std::max(std::min(items[i].bounds.Width(), room.Width()), 0);
    result[i] = {room.left, room.top, room.left + w, room.bottom};
    room.left += w;
    clampRoom();
  }
  for (size_t i : OrderOf(items, TAlign::Right)) {
    int w = std::max(std::min(items[i].bounds.Width(), room.Width()), 0);
    result[i] = {room.right - w, room.top, room.right, room.bottom};
    room.right -= w;
    clampRoom();
  }
  // Every client item gets the same remaining rectangle.
  for (size_t i : OrderOf(items, TAlign::Client)) result[i] = room;
  return result;
}

}  // namespace tessaroxa::framework
