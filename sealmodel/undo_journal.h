// The page's undo journal. Every setter of an element or seal hands the journal its code,
// a sub-index and itself before it stores a new value; the journal writes the value as
// it still stands into a record of the undo stream. Undoing a record first writes the
// then current value into the redo stream and then puts the recorded value back through
// the same setters, so undo and redo are one operation on two streams.
#pragma once

#include <functional>
#include <span>

#include "common/byte_append.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/undo_record.h"
#include "sealmodel/undo_targets.h"

namespace tessaroxa::sealmodel {

class UndoJournal {
 public:
  explicit UndoJournal(UndoTargets& targets) : targets_(targets) {}
  UndoJournal(const UndoJournal&) = delete;
  UndoJournal& operator=(const UndoJournal&) = delete;

  // Fired after every change of either stream.
  std::function<void()> OnChange;

  // Records are accepted, and undo and redo run, only while recording.
  bool Recording() const { return recording_; }
  void SetRecording(bool on) { recording_ = on; }
  // Set while a record is written or applied: the setters it calls are not journaled.
  bool Applying() const { return applying_; }

  // An element or seal is about to change under `code`. Empties the redo stream.
  void RecordChange(AttributeCode code, int subIndex, ObjectRef object);
  // The page's list records: 44 (seals whose visibility the record toggles), 46 (the
  // page, then the seals being moved) and 47 (seals whose group ids change).
  void RecordList(AttributeCode code, std::span<const ObjectRef> objects);

  // Apply the last record; true when the stream it came from still holds one.
  bool Undo() { return Apply(undo_, redo_); }
  bool Redo() { return Apply(redo_, undo_); }
  bool CanUndoRedo(bool redo) const { return recording_ && !(redo ? redo_ : undo_).empty(); }
  void Clear();

  std::size_t UndoBytes() const { return undo_.size(); }
  std::size_t RedoBytes() const { return redo_.size(); }

 private:
  bool Apply(Bytes& source, Bytes& other);
  void Changed();

  // Appends a record holding the current value; on a failure the stream is emptied and
  // the failure passed on.
  void WriteObjectRecord(Bytes& stream, AttributeCode code, int subIndex, ObjectRef object);
  void WriteListRecord(Bytes& stream, AttributeCode code, std::span<const ObjectRef> objects);
  void WriteElementPayload(UndoRecordWriter& w, AttributeCode code, int subIndex, UndoElement& e);
  void WriteSealPayload(UndoRecordWriter& w, AttributeCode code, int subIndex, UndoSeal& s);
  void WriteSealBox(UndoRecordWriter& w, AttributeCode code, UndoSeal& s);
  void WritePictureRule(UndoRecordWriter& w, const std::wstring& file,
                        const std::optional<Bytes>& picture);

  void Restore(const UndoRecordHead& head, UndoRecordReader& r, Bytes& other);
  void RestoreElement(const UndoRecordHead& head, UndoRecordReader& r, Bytes& other);
  void RestoreSeal(const UndoRecordHead& head, UndoRecordReader& r);
  void RestoreSealBox(const UndoRecordHead& head, UndoRecordReader& r);
  void RestoreMoveList(UndoRecordReader& r, std::size_t count, Bytes& other);
  void RestoreGroupList(UndoRecordReader& r, std::size_t count, Bytes& other);
  std::vector<ObjectRef> ReadListRefs(UndoRecordReader& r, std::size_t count,
                                      std::size_t bytesAfterEach);

  UndoTargets& targets_;
  Bytes redo_;
  Bytes undo_;
  bool applying_ = false;
  bool recording_ = false;
};

}  // namespace tessaroxa::sealmodel
