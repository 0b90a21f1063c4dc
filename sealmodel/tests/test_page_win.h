// A small page for the seal tests: a window that records the seal model's messages, owns
// the journal, keeps its seals in order and does the page's side of the list records.
#pragma once

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "framework/controls_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/seal_page_win.h"
#include "sealmodel/undo_manager_win.h"

namespace tessaroxa::sealmodel::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

// One user message the page window received, as WndProc copies it, so tests can count or inspect
// what the seal model posted or sent to its page.
struct PageMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Grips handed out by CreateGrips; Relayout only adds one to the page's gripRelayouts counter, so
// a test can see how often a seal laid out its grips.
class CountingGrips final : public ISealGrips {
 public:
  explicit CountingGrips(int& relayouts) : relayouts_(relayouts) {}
  void Relayout() override { ++relayouts_; }

 private:
  // Refers to a counter owned by the TestPage, so these grips must not outlive the page that made
  // them.
  int& relayouts_;
};

class TestPage final : public framework::TCustomForm, public ISealPage, public UndoPage {
 public:
  // The journal is built with this page as its UndoPage. Handle() forces the window into
  // existence, so PageWindow returns a live window and messages reach WndProc. Recording is on
  // from the start.
  TestPage() : TCustomForm(nullptr), journal(*this) {
    SetBounds(0, 0, 400, 300);
    Handle();
    journal.SetRecording(true);
  }
  ~TestPage() override {
    // Recording is switched off before BeginDestruction, so nothing done while the page is torn
    // down is journaled.
    journal.SetRecording(false);
    BeginDestruction();
  }

  TUndoRedoManager journal;
  // Page order of the seals, used by SealIndex and MoveSealTo. Each seal is created with the page
  // as its owner, so this vector only lists them.
  std::vector<TQelSealObj*> seals;
  std::vector<PageMessage> messages;
  std::vector<PixelRect> repainted;
  // Reported by PageSealResolution; tests may change it before seals lay out.
  double resolution = 96;
  int gripRelayouts = 0;
  int frameFits = 0;
  int groupingUpdates = 0;
  bool redrawing = true;

  // A new seal owned by the page, with `kinds` elements, put on the page.
  TQelSealObj& AddSeal(std::initializer_list<int> kinds = {}) {
    auto* seal = new TQelSealObj(this);
    for (int kind : kinds) seal->NewElement(kind);
    seals.push_back(seal);
    // The seal gets the page's journal before it is put on the page.
    seal->SetUndoManager(&journal);
    seal->PlaceOn(this);
    return *seal;
  }
  void Forget() { messages.clear(); }
  // Counts recorded messages with this id since the last Forget.
  int Count(UINT message) const {
    return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                          [message](const PageMessage& m) { return m.message == message; }));
  }

  // ISealPage.
  framework::TWinControl* PageControl() override { return this; }
  HWND PageWindow() override { return Handle(); }
  double PageSealResolution() const override { return resolution; }
  TUndoRedoManager* PageJournal() override { return &journal; }
  // Every listed seal except `keep` is deselected, including ones already unselected.
  void DeselectOtherSeals(TQelSealObj& keep) override {
    for (TQelSealObj* seal : seals)
      if (seal != &keep) seal->Select(false);
  }
  // Each call returns new grips, and all of them count into the same gripRelayouts.
  std::unique_ptr<ISealGrips> CreateGrips(TQelSealObj&, TQelSeal32Basic*) override {
    return std::make_unique<CountingGrips>(gripRelayouts);
  }
  // Fixed answers: no multi-selection, no shown frame and no drag, so seals never take those paths
  // here.
  bool InMultiSelection(const TQelSealObj&) const override { return false; }
  bool SelectionFrameShown() const override { return false; }
  bool DragInProgress() const override { return false; }
  RECT SelectionFrameRect() const override { return RECT{}; }
  void FitSelectionFrame() override { ++frameFits; }
  void HoldSelectionFrame(bool) override {}
  void LeaveMultiSelection(TQelSealObj&) override {}
  void SetRedrawing(bool on) override { redrawing = on; }
  void BringControlsToFront() override {}

  // UndoPage.
  int SealIndex(ObjectRef ref) const override {
    for (std::size_t i = 0; i < seals.size(); ++i)
      if (seals[i]->Ref() == ref) return static_cast<int>(i);
    return -1;
  }
  // An unknown ref or an unchanged index does nothing. Otherwise acSealOrder is journaled before
  // the move. Example: {A,B,C} with MoveSealTo(A,2): from is 0, erasing gives {B,C}, inserting at
  // 2 gives {B,C,A}.
  void MoveSealTo(ObjectRef ref, int index) override {
    const int from = SealIndex(ref);
    if (from < 0 || from == index) return;
    TQelSealObj* seal = seals[static_cast<std::size_t>(from)];
    journal.RecordSealChange(acSealOrder, *seal);
    seals.erase(seals.begin() + from);
    seals.insert(seals.begin() + index, seal);
  }
  void Repaint(const PixelRect& area) override { repainted.push_back(area); }
  void UpdateGroupingFlags() override { ++groupingUpdates; }

 protected:
  void WndProc(framework::TMessage& message) override {
    // Only ids from WM_USER to WM_USER+0xFF are recorded; every message still goes on to the
    // form's own handling.
    if (message.msg >= WM_USER && message.msg < WM_USER + 0x100)
      messages.push_back({message.msg, message.wParam, message.lParam});
    TCustomForm::WndProc(message);
  }
};

}  // namespace tessaroxa::sealmodel::test_support
