// The page's undo journal over the seal model's own classes: elements hand it their
// changes through IElementJournal, seals and the page through their own calls. The
// records name elements and seals by address; the page's side of the list records
// (seal order, redrawing, the selection frame, grouping flags) goes through UndoPage.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>

#include "sealmodel/element_host_win.h"
#include "sealmodel/undo_journal.h"

namespace tessaroxa::sealmodel {

class TQelSealObj;

class TUndoRedoManager final : public IElementJournal, private UndoTargets {
 public:
  explicit TUndoRedoManager(UndoPage& page);
  ~TUndoRedoManager() override;

  // Fired after every change of either stream.
  std::function<void()> OnChange;

  bool Recording() const override { return journal_.Recording(); }
  void SetRecording(bool on) { journal_.SetRecording(on); }
  bool Applying() const { return journal_.Applying(); }

  void RecordChange(AttributeCode code, int subIndex, TQelSeal32Basic* element) override;
  // A seal's change: every seal code with sub-index 1 (visibility is reported after it
  // changed, which the sub-index tells the journal).
  void RecordSealChange(AttributeCode code, TQelSealObj& seal);
  // The page's list records; `objects` are seals (46: the page first).
  void RecordList(AttributeCode code, std::span<const ObjectRef> objects);

  bool Undo() { return journal_.Undo(); }
  bool Redo() { return journal_.Redo(); }
  bool CanUndoRedo(bool redo) const { return journal_.CanUndoRedo(redo); }
  void Clear() { journal_.Clear(); }

  static ObjectRef RefOf(TQelSeal32Basic* element) { return reinterpret_cast<ObjectRef>(element); }

 private:
  UndoElement& Element(ObjectRef ref) override;
  UndoSeal& Seal(ObjectRef ref) override;
  UndoPage& Page() override { return page_; }
  bool FileExists(const std::wstring& name) const override;

  UndoPage& page_;
  UndoJournal journal_;
  // One access object per element the journal has named; elements live as long as the
  // page, and so does the journal.
  std::map<ObjectRef, std::unique_ptr<UndoElement>> elements_;
};

}  // namespace tessaroxa::sealmodel
