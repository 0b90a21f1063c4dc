/*
 * Binds the undo journal to the seal model's classes. The manager forwards element, seal and list
 * changes to its UndoJournal and also serves as the journal's UndoTargets, turning the object
 * references stored in records back into live objects. Elements are reached through a cached
 * ElementAccess adapter, which converts between POINT and geometry::TPoint, maps picture codes to
 * bitmaps and PNG blocks, and makes the direct stores that seal-wide records need. Seals are
 * reached by casting the reference itself, and the journal's change notice is passed on to the
 * manager's own OnChange.
 */
#include "sealmodel/undo_manager_win.h"

#include <stdexcept>

#include "common/file_exists_win.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::sealmodel {

namespace {

POINT ToPoint(geometry::TPoint p) { return POINT{p.x, p.y}; }
// POINT holds LONG coordinates, which are 32 bits on Windows, so the narrowing keeps every value.
geometry::TPoint FromPoint(POINT p) {
  return {static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)};
}

// The journal's view of an element: its getters and setters, and the direct stores the
// seal-wide records make.
class ElementAccess final : public UndoElement {
 public:
  explicit ElementAccess(TQelSeal32Basic& element) : e_(element) {}

  int Kind() const override { return e_.Kind(); }
  double GetDouble(int index) const override { return e_.GetDouble(index); }
  void SetDouble(int index, double value) override { e_.SetDouble(index, value); }
  void SetPosition(double x, double y) override { e_.SetPosition(x, y); }
  void SetSize(double w, double h) override { e_.SetSize(w, h); }
  std::wstring GetString(int code) const override { return e_.GetString(code); }
  void SetString(int code, const std::wstring& text) override { e_.SetString(code, text); }
  std::int32_t GetInteger(int code) const override { return e_.GetInteger(code); }
  void SetInteger(int code, std::int32_t value) override { e_.SetInteger(code, value); }
  bool GetBoolean(int code) const override { return e_.GetBoolean(code); }
  void SetBoolean(int code, bool value) override { e_.SetBoolean(code, value); }
  // The element stores DWord values as int; the unsigned cast here and the signed cast in SetDWord
  // keep the bit pattern, so values above INT_MAX round-trip.
  std::uint32_t GetDWord(int code) const override {
    return static_cast<std::uint32_t>(e_.GetDWord(code));
  }
  void SetDWord(int code, std::uint32_t value) override {
    e_.SetDWord(code, static_cast<int>(value));
  }
  std::vector<std::uint32_t> GetWordList() const override { return e_.GetWordList(); }
  void SetWordList(const std::vector<std::uint32_t>& words) override { e_.SetWordList(words); }
  geometry::TPoint GetPathPoint(int index) const override {
    POINT p{};
    e_.GetPathPoint(index, p);
    return FromPoint(p);
  }
  void SetPathPoint(int index, geometry::TPoint p) override { e_.SetPathPoint(index, ToPoint(p)); }
  void InsertPathPoint(int index, geometry::TPoint p) override {
    e_.InsertPathPoint(index, ToPoint(p));
  }
  void DeletePathPoint(int index) override { e_.DeletePathPoint(index); }
  geometry::TPoint GetCharOffset(int i) const override {
    POINT p{};
    e_.GetCharOffset(i, p);
    return FromPoint(p);
  }
  void SetCharOffset(int i, geometry::TPoint p) override { e_.SetCharOffset(i, ToPoint(p)); }
  std::int32_t GetTextDelta(int i, int code) const override { return e_.GetTextDelta(i, code); }
  void SetTextDelta(int i, int code, std::int32_t value) override {
    e_.SetTextDelta(i, code, value);
  }
  std::optional<Bytes> PicturePng(int code) const override {
    // acText selects the element's picture and every other code its texture; a missing bitmap is
    // recorded as no PNG at all.
    HBITMAP bitmap = code == acText ? e_.Picture() : e_.Texture();
    if (bitmap == nullptr) return std::nullopt;
    return EncodePngBlock(bitmap);
  }
  void SetPicturePng(int code, const std::optional<Bytes>& png) override {
    HBITMAP bitmap = png ? DecodePngBlock(*png) : nullptr;
    // A null png clears the bitmap. If SetBitmap refuses a decoded handle, the handle is deleted
    // here so it does not leak; a refused null needs no release.
    if (!e_.SetBitmap(code, bitmap) && bitmap != nullptr) DeleteObject(bitmap);
  }
  std::vector<geometry::TPoint> TextDeltas() const override {
    const geometry::TPoints deltas = e_.TextDeltaData();
    return {deltas.begin(), deltas.end()};
  }
  void SetTextDeltas(const std::vector<geometry::TPoint>& deltas) override {
    std::vector<POINT> items;
    items.reserve(deltas.size());
    for (geometry::TPoint p : deltas) items.push_back(ToPoint(p));
    e_.SetTextDeltaData(items.data(), static_cast<int>(items.size()));
  }
  // Out-of-range positions read as L'\0' instead of failing, so a record can be written for any
  // position.
  wchar_t CharAt(int position) const override {
    const std::wstring& text = e_.Data().text;
    return position >= 0 && static_cast<std::size_t>(position) < text.size()
               ? text[static_cast<std::size_t>(position)]
               : L'\0';
  }
  // Written back directly; the text is marked for layout, so that the screen shows what
  // reloading the document would show.
  void PutChar(int position, wchar_t ch) override {
    std::wstring& text = e_.DataForEngine().text;
    // A position outside the current text is ignored and nothing is marked for layout.
    if (position < 0 || static_cast<std::size_t>(position) >= text.size()) return;
    text[static_cast<std::size_t>(position)] = ch;
    e_.SetBoolean(acRebuild, true);
    e_.Changed();
  }
  // Both calls go through SealOf, so an element without a TQelSealObj seal throws, which fails the
  // record being written or applied.
  int IndexInSeal() const override { return SealOf().IndexOf(&e_); }
  void MoveInSeal(int index) override { SealOf().MoveElementTo(&e_, index); }
  // Stores into the engine data without going through the setter, so nothing is journaled; an
  // index outside the geometry vector is ignored.
  void StoreGeometry(int index, double value) override {
    std::vector<double>& geometry = e_.DataForEngine().geometry;
    if (index >= 0 && static_cast<std::size_t>(index) < geometry.size())
      geometry[static_cast<std::size_t>(index)] = value;
  }
  // Both caches go; they are rebuilt at the next drawing.
  void DropScaledPicture() override { e_.SetResolution(false, e_.GetDouble(acResolution)); }
  void MarkForRebuild() override { e_.SetBoolean(acRebuild, true); }
  void RefreshGrips() override { e_.RefreshGrips(); }

 private:
  TQelSealObj& SealOf() const {
    auto* seal = dynamic_cast<TQelSealObj*>(e_.Seal());
    if (seal == nullptr) throw std::logic_error("a journaled element without its seal");
    return *seal;
  }
  TQelSeal32Basic& e_;
};

}  // namespace

// journal_ is declared after page_, so page_ is bound before the journal receives *this as its
// targets.
TUndoRedoManager::TUndoRedoManager(UndoPage& page) : page_(page), journal_(*this) {
  journal_.OnChange = [this] {
    if (OnChange) OnChange();
  };
}

// Turning recording off makes the journal refuse setters that run while the page is torn down.
TUndoRedoManager::~TUndoRedoManager() { journal_.SetRecording(false); }

// A null element is dropped, so the journal never records a zero reference for an element.
void TUndoRedoManager::RecordChange(AttributeCode code, int subIndex, TQelSeal32Basic* element) {
  if (element != nullptr) journal_.RecordChange(code, subIndex, RefOf(element));
}

void TUndoRedoManager::RecordSealChange(AttributeCode code, TQelSealObj& seal) {
  journal_.RecordChange(code, 1, seal.Ref());
}

void TUndoRedoManager::RecordList(AttributeCode code, std::span<const ObjectRef> objects) {
  journal_.RecordList(code, objects);
}

// Builds the adapter only the first time a reference is named and keeps it in the map for later
// records; the reference is cast back to the element address that RefOf stored.
UndoElement& TUndoRedoManager::Element(ObjectRef ref) {
  auto& access = elements_[ref];
  if (!access) access = std::make_unique<ElementAccess>(*reinterpret_cast<TQelSeal32Basic*>(ref));
  return *access;
}

// The reference is used directly as the seal's UndoSeal address, with no adapter or cache.
UndoSeal& TUndoRedoManager::Seal(ObjectRef ref) { return *reinterpret_cast<UndoSeal*>(ref); }

// The namespace qualifier is needed, because the unqualified name would find this member and call
// it again.
bool TUndoRedoManager::FileExists(const std::wstring& name) const {
  return tessaroxa::FileExists(name);
}

}  // namespace tessaroxa::sealmodel
