/*
 * Journals attribute changes of a page's elements and seals as binary records appended to a byte
 * stream, and plays them back. RecordChange and RecordList write the attribute's value at the time
 * of the call, and any new record empties the redo stream. Apply takes the last record off one
 * stream, writes the same attribute's present value to the other stream as its reverse, then
 * restores the recorded value through the element or seal setters; point edits and the three list
 * codes build their reverse records inside Restore instead. The applying_ flag keeps setters
 * called while writing or restoring from journaling themselves, and any failure while applying
 * empties both streams.
 */
#include "sealmodel/undo_journal.h"

#include <algorithm>

#include "common/numeric.h"
#include "geometry/element_kind.h"

namespace tessaroxa::sealmodel {

namespace {

// Bytes one object reference occupies in a record, used when checking that a stated count of
// entries fits in what is left.
constexpr std::size_t kRefBytes = 8;

// Codes from acPosX through acKindParamLast each carry a single double.
bool IsGeometryCode(AttributeCode code) {
  // Geometry 15 is journaled like the others of the kind, so it is restored like them.
  return code >= acPosX && code <= acKindParamLast;
}

bool IsBooleanCode(AttributeCode code) {
  return code == acActive || (code >= acStyleBit && code <= acStyleBitLast);
}

// A text whose character deltas are all (0, 0) is journaled with an empty delta list, which
// RestoreElement then leaves alone.
bool AllZero(const std::vector<geometry::TPoint>& points) {
  return std::all_of(points.begin(), points.end(),
                     [](geometry::TPoint p) { return p.x == 0 && p.y == 0; });
}

// Two heights differ when they differ at 1/1000 mm.
bool DiffersAtMicrons(double a, double b) { return Round(a * 1000.0) != Round(b * 1000.0); }

// An empty rectangle adds nothing, so a repaint area that starts empty becomes the first seal's
// bounds.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Switches the page's redrawing off for a scope, and on again however it ends.
class RedrawOff {
 public:
  explicit RedrawOff(UndoPage& page) : page_(page) { page_.SetRedrawing(false); }
  ~RedrawOff() { page_.SetRedrawing(true); }
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;

 private:
  UndoPage& page_;
};

// Holds the page's selection frame for a scope, and releases it however the scope ends.
class SelectionFrameHold {
 public:
  explicit SelectionFrameHold(UndoPage& page) : page_(page) { page_.HoldSelectionFrame(true); }
  ~SelectionFrameHold() { page_.HoldSelectionFrame(false); }
  SelectionFrameHold(const SelectionFrameHold&) = delete;
  SelectionFrameHold& operator=(const SelectionFrameHold&) = delete;

 private:
  UndoPage& page_;
};

}  // namespace

void UndoJournal::Changed() {
  if (OnChange) OnChange();
}

void UndoJournal::Clear() {
  undo_.clear();
  redo_.clear();
  Changed();
}

// Skipped while a record is being applied, so the setters Restore calls do not journal themselves,
// when recording is off, and for list codes, which go through RecordList.
void UndoJournal::RecordChange(AttributeCode code, int subIndex, ObjectRef object) {
  if (applying_ || !recording_ || IsListCode(code)) return;
  applying_ = true;
  redo_.clear();
  try {
    WriteObjectRecord(undo_, code, subIndex, object);
  } catch (...) {
    // The writer has emptied the stream: the change itself goes ahead unjournaled.
  }
  Changed();
  applying_ = false;
}

// Only list codes are taken here; applying_ also keeps out of the journal the visibility changes
// WriteListRecord itself makes for acVisibleList.
void UndoJournal::RecordList(AttributeCode code, std::span<const ObjectRef> objects) {
  if (applying_ || !recording_ || !IsListCode(code)) return;
  applying_ = true;
  redo_.clear();
  try {
    WriteListRecord(undo_, code, objects);
  } catch (...) {
  }
  Changed();
  applying_ = false;
}

// Returns whether records remain in source; an empty source or switched-off recording changes
// nothing and returns false.
bool UndoJournal::Apply(Bytes& source, Bytes& other) {
  if (source.empty() || !recording_) return false;
  applying_ = true;
  bool more = false;
  try {
    std::optional<UndoRecordReader> probe;
    // This first read only finds where the last record starts, from its length counted back from
    // the end.
    const std::size_t length = ReadLastRecord(source, probe).length;
    // The setters called below may grow the other stream; the record is read from a copy.
    const Bytes record(source.end() - static_cast<std::ptrdiff_t>(length), source.end());
    std::optional<UndoRecordReader> reader;
    const UndoRecordHead head = ReadLastRecord(record, reader);
    // For plain attribute codes the reverse record is the attribute's present value, written
    // before Restore overwrites it; list codes and point inserts and deletions write theirs inside
    // Restore.
    if (!IsListCode(head.code) && head.code != acInsertPoint && head.code != acDeletePoint)
      WriteObjectRecord(other, head.code, head.subIndex, head.object);
    Restore(head, *reader, other);
    // The record leaves the source only after it was restored without error.
    source.erase(source.end() - static_cast<std::ptrdiff_t>(length), source.end());
    more = !source.empty();
  } catch (...) {
    undo_.clear();
    redo_.clear();
    more = false;
  }
  Changed();
  applying_ = false;
  return more;
}

// ---- writing ----

void UndoJournal::WriteObjectRecord(Bytes& stream, AttributeCode code, int subIndex,
                                    ObjectRef object) {
  // A record is the code byte, the object reference, a 32-bit sub-index for codes that have one,
  // then the payload for the code.
  try {
    const bool seal = IsSealRecordCode(code);
    // For order codes the caller's sub-index is replaced by the object's present place in its seal
    // or on the page, which RestoreElement and RestoreSeal move it back to.
    if (code == acElementOrder) subIndex = targets_.Element(object).IndexInSeal();
    if (code == acSealOrder) subIndex = targets_.Page().SealIndex(object);
    UndoRecordWriter w(stream);
    w.Byte(code);
    w.Ref(object);
    if (HasSubIndex(code)) w.I32(subIndex);
    if (seal)
      WriteSealPayload(w, code, subIndex, targets_.Seal(object));
    else
      WriteElementPayload(w, code, subIndex, targets_.Element(object));
    w.Finish();
  } catch (...) {
    // A failed record empties the whole stream, not just its own bytes, before the error goes on
    // to the caller.
    stream.clear();
    throw;
  }
}

// Layout: code byte, 32-bit count, then one reference per entry; for acMoveList every entry after
// the first also has its seal's left and top, and for acGroupList every entry its group id.
void UndoJournal::WriteListRecord(Bytes& stream, AttributeCode code,
                                  std::span<const ObjectRef> objects) {
  try {
    if (objects.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      throw UndoRecordError("list too long for a record");
    UndoRecordWriter w(stream);
    w.Byte(code);
    w.I32(static_cast<std::int32_t>(objects.size()));
    for (std::size_t i = 0; i < objects.size(); ++i) {
      w.Ref(objects[i]);
      if (code == acMoveList && i > 0) {
        const UndoSeal& seal = targets_.Seal(objects[i]);
        w.F64(seal.GetDouble(acSealLeft));
        w.F64(seal.GetDouble(acSealTop));
      } else if (code == acGroupList) {
        w.I32(targets_.Seal(objects[i]).GroupId());
      }
    }
    w.Finish();
    // Deleting seals and undoing a paste hide them, pasting and undoing a deletion show
    // them: one record that toggles serves all four.
    if (code == acVisibleList) {
      // The selection frame stays held while visibility is toggled, and the hold is released even
      // if a toggle throws.
      const SelectionFrameHold hold(targets_.Page());
      for (ObjectRef ref : objects) {
        UndoSeal& seal = targets_.Seal(ref);
        seal.SetVisible(!seal.Visible());
      }
    }
  } catch (...) {
    stream.clear();
    throw;
  }
}

// The picture a record carries: only when its file is gone, since a file that still
// exists is loaded again.
void UndoJournal::WritePictureRule(UndoRecordWriter& w, const std::wstring& file,
                                   const std::optional<Bytes>& picture) {
  w.OptionalPng(targets_.FileExists(file) ? std::nullopt : picture);
}

// Each branch's fields must match, in kind and order, the reads of the same branch in
// RestoreElement, or the record is misread.
void UndoJournal::WriteElementPayload(UndoRecordWriter& w, AttributeCode code, int subIndex,
                                      UndoElement& e) {
  const int kind = e.Kind();
  if (IsGeometryCode(code)) {
    w.F64(e.GetDouble(code));
  } else if (code == acPosition || code == acSize) {
    // Position is acPosX with the next code and size acWidth with the next code, so each pair of
    // codes must stay adjacent.
    const int first = code == acPosition ? acPosX : acWidth;
    w.F64(e.GetDouble(first));
    w.F64(e.GetDouble(first + 1));
  } else if (code == acText || code == acFontName || code == acTexture) {
    std::wstring text = e.GetString(code);
    const bool names_file = code == acTexture || (code == acText && kind == geometry::ekImage);
    // A texture or picture file that no longer exists is journaled as an empty name.
    if (names_file && !targets_.FileExists(text)) text.clear();
    w.String(text);
    if (code == acText && kind == geometry::ekImage) {
      WritePictureRule(w, text, e.PicturePng(acText));
    } else if (code == acText && geometry::IsTextKind(kind)) {
      std::vector<geometry::TPoint> deltas = e.TextDeltas();
      if (AllZero(deltas)) deltas.clear();
      w.I32(static_cast<std::int32_t>(deltas.size()));
      for (geometry::TPoint p : deltas) w.Point(p);
    } else if (code == acTexture) {
      const std::int32_t fingerprint = e.GetInteger(acTexture);
      w.I32(fingerprint);
      if (fingerprint == -1) WritePictureRule(w, text, e.PicturePng(acTexture));
    }
  } else if (code == acPathPoint || code == acDeletePoint) {
    // For a deleted point the record keeps the point at the sub-index, so undoing can insert it
    // again.
    w.Point(e.GetPathPoint(subIndex));
  } else if (code == acCharMove) {
    w.Point(e.GetCharOffset(subIndex));
  } else if (code == acWordList) {
    const std::vector<std::uint32_t> words = e.GetWordList();
    w.I32(static_cast<std::int32_t>(words.size()));
    for (std::uint32_t word : words) w.U32(word);
  } else if (code >= acStyleWord && code <= acTextureScale) {
    w.I32(e.GetInteger(code));
  } else if (IsBooleanCode(code)) {
    w.Byte(e.GetBoolean(code) ? 1 : 0);
    // Switching keep-aspect on an image also records its height, which RestoreElement puts back
    // when it differs.
    if (code == kKeepAspectCode && kind == geometry::ekImage) w.F64(e.GetDouble(acHeight));
  } else if (code >= acStyleField && code <= acStyleFieldLast) {
    w.U32(e.GetDWord(code));
  } else if (code == acChar) {
    // The sub-index of acChar counts from 1: sub-index 1 journals character 0.
    w.U16(static_cast<std::uint16_t>(e.CharAt(subIndex - 1)));
  } else if (code >= acCharOffset && code <= acCharOffsetLast) {
    w.I32(e.GetTextDelta(subIndex, code));
  }
  // 96 and 101 carry their index as the sub-index alone; other codes carry nothing.
}

void UndoJournal::WriteSealPayload(UndoRecordWriter& w, AttributeCode code, int subIndex,
                                   UndoSeal& s) {
  if (code >= acSealLeft && code <= acSealHeight) {
    w.F64(s.GetDouble(code));
  } else if (code == acSealPosition || code == acSealSize) {
    const int first = code == acSealPosition ? acSealLeft : acSealWidth;
    w.F64(s.GetDouble(first));
    w.F64(s.GetDouble(first + 1));
  } else if (code == acSealTexture) {
    std::wstring file = s.TextureFile();
    if (!targets_.FileExists(file)) file.clear();
    w.String(file);
    const std::int32_t fingerprint = s.GetInteger(acSealTexture);
    w.I32(fingerprint);
    if (fingerprint == -1) WritePictureRule(w, file, s.TexturePng());
  } else if (code == acSealTextureScale || code == acSealColor) {
    w.I32(s.GetInteger(code));
  } else if (code == acSealBounds || code == acSealFit) {
    WriteSealBox(w, code, s);
  } else if (code == acSealCharDrag || code == acSealElementDrag || code == acSealTextureColor ||
             code == acSealSharedTexture) {
    w.Byte(s.GetBoolean(code) ? 1 : 0);
  } else if (code == acSealVisible) {
    // A seal reports its visibility after the change, with a non-zero sub-index.
    const bool before = subIndex != 0 ? !s.Visible() : s.Visible();
    w.Byte(before ? 1 : 0);
  }
}

// 45 and 99: the four seal values and, for each active element, its offset, or for a
// lone picture resized with its seal (45) its size.
void UndoJournal::WriteSealBox(UndoRecordWriter& w, AttributeCode code, UndoSeal& s) {
  for (int index = acSealLeft; index <= acSealHeight; ++index) w.F64(s.GetDouble(index));
  const std::vector<ObjectRef> elements = s.ActiveElements();
  w.I32(static_cast<std::int32_t>(elements.size()));
  for (ObjectRef ref : elements) {
    const UndoElement& e = targets_.Element(ref);
    // Whether an entry holds a size or an offset is not stored; RestoreSealBox works it out again
    // from the entry count and the element's kind.
    const bool size = code == acSealBounds && elements.size() == 1 && e.Kind() == geometry::ekImage;
    const int first = size ? acWidth : acPosX;
    w.Ref(ref);
    w.F64(e.GetDouble(first));
    w.F64(e.GetDouble(first + 1));
  }
}

// ---- applying ----

void UndoJournal::Restore(const UndoRecordHead& head, UndoRecordReader& r, Bytes& other) {
  // List codes are restored whole here, since their reverse records come from the list they read.
  switch (head.code) {
    case acVisibleList: {
      // The header's sub-index is the entry count; writing the same list to the other stream
      // toggles every seal back and also forms its reverse.
      const std::vector<ObjectRef> seals = ReadListRefs(r, static_cast<std::size_t>(head.subIndex), 0);
      WriteListRecord(other, acVisibleList, seals);
      return;
    }
    case acMoveList:
      RestoreMoveList(r, static_cast<std::size_t>(head.subIndex), other);
      return;
    case acGroupList:
      RestoreGroupList(r, static_cast<std::size_t>(head.subIndex), other);
      return;
    default:
      break;
  }
  if (IsSealRecordCode(head.code))
    RestoreSeal(head, r);
  else
    RestoreElement(head, r, other);
}

// Reads the payload in the order WriteElementPayload wrote it, branch for branch.
void UndoJournal::RestoreElement(const UndoRecordHead& head, UndoRecordReader& r, Bytes& other) {
  const AttributeCode code = head.code;
  const int sub = head.subIndex;
  UndoElement& e = targets_.Element(head.object);
  const int kind = e.Kind();
  if (IsGeometryCode(code)) {
    e.SetDouble(code, r.F64());
  } else if (code == acPosition || code == acSize) {
    const double a = r.F64();
    const double b = r.F64();
    code == acPosition ? e.SetPosition(a, b) : e.SetSize(a, b);
  } else if (code == acText || code == acFontName || code == acTexture) {
    const std::wstring text = r.String();
    e.SetString(code, text);
    if (code == acText && kind == geometry::ekImage) {
      const std::optional<Bytes> picture = r.OptionalPng();
      // A record without a picture, for a file that still exists, sets only the name.
      if (picture || !targets_.FileExists(text)) e.SetPicturePng(acText, picture);
    } else if (code == acText && geometry::IsTextKind(kind)) {
      const std::size_t count = r.Count(8);
      std::vector<geometry::TPoint> deltas(count);
      for (geometry::TPoint& p : deltas) p = r.Point();
      // An empty list, written for all-zero deltas, keeps the element's present deltas.
      if (count > 0) e.SetTextDeltas(deltas);
    } else if (code == acTexture) {
      const std::int32_t fingerprint = r.I32();
      e.SetInteger(acTexture, fingerprint);
      if (fingerprint == -1) {
        const std::optional<Bytes> texture = r.OptionalPng();
        if (texture || !targets_.FileExists(text)) e.SetPicturePng(acTexture, texture);
      }
    }
  } else if (code == acPathPoint) {
    e.SetPathPoint(sub, r.Point());
  } else if (code == acDeletePoint) {
    e.InsertPathPoint(sub, r.Point());
    // Undoing a deletion reinserts the point and journals an insertion at the same index as its
    // reverse.
    WriteObjectRecord(other, acInsertPoint, sub, head.object);
  } else if (code == acInsertPoint) {
    // The reverse record is written first because it reads the point that DeletePathPoint then
    // removes.
    WriteObjectRecord(other, acDeletePoint, sub, head.object);
    e.DeletePathPoint(sub);
  } else if (code == acCharMove) {
    e.SetCharOffset(sub, r.Point());
  } else if (code == acWordList) {
    std::vector<std::uint32_t> words(r.Count(4));
    for (std::uint32_t& word : words) word = r.U32();
    e.SetWordList(words);
  } else if (code >= acStyleWord && code <= acTextureScale) {
    e.SetInteger(code, r.I32());
  } else if (IsBooleanCode(code)) {
    e.SetBoolean(code, r.Byte() != 0);
    if (code == kKeepAspectCode && kind == geometry::ekImage) {
      const double height = r.F64();
      // Heights are compared at 1/1000 mm: 12.3456 and 12.3459 both round to 12346 and count as
      // equal, so nothing is rebuilt.
      if (DiffersAtMicrons(height, e.GetDouble(acHeight))) {
        e.StoreGeometry(acHeight, height);
        e.DropScaledPicture();
        e.MarkForRebuild();
        e.RefreshGrips();
      }
    }
  } else if (code >= acStyleField && code <= acStyleFieldLast) {
    e.SetDWord(code, r.U32());
  } else if (code == acChar) {
    e.PutChar(sub - 1, static_cast<wchar_t>(r.U16()));
  } else if (code >= acCharOffset && code <= acCharOffsetLast) {
    e.SetTextDelta(sub, code, r.I32());
  } else if (code == acElementOrder) {
    e.MoveInSeal(sub);
  }
}

void UndoJournal::RestoreSeal(const UndoRecordHead& head, UndoRecordReader& r) {
  const AttributeCode code = head.code;
  UndoSeal& s = targets_.Seal(head.object);
  if (code >= acSealLeft && code <= acSealHeight) {
    s.SetDouble(code, r.F64());
  } else if (code == acSealPosition || code == acSealSize) {
    const double a = r.F64();
    const double b = r.F64();
    code == acSealPosition ? s.SetPosition(a, b) : s.SetSize(a, b);
  } else if (code == acSealTexture) {
    const std::wstring file = r.String();
    const std::int32_t fingerprint = r.I32();
    s.SetTextureFile(file);
    s.SetInteger(acSealTexture, fingerprint);
    if (fingerprint == -1) {
      const std::optional<Bytes> texture = r.OptionalPng();
      // The texture is set only on a seal whose shared-texture flag is on, and then only if the
      // record has a picture or the file is gone.
      if (s.GetBoolean(acSealSharedTexture) && (texture || !targets_.FileExists(file)))
        s.SetTexturePng(texture);
    }
  } else if (code == acSealTextureScale || code == acSealColor) {
    s.SetInteger(code, r.I32());
  } else if (code == acSealBounds || code == acSealFit) {
    RestoreSealBox(head, r);
  } else if (code == acSealCharDrag || code == acSealElementDrag || code == acSealTextureColor ||
             code == acSealSharedTexture) {
    s.SetBoolean(code, r.Byte() != 0);
  } else if (code == acSealVisible) {
    s.SetVisible(r.Byte() != 0);
  } else if (code == acSealOrder) {
    targets_.Page().MoveSealTo(head.object, head.subIndex);
  }
}

void UndoJournal::RestoreSealBox(const UndoRecordHead& head, UndoRecordReader& r) {
  UndoSeal& s = targets_.Seal(head.object);
  double box[4];
  // All fields are read before the seal or any element is changed, so a read that fails leaves
  // them as they were.
  for (double& value : box) value = r.F64();
  const std::size_t count = r.Count(kRefBytes + 16);
  struct Entry {
    ObjectRef ref;
    double a, b;
  };
  std::vector<Entry> entries(count);
  for (Entry& entry : entries) {
    entry.ref = r.Ref();
    entry.a = r.F64();
    entry.b = r.F64();
  }
  s.StoreBounds(box[0], box[1], box[2], box[3]);
  for (const Entry& entry : entries) {
    UndoElement& e = targets_.Element(entry.ref);
    // The same rule as WriteSealBox: a lone image in a bounds record gets its width and height,
    // every other entry its offset.
    const bool size =
        head.code == acSealBounds && count == 1 && e.Kind() == geometry::ekImage;
    const int first = size ? acWidth : acPosX;
    e.StoreGeometry(first, entry.a);
    e.StoreGeometry(first + 1, entry.b);
    if (size) e.DropScaledPicture();
    e.StoreGeometry(acContainerWidth, box[2]);
    e.StoreGeometry(acContainerHeight, box[3]);
    e.MarkForRebuild();
  }
  // A bounds record relays the seal out within the selection; a fit record relays it out,
  // refreshes its grips and forgets its fit box.
  if (head.code == acSealBounds) {
    s.RelayoutInSelection(true);
  } else {
    s.Relayout();
    s.RefreshGrips();
    s.ForgetFitBox();
  }
}

std::vector<ObjectRef> UndoJournal::ReadListRefs(UndoRecordReader& r, std::size_t count,
                                                 std::size_t bytesAfterEach) {
  // The check runs before any reference is read: count entries of a reference plus bytesAfterEach
  // bytes must fit.
  if (!r.Holds(count, kRefBytes + bytesAfterEach)) throw UndoRecordError("list beyond its record");
  std::vector<ObjectRef> refs(count);
  for (ObjectRef& ref : refs) ref = r.Ref();
  return refs;
}

void UndoJournal::RestoreMoveList(UndoRecordReader& r, std::size_t count, Bytes& other) {
  // The first entry is the page and has no coordinates: a count of 3 means the page's reference
  // and then two seals, each a reference and two doubles.
  if (count == 0 || !r.Holds(count - 1, kRefBytes + 16) || !r.Holds(1, kRefBytes))
    throw UndoRecordError("move list beyond its record");
  struct Entry {
    ObjectRef seal;
    double left, top;
  };
  std::vector<ObjectRef> refs{r.Ref()};  // the page
  std::vector<Entry> entries;
  while (refs.size() < count) {
    Entry entry;
    entry.seal = r.Ref();
    entry.left = r.F64();
    entry.top = r.F64();
    entries.push_back(entry);
    refs.push_back(entry.seal);
  }
  // The reverse record is written before moving, so it holds each seal's present left and top.
  WriteListRecord(other, acMoveList, refs);

  UndoPage& page = targets_.Page();
  PixelRect area;
  {
    // Redrawing is off while seals move and the selection frame is fitted; it comes back on at the
    // end of this block, before the one repaint.
    RedrawOff redraw(page);
    for (const Entry& entry : entries) {
      UndoSeal& seal = targets_.Seal(entry.seal);
      // Both the old and the new bounds join the repaint area, so the place a seal left is redrawn
      // too.
      area = Union(area, seal.Bounds());
      seal.StoreBounds(entry.left, entry.top, seal.GetDouble(acSealWidth),
                       seal.GetDouble(acSealHeight));
      seal.RelayoutMoved();
      area = Union(area, seal.Bounds());
    }
    page.FitSelectionFrame();
  }
  page.Repaint(area);
}

void UndoJournal::RestoreGroupList(UndoRecordReader& r, std::size_t count, Bytes& other) {
  if (!r.Holds(count, kRefBytes + 4)) throw UndoRecordError("group list beyond its record");
  std::vector<ObjectRef> refs(count);
  std::vector<std::int32_t> ids(count);
  for (std::size_t i = 0; i < count; ++i) {
    refs[i] = r.Ref();
    ids[i] = r.I32();
  }
  // The reverse record captures the present group ids before they are overwritten.
  WriteListRecord(other, acGroupList, refs);
  for (std::size_t i = 0; i < count; ++i) {
    UndoSeal& seal = targets_.Seal(refs[i]);
    // A selected seal given an id above 0 is deselected before the id is set.
    if (seal.Selected() && ids[i] > 0) seal.Deselect();
    seal.SetGroupId(ids[i]);
  }
  targets_.Page().UpdateGroupingFlags();
}

}  // namespace tessaroxa::sealmodel
