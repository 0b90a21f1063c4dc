// Recording stand-ins for the page's journal and the element's seal.
#pragma once

#include <windows.h>

#include <vector>

#include "sealmodel/element_host_win.h"
#include "sealmodel/seal_element_win.h"

namespace tessaroxa::sealmodel {

// One journaled change, as an attribute code and sub-index, compared member-wise so a test can
// match a whole expected list.
struct JournalEntry {
  int code;
  int subIndex;
  friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

class RecordingJournal : public IElementJournal {
 public:
  bool Recording() const override { return recording; }
  // Appends every call even while recording is false; the element pointer is dropped.
  void RecordChange(AttributeCode code, int subIndex, TQelSeal32Basic*) override {
    entries.push_back({code, subIndex});
  }
  // Tests clear this to make Recording() answer false.
  bool recording = true;
  std::vector<JournalEntry> entries;
};

// A message the element handed to its page; posted tells PostToPage apart from SendToPage.
struct PageMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool posted;
};

// The seal's size, position, selection and current element come from the public fields below. Page
// messages and left elements are recorded, and callbacks are counted.
class FakeSeal : public IElementSeal {
 public:
  double SealLeft() const override { return left; }
  double SealTop() const override { return top; }
  double SealWidth() const override { return width; }
  double SealHeight() const override { return height; }
  double SealResolution() const override { return resolution; }
  // Worked: the default of 96 gives 96 / 25.4, about 3.78 pixels per millimetre.
  double SealPixelsPerMm() const override { return resolution / 25.4; }
  POINT SealOrigin() const override { return origin; }
  bool OnPage() const override { return onPage; }
  void SendToPage(UINT m, WPARAM w, LPARAM l) override { messages.push_back({m, w, l, false}); }
  void PostToPage(UINT m, WPARAM w, LPARAM l) override { messages.push_back({m, w, l, true}); }
  // The fake's own address serves as the parameter, so a test can tell which seal sent a message.
  WPARAM SealParam() const override { return reinterpret_cast<WPARAM>(this); }
  bool Selected() const override { return selected; }
  TQelSeal32Basic* CurrentElement() const override { return current; }
  void SetCurrentElement(TQelSeal32Basic* element) override { current = element; }
  TQelSeal32Basic* HoveredElement() const override { return hovered; }
  // Records the element and clears the hovered one, as a real leave would.
  void ElementLeave(TQelSeal32Basic* element) override {
    left_elements.push_back(element);
    hovered = nullptr;
  }
  void HighlightElement(TQelSeal32Basic* element) override { highlighted = element; }
  // There is no texture of any kind; the scale stays at 75 and the colour at 0x0000FF.
  bool SharedTexture() const override { return false; }
  bool TextureColored() const override { return false; }
  HBITMAP SealTexture() const override { return nullptr; }
  HBITMAP SealScaledTexture() const override { return nullptr; }
  int SealTextureScale() const override { return 75; }
  COLORREF SealColor() const override { return 0x0000FF; }
  void RefreshGrips() override { ++grips; }
  void MarkSmoothStale() override { ++stale; }
  void ElementChanged(TQelSeal32Basic*) override { ++changes; }
  void Repaint() override { ++repaints; }

  // The defaults give a 44 mm square seal at (10, 20), drawn at 96 pixels per inch.
  double left = 10, top = 20, width = 44, height = 44, resolution = 96;
  POINT origin{0, 0};
  bool onPage = true;
  bool selected = false;
  TQelSeal32Basic* current = nullptr;
  TQelSeal32Basic* hovered = nullptr;
  TQelSeal32Basic* highlighted = nullptr;
  std::vector<TQelSeal32Basic*> left_elements;
  std::vector<PageMessage> messages;
  // Counts of grip refreshes, stale-smooth marks, change notices and repaints.
  int grips = 0, stale = 0, changes = 0, repaints = 0;
};

}  // namespace tessaroxa::sealmodel
