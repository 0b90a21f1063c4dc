// Elements, seals and a page over plain records, with setters that journal the way the
// seal model's own do: compare, journal, store. The journal tests capture their stream
// records before and after each change and compare them after undo and redo.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/element_buffer.h"
#include "geometry/element_kind.h"
#include "sealmodel/element_defaults.h"
#include "sealmodel/element_record.h"
#include "sealmodel/seal_data.h"
#include "sealmodel/seal_record.h"
#include "sealmodel/undo_journal.h"

namespace tessaroxa::sealmodel::test_support {

// Declared ahead because FakeElement keeps a FakeSeal* and FakeSeal keeps a FakePage&.
class FakeSeal;
class FakePage;

// Eight bytes that differ only in the fifth, the seed, so two seeds give unequal pictures. They
// fill the fake file map and stand for the picture behind a texture code.
inline Bytes PictureBytes(std::uint8_t seed) { return {0x89, 'P', 'N', 'G', seed, 1, 2, 3}; }

// An element over a plain ElementData record. Each journaled setter returns early on an equal
// value, then calls Journal with its code and sub-index, and only then stores. Store* and Put*
// methods write without comparing or journaling.
class FakeElement final : public UndoElement {
 public:
  FakeElement(UndoJournal& journal, FakeSeal* seal, int kind,
              std::map<std::wstring, Bytes>& files);

  ElementData data;
  ElementPictures pictures;
  bool active = true;
  bool broken = false;  // its setters fail, as a failed allocation would
  FakeSeal* seal;

  // The address of the UndoElement base; FakePage::Element casts it back, so both casts must go
  // through UndoElement*.
  ObjectRef Ref() { return reinterpret_cast<ObjectRef>(static_cast<UndoElement*>(this)); }

  int Kind() const override { return data.Kind(); }
  double GetDouble(int index) const override { return data.Geometry(static_cast<std::size_t>(index)); }
  // An equal value journals nothing. The index goes unchecked into the geometry array.
  void SetDouble(int index, double value) override {
    if (broken) throw std::runtime_error("broken element");
    if (data.geometry[static_cast<std::size_t>(index)] == value) return;
    Journal(index);
    data.geometry[static_cast<std::size_t>(index)] = value;
  }
  // One journal record for a pair of adjacent geometry slots: acPosX and acPosX+1, or acWidth and
  // acWidth+1.
  void SetPosition(double x, double y) override { SetPair(acPosition, acPosX, x, y); }
  void SetSize(double w, double h) override { SetPair(acSize, acWidth, w, h); }
  // Any code other than acText and acFontName reads the texture file name.
  std::wstring GetString(int code) const override {
    return code == acText ? data.text : code == acFontName ? data.fontName : data.textureFile;
  }
  void SetString(int code, const std::wstring& text) override;
  std::int32_t GetInteger(int code) const override;
  void SetInteger(int code, std::int32_t value) override;
  bool GetBoolean(int code) const override {
    // acActive is the element's own flag. Other codes are style bits counted from acStyleBit in
    // the style word, looked up by kind.
    return code == acActive ? active : geometry::GetBooleanStyle(code - acStyleBit, data.styleWord, Kind());
  }
  void SetBoolean(int code, bool value) override;
  std::uint32_t GetDWord(int code) const override {
    // Style fields are counted from acStyleField and read from the points and style word.
    return static_cast<std::uint32_t>(geometry::GetDWordStyle(code - acStyleField, data.points, data.styleWord));
  }
  void SetDWord(int code, std::uint32_t value) override {
    if (GetDWord(code) == value) return;
    Journal(code);
    geometry::SetDWordStyle(code - acStyleField, static_cast<int>(value), data.points, data.styleWord);
  }
  // The word list is the colours after the first four.
  std::vector<std::uint32_t> GetWordList() const override {
    return {data.colors.begin() + 4, data.colors.end()};
  }
  // The list is stored as a count in colors[3] followed by the words. Example: {4,2,6} cuts colors
  // to four entries, sets colors[3] to 3 and appends, giving seven entries.
  void SetWordList(const std::vector<std::uint32_t>& words) override {
    if (GetWordList() == words) return;
    Journal(acWordList);
    data.colors.resize(4);
    data.colors[3] = static_cast<std::uint32_t>(words.size());
    data.colors.insert(data.colors.end(), words.begin(), words.end());
  }
  geometry::TPoint GetPathPoint(int index) const override {
    return geometry::GetPathPoint(data.points, index, data.styleWord, Kind()).value_or(geometry::TPoint{});
  }
  void SetPathPoint(int index, geometry::TPoint p) override {
    if (GetPathPoint(index) == p) return;
    Journal(acPathPoint, index);
    geometry::SetPathPoint(data.points, p, index, data.styleWord, Kind());
  }
  // There is no equality check, so every call journals. The index is clamped to 0..size first, and
  // the record holds the clamped index. Example: with four points, index 9 becomes 4 and appends.
  void InsertPathPoint(int index, geometry::TPoint p) override {
    geometry::TPoints path = StoredPathPoints(data);
    index = std::clamp(index, 0, static_cast<int>(path.size()));
    Journal(acInsertPoint, index);
    path.insert(path.begin() + index, p);
    SetPathBuffer(data, path);
  }
  void DeletePathPoint(int index) override {
    geometry::TPoints path = StoredPathPoints(data);
    // A path keeps at least two points. At two or fewer the element is deactivated instead,
    // journaled as acActive through SetBoolean.
    if (path.size() <= 2) return SetBoolean(acActive, false);
    Journal(acDeletePoint, index);
    path.erase(path.begin() + index);
    SetPathBuffer(data, path);
  }
  geometry::TPoint GetCharOffset(int i) const override {
    // x and y are the text deltas with codes acCharOffset and acCharOffset+1 of character i.
    return {GetTextDelta(i, acCharOffset), GetTextDelta(i, acCharOffset + 1)};
  }
  void SetCharOffset(int i, geometry::TPoint p) override {
    if (GetCharOffset(i) == p) return;
    Journal(acCharMove, i);
    geometry::SetTextDelta(data.points, p.x, i, 0, data.styleWord);
    geometry::SetTextDelta(data.points, p.y, i, 1, data.styleWord);
  }
  std::int32_t GetTextDelta(int i, int code) const override {
    // code minus acCharOffset selects which delta of character i is read; a missing delta reads as
    // 0.
    return geometry::GetTextDelta(data.points, i, code - acCharOffset).value_or(0);
  }
  void SetTextDelta(int i, int code, std::int32_t value) override {
    if (GetTextDelta(i, code) == value) return;
    Journal(code, i);
    geometry::SetTextDelta(data.points, value, i, code - acCharOffset, data.styleWord);
  }
  std::optional<Bytes> PicturePng(int code) const override {
    // acText selects the picture; any other code selects the texture picture.
    return code == acText ? pictures.picturePng : pictures.texturePng;
  }
  void SetPicturePng(int code, const std::optional<Bytes>& png) override;
  std::vector<geometry::TPoint> TextDeltas() const override {
    // The stored delta points as one raw range, or empty when the record has none.
    const auto range = geometry::TextDeltaData(data.points);
    if (!range) return {};
    return {data.points.begin() + range->first, data.points.begin() + range->first + range->count};
  }
  void SetTextDeltas(const std::vector<geometry::TPoint>& deltas) override {
    geometry::SetTextDeltaData(data.points, deltas);
  }
  wchar_t CharAt(int position) const override {
    return position >= 0 && position < static_cast<int>(data.text.size()) ? data.text[static_cast<std::size_t>(position)] : 0;
  }
  void PutChar(int position, wchar_t ch) override {
    if (position >= 0 && position < static_cast<int>(data.text.size())) data.text[static_cast<std::size_t>(position)] = ch;
  }
  // The selected character (index + 1 in the record) is replaced.
  void ReplaceChar(int charIndex, wchar_t ch) {
    Journal(acChar, charIndex + 1);
    data.text[static_cast<std::size_t>(charIndex)] = ch;
  }
  int IndexInSeal() const override;
  void MoveInSeal(int index) override;
  void StoreGeometry(int index, double value) override { data.geometry[static_cast<std::size_t>(index)] = value; }
  void DropScaledPicture() override {}
  void MarkForRebuild() override {}
  void RefreshGrips() override {}

 private:
  // Element records pass this element's Ref; sub defaults to 0.
  void Journal(int code, int sub = 0) { journal_.RecordChange(static_cast<AttributeCode>(code), sub, Ref()); }
  void SetPair(int code, int first, double a, double b) {
    // Journals once only if either value differs, then stores both.
    if (GetDouble(first) == a && GetDouble(first + 1) == b) return;
    Journal(code);
    StoreGeometry(first, a);
    StoreGeometry(first + 1, b);
  }
  // The page's journal and file map; the page must outlive its elements.
  UndoJournal& journal_;
  std::map<std::wstring, Bytes>& files_;
};

// A seal over SealData that owns its elements. Box values are millimetres held in data; a new
// width or height is copied into each active element's geometry[3] and [4].
class FakeSeal final : public UndoSeal {
 public:
  FakeSeal(UndoJournal& journal, FakePage& page, std::map<std::wstring, Bytes>& files)
      : journal_(journal), page_(page), files_(files) {}

  SealData data;
  bool visible = true;
  bool selected = false;
  int relayouts = 0;
  int movedRelayouts = 0;  // laid out again after a move, looking as before
  int fitBoxForgotten = 0;
  std::vector<std::unique_ptr<FakeElement>> elements;

  ObjectRef Ref() { return reinterpret_cast<ObjectRef>(static_cast<UndoSeal*>(this)); }
  // The element takes the seal's current size at construction.
  FakeElement& Add(int kind) {
    elements.push_back(std::make_unique<FakeElement>(journal_, this, kind, files_));
    return *elements.back();
  }
  // Journals acElementOrder with the element's Ref before moving ownership, so the record sees the
  // old position.
  void MoveElementTo(FakeElement* e, int index) {
    const int from = e->IndexInSeal();
    if (from == index) return;
    journal_.RecordChange(acElementOrder, 0, e->Ref());
    auto owned = std::move(elements[static_cast<std::size_t>(from)]);
    elements.erase(elements.begin() + from);
    elements.insert(elements.begin() + index, std::move(owned));
  }

  double GetDouble(int index) const override {
    // Index 1, 2 and 3 are left, top and width; any other index reads the height.
    return index == 1 ? data.leftMm : index == 2 ? data.topMm : index == 3 ? data.widthMm : data.heightMm;
  }
  void SetDouble(int index, double value) override {
    if (GetDouble(index) == value) return;
    Journal(index);
    Field(index) = value;
    // Width or height changed: the active elements get the new size.
    if (index >= 3) CopySize();
  }
  void SetPosition(double left, double top) override {
    if (data.leftMm == left && data.topMm == top) return;
    Journal(acSealPosition);
    data.leftMm = left;
    data.topMm = top;
  }
  void SetSize(double width, double height) override {
    if (data.widthMm == width && data.heightMm == height) return;
    Journal(acSealSize);
    data.widthMm = width;
    data.heightMm = height;
    CopySize();
  }
  std::int32_t GetInteger(int code) const override {
    // Any code other than the texture and colour reads the texture-scale bits of the flags.
    if (code == acSealTexture) return data.fingerprintCode;
    if (code == acSealColor) return static_cast<std::int32_t>(data.sealColor);
    return static_cast<std::int32_t>(data.flags & kSealTextureScaleMask);
  }
  void SetInteger(int code, std::int32_t value) override;
  bool GetBoolean(int code) const override { return (data.flags & SealFlagOfCode(code)) != 0; }
  void SetBoolean(int code, bool value) override {
    if (GetBoolean(code) == value) return;
    // The film and negative flags change without a journal record.
    if (code != acSealFilm && code != acSealNegative) Journal(code);
    data.flags = value ? data.flags | SealFlagOfCode(code) : data.flags & ~SealFlagOfCode(code);
  }
  std::wstring TextureFile() const override { return data.textureFile; }
  void SetTextureFile(const std::wstring& name) override {
    // Applies only with the shared-texture flag set and a new name. The code is reset to -1, and
    // the picture is reloaded from the file map or left empty when the name is missing.
    if (!GetBoolean(acSealSharedTexture) || name == data.textureFile) return;
    Journal(acSealTexture);
    data.textureFile = name;
    data.fingerprintCode = -1;
    data.texturePng.reset();
    if (auto f = files_.find(name); f != files_.end()) data.texturePng = f->second;
  }
  std::optional<Bytes> TexturePng() const override { return data.texturePng; }
  // A picture replaces both the file name and the code.
  void SetTexturePng(const std::optional<Bytes>& png) override {
    if (png == data.texturePng) return;
    Journal(acSealTexture);
    data.texturePng = png;
    data.textureFile.clear();
    data.fingerprintCode = -1;
  }
  bool Visible() const override { return visible; }
  // The seal reports its visibility after the change.
  void SetVisible(bool value) override {
    // No change, no record. Unlike the other setters, the record follows the store.
    if (visible == value) return;
    visible = value;
    journal_.RecordChange(acSealVisible, 1, Ref());
  }
  std::int32_t GroupId() const override { return data.groupId; }
  // Not journaled; grouping is journaled as an acGroupList record before the ids are set.
  void SetGroupId(std::int32_t id) override { data.groupId = id; }
  bool Selected() const override { return selected; }
  void Deselect() override { selected = false; }
  // Millimetre values truncated to whole numbers.
  PixelRect Bounds() const override {
    return {static_cast<std::int32_t>(data.leftMm), static_cast<std::int32_t>(data.topMm),
            static_cast<std::int32_t>(data.leftMm + data.widthMm),
            static_cast<std::int32_t>(data.topMm + data.heightMm)};
  }
  // Refs of active elements only, in element order.
  std::vector<ObjectRef> ActiveElements() const override {
    std::vector<ObjectRef> refs;
    for (const auto& e : elements)
      if (e->active) refs.push_back(e->Ref());
    return refs;
  }
  // Stores without a journal record.
  void StoreBounds(double l, double t, double w, double h) override { data.leftMm = l, data.topMm = t, data.widthMm = w, data.heightMm = h; }
  void RelayoutInSelection(bool) override { ++relayouts; }
  void Relayout() override { ++relayouts; }
  void RelayoutMoved() override { ++movedRelayouts; }
  void RefreshGrips() override {}
  void ForgetFitBox() override { ++fitBoxForgotten; }

  // The journaled box changes of a grip resize and a fit: one record, then direct stores.
  void ResizeByGrip(double l, double t, double w, double h) {
    Journal(acSealBounds);
    // Half the change in size, so surrounding elements shift to stay centred. Example: width 40 to
    // 50 gives dx = -5.
    const double dx = (data.widthMm - w) / 2, dy = (data.heightMm - h) / 2;
    StoreBounds(l, t, w, h);
    // One active element, and the first element is an image: then geometry[7] and [8] take the new
    // size less 2 instead of shifting geometry[5] and [6].
    const bool lone_picture = ActiveElements().size() == 1 && elements[0]->Kind() == geometry::ekImage;
    for (auto& e : elements) {
      if (!e->active) continue;
      if (lone_picture)
        e->data.geometry[7] = w - 2, e->data.geometry[8] = h - 2;
      else
        e->data.geometry[5] += dx, e->data.geometry[6] += dy;
      e->data.geometry[3] = w, e->data.geometry[4] = h;
    }
  }
  void Fit(double l, double t, double w, double h, double dx, double dy) {
    // One record, then the box is stored and the active elements shift by the given dx and dy and
    // take the new container size.
    Journal(acSealFit);
    StoreBounds(l, t, w, h);
    for (auto& e : elements)
      if (e->active) e->data.geometry[5] += dx, e->data.geometry[6] += dy, e->data.geometry[3] = w, e->data.geometry[4] = h;
  }

 private:
  // Seal records always use sub-index 1.
  void Journal(int code) { journal_.RecordChange(static_cast<AttributeCode>(code), 1, Ref()); }
  // Same mapping as GetDouble, as a writable reference.
  double& Field(int index) {
    return index == 1 ? data.leftMm : index == 2 ? data.topMm : index == 3 ? data.widthMm : data.heightMm;
  }
  // Inactive elements keep their old size.
  void CopySize() {
    for (auto& e : elements)
      if (e->active) e->data.geometry[3] = data.widthMm, e->data.geometry[4] = data.heightMm;
  }
  UndoJournal& journal_;
  FakePage& page_;
  std::map<std::wstring, Bytes>& files_;
};

// The page side of the journal, and the UndoTargets through which the journal turns refs back into
// objects. It owns the journal, the file map and the seals, which all refer back to it.
class FakePage final : public UndoPage, public UndoTargets {
 public:
  // The journal is built with this page as its UndoPage, and recording starts on.
  FakePage() : journal(*this) { journal.SetRecording(true); }

  UndoJournal journal;
  std::map<std::wstring, Bytes> files;
  std::vector<std::unique_ptr<FakeSeal>> seals;
  std::vector<PixelRect> repainted;
  int groupingUpdates = 0;
  int frameFits = 0;
  int frameHolds = 0;     // holds not yet released
  int frameReleases = 0;  // times the last hold ended
  bool redrawing = true;

  ObjectRef Ref() { return reinterpret_cast<ObjectRef>(static_cast<UndoPage*>(this)); }
  FakeSeal& AddSeal() {
    seals.push_back(std::make_unique<FakeSeal>(journal, *this, files));
    return *seals.back();
  }

  int SealIndex(ObjectRef seal) const override {
    for (std::size_t i = 0; i < seals.size(); ++i)
      if (seals[i]->Ref() == seal) return static_cast<int>(i);
    return -1;
  }
  // Journals acSealOrder with sub-index 1, then moves ownership; an unchanged index does nothing.
  void MoveSealTo(ObjectRef seal, int index) override {
    const int from = SealIndex(seal);
    if (from == index) return;
    journal.RecordChange(acSealOrder, 1, seal);
    auto owned = std::move(seals[static_cast<std::size_t>(from)]);
    seals.erase(seals.begin() + from);
    seals.insert(seals.begin() + index, std::move(owned));
  }
  void SetRedrawing(bool on) override { redrawing = on; }
  void FitSelectionFrame() override { ++frameFits; }
  void HoldSelectionFrame(bool hold) override {
    // Holds nest. Example: hold, hold, release, release leaves frameHolds at 0 and adds one to
    // frameReleases.
    frameHolds += hold ? 1 : -1;
    if (!hold && frameHolds == 0) ++frameReleases;
  }
  void Repaint(const PixelRect& area) override { repainted.push_back(area); }
  void UpdateGroupingFlags() override { ++groupingUpdates; }

  // Refs are turned back by casting, so they are valid only when made by Ref() of the matching
  // type.
  UndoElement& Element(ObjectRef ref) override { return *reinterpret_cast<UndoElement*>(ref); }
  UndoSeal& Seal(ObjectRef ref) override { return *reinterpret_cast<UndoSeal*>(ref); }
  UndoPage& Page() override { return *this; }
  // Presence in the file map decides whether the journal finds a picture's file, as the picture
  // tests rely on.
  bool FileExists(const std::wstring& name) const override { return files.count(name) != 0; }

  // Every seal in page order, with its visibility and every element with its activity,
  // as stream records; the marks the next drawing clears are left out.
  Bytes Snapshot() const {
    // Per seal: one visibility byte, one activity byte per element, then the seal record. The
    // flags are cleared on copies, so the live data is untouched.
    Bytes out;
    for (const auto& seal : seals) {
      out.push_back(seal->visible);
      std::vector<StoredElement> stored;
      for (const auto& e : seal->elements) {
        StoredElement s{e->data, e->pictures};
        s.data.styleWord &= ~(geometry::sfRebuild | geometry::sfDeviceStale);
        stored.push_back(std::move(s));
        out.push_back(e->active);
      }
      WriteSealRecord(seal->data, stored, out);
    }
    return out;
  }
};

}  // namespace tessaroxa::sealmodel::test_support

namespace tessaroxa::sealmodel::test_support {

// Built from the default data for the kind at the seal's size. Path and path-text elements also
// get the same four fixed points.
inline FakeElement::FakeElement(UndoJournal& journal, FakeSeal* owner, int kind,
                                std::map<std::wstring, Bytes>& files)
    : data(DefaultElementData(kind, {owner->data.widthMm, owner->data.heightMm})),
      seal(owner),
      journal_(journal),
      files_(files) {
  // The seal gives an element its size when it takes it in.
  data.geometry[acContainerWidth] = owner->data.widthMm;
  data.geometry[acContainerHeight] = owner->data.heightMm;
  const geometry::TPoints path{{0, 0}, {5000, 1000}, {10000, 0}, {15000, 3000}};
  if (kind == geometry::ekPath) SetPathBuffer(data, path);
  if (kind == geometry::ekPathText) InitTextOnPath(data, path);
}

// The new text is looked up in the file map before storing. For acText, line and arc text is
// rebuilt and an image takes the loaded picture, or none when the file is missing. A font name is
// only stored. Any other code sets the texture file, resets the code to -1 and loads the texture
// picture.
inline void FakeElement::SetString(int code, const std::wstring& text) {
  if (GetString(code) == text) return;
  Journal(code);
  const auto file = files_.find(text);
  const std::optional<Bytes> loaded = file == files_.end() ? std::nullopt : std::optional<Bytes>(file->second);
  if (code == acText) {
    data.text = text;
    if (Kind() == geometry::ekArcText || Kind() == geometry::ekLineText) RebuildLineOrArcText(data);
    if (Kind() == geometry::ekImage) pictures.picturePng = loaded;
  } else if (code == acFontName) {
    data.fontName = text;
  } else {
    data.textureFile = text;
    data.fingerprintCode = -1;
    pictures.texturePng = loaded;
  }
}

inline std::int32_t FakeElement::GetInteger(int code) const {
  // Codes acStyleWord to acFillColor index the colours from 0. Any code not handled above returns
  // the kind.
  if (code == acTexture) return data.fingerprintCode;
  if (code >= acStyleWord && code <= acFillColor) return static_cast<std::int32_t>(data.colors[static_cast<std::size_t>(code - acStyleWord)]);
  if (code == acTextureScale) return data.TextureScale();
  return Kind();
}

// A texture code of -1 only stores the code. Any other code clears the file and uses PictureBytes
// of its low byte; 0x30007 gives seed 7. The texture scale keeps only its low 8 bits, placed at
// kTextureScaleShift in kindWord.
inline void FakeElement::SetInteger(int code, std::int32_t value) {
  if (GetInteger(code) == value) return;
  Journal(code);
  if (code == acTexture) {
    data.fingerprintCode = value;
    if (value == -1) return;
    data.textureFile.clear();
    pictures.texturePng = PictureBytes(static_cast<std::uint8_t>(value));
  } else if (code == acTextureScale) {
    data.kindWord = (data.kindWord & ~kTextureScaleMask) | (static_cast<std::uint32_t>(value & 0xFF) << kTextureScaleShift);
  } else {
    data.colors[static_cast<std::size_t>(code - acStyleWord)] = static_cast<std::uint32_t>(value);
  }
}

// acActive sets the element's flag; other codes set a style bit through the kind's bit mapping.
inline void FakeElement::SetBoolean(int code, bool value) {
  if (GetBoolean(code) == value) return;
  Journal(code);
  if (code == acActive)
    active = value;
  else
    geometry::SetBooleanStyle(value, geometry::GetDWordBool(code - acStyleBit, Kind()), data.styleWord, Kind());
}

// A picture clears the text, which holds the file name. A texture picture clears the texture file
// and sets the code to -1.
inline void FakeElement::SetPicturePng(int code, const std::optional<Bytes>& png) {
  if (PicturePng(code) == png) return;
  Journal(code);
  if (code == acText) {
    data.text.clear();
    pictures.picturePng = png;
  } else {
    pictures.texturePng = png;
    data.fingerprintCode = -1;
    data.textureFile.clear();
  }
}

// Linear search of the owning seal; -1 when absent.
inline int FakeElement::IndexInSeal() const {
  for (std::size_t i = 0; i < seal->elements.size(); ++i)
    if (seal->elements[i].get() == this) return static_cast<int>(i);
  return -1;
}

inline void FakeElement::MoveInSeal(int index) { seal->MoveElementTo(this, index); }

// Same pattern as the element: a code of -1 only stores the code, another code clears the file and
// takes PictureBytes of its low byte, and the scale is masked into the flags.
inline void FakeSeal::SetInteger(int code, std::int32_t value) {
  if (GetInteger(code) == value) return;
  Journal(code);
  if (code == acSealTexture) {
    data.fingerprintCode = value;
    if (value == -1) return;
    data.textureFile.clear();
    data.texturePng = PictureBytes(static_cast<std::uint8_t>(value));
  } else if (code == acSealColor) {
    data.sealColor = static_cast<std::uint32_t>(value);
  } else {
    data.flags = (data.flags & ~kSealTextureScaleMask) | (static_cast<std::uint32_t>(value) & kSealTextureScaleMask);
  }
}

}  // namespace tessaroxa::sealmodel::test_support
