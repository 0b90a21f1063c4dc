// What the undo journal reaches through the references its records hold: the elements
// and seals (through their getters and setters, as the property window does) and the
// page that holds them. The seal model implements these on its element, seal and page
// classes; the journal never owns what they name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/byte_append.h"
#include "geometry/points.h"

namespace tessaroxa::sealmodel {

// An element, seal or page as a record names it: its address, pointer-sized.
using ObjectRef = std::uintptr_t;

// A rectangle in the page's pixels, right and bottom outside.
struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class UndoElement {
 public:
  virtual ~UndoElement() = default;
  virtual int Kind() const = 0;

  // Journaled setters; each compares with the current value first.
  virtual double GetDouble(int index) const = 0;
  virtual void SetDouble(int index, double value) = 0;
  virtual void SetPosition(double x, double y) = 0;
  virtual void SetSize(double width, double height) = 0;
  virtual std::wstring GetString(int code) const = 0;
  virtual void SetString(int code, const std::wstring& text) = 0;
  virtual std::int32_t GetInteger(int code) const = 0;
  virtual void SetInteger(int code, std::int32_t value) = 0;
  virtual bool GetBoolean(int code) const = 0;
  virtual void SetBoolean(int code, bool value) = 0;
  virtual std::uint32_t GetDWord(int code) const = 0;
  virtual void SetDWord(int code, std::uint32_t value) = 0;
  virtual std::vector<std::uint32_t> GetWordList() const = 0;
  virtual void SetWordList(const std::vector<std::uint32_t>& words) = 0;
  virtual geometry::TPoint GetPathPoint(int index) const = 0;
  virtual void SetPathPoint(int index, geometry::TPoint point) = 0;
  virtual void InsertPathPoint(int index, geometry::TPoint point) = 0;
  virtual void DeletePathPoint(int index) = 0;
  virtual geometry::TPoint GetCharOffset(int charIndex) const = 0;
  virtual void SetCharOffset(int charIndex, geometry::TPoint point) = 0;
  virtual std::int32_t GetTextDelta(int charIndex, int code) const = 0;
  virtual void SetTextDelta(int charIndex, int code, std::int32_t value) = 0;

  // The picture (code 32) or texture (code 34) as PNG bytes; nothing when there is none.
  virtual std::optional<Bytes> PicturePng(int code) const = 0;
  // SetBitmap (code, the decoded picture, or no picture).
  virtual void SetPicturePng(int code, const std::optional<Bytes>& png) = 0;

  // A text's per-character offsets, all planes in order, and their copy back.
  virtual std::vector<geometry::TPoint> TextDeltas() const = 0;
  virtual void SetTextDeltas(const std::vector<geometry::TPoint>& deltas) = 0;
  // The character at `position` of the text (0 beyond it), and its direct replacement,
  // which marks the text for layout and repaints.
  virtual wchar_t CharAt(int position) const = 0;
  virtual void PutChar(int position, wchar_t ch) = 0;

  // Its place in its seal's element list and the seal's reordering.
  virtual int IndexInSeal() const = 0;
  virtual void MoveInSeal(int index) = 0;

  // Stored without journal or effects, for the seal-wide records.
  virtual void StoreGeometry(int index, double value) = 0;
  virtual void DropScaledPicture() = 0;
  virtual void MarkForRebuild() = 0;
  virtual void RefreshGrips() = 0;
};

class UndoSeal {
 public:
  virtual ~UndoSeal() = default;

  // Journaled setters: 1-4 left, top, width, height.
  virtual double GetDouble(int index) const = 0;
  virtual void SetDouble(int index, double value) = 0;
  virtual void SetPosition(double left, double top) = 0;
  virtual void SetSize(double width, double height) = 0;
  virtual std::int32_t GetInteger(int code) const = 0;
  virtual void SetInteger(int code, std::int32_t value) = 0;
  virtual bool GetBoolean(int code) const = 0;
  virtual void SetBoolean(int code, bool value) = 0;
  virtual std::wstring TextureFile() const = 0;
  virtual void SetTextureFile(const std::wstring& name) = 0;
  virtual std::optional<Bytes> TexturePng() const = 0;
  virtual void SetTexturePng(const std::optional<Bytes>& png) = 0;

  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual std::int32_t GroupId() const = 0;
  virtual void SetGroupId(std::int32_t id) = 0;
  virtual bool Selected() const = 0;
  virtual void Deselect() = 0;
  virtual PixelRect Bounds() const = 0;

  virtual std::vector<ObjectRef> ActiveElements() const = 0;

  // Stored without journal, then laid out again.
  virtual void StoreBounds(double left, double top, double width, double height) = 0;
  virtual void RelayoutInSelection(bool stale) = 0;
  virtual void Relayout() = 0;
  // Laid out again where it now stands; it looks as before, so its smoothed picture stays.
  virtual void RelayoutMoved() = 0;
  virtual void RefreshGrips() = 0;
  virtual void ForgetFitBox() = 0;
};

class UndoPage {
 public:
  virtual ~UndoPage() = default;
  virtual int SealIndex(ObjectRef seal) const = 0;
  virtual void MoveSealTo(ObjectRef seal, int index) = 0;
  virtual void SetRedrawing(bool on) = 0;
  virtual void FitSelectionFrame() = 0;
  // Held while one record shows or hides many seals: the multi-selection the hidden ones
  // leave is fitted once, when the last hold ends, rather than once a seal.
  virtual void HoldSelectionFrame(bool hold) = 0;
  virtual void Repaint(const PixelRect& area) = 0;
  virtual void UpdateGroupingFlags() = 0;
};

// Resolves the references of records. Every reference a record holds was handed to the
// journal by a live object of the same page, which lives as long as the page.
class UndoTargets {
 public:
  virtual ~UndoTargets() = default;
  virtual UndoElement& Element(ObjectRef ref) = 0;
  virtual UndoSeal& Seal(ObjectRef ref) = 0;
  // The page whose journal this is.
  virtual UndoPage& Page() = 0;
  virtual bool FileExists(const std::wstring& name) const = 0;
};

}  // namespace tessaroxa::sealmodel
