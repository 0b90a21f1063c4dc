/*
 * Tests component ownership and notifications: freeing order, leaving an owner, free notifications
 * in both directions, nested loading, and moving a component to another owner. Each Probe writes
 * its own freeing and every Remove notice it receives into one shared log, and the tests then
 * check that log's order.
 */
#include "framework/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaroxa::framework {
namespace {

// Records what it is told and when it is freed.
class Probe : public TComponent {
 public:
  Probe(TComponent* owner, std::vector<std::wstring>* log, std::wstring name)
      : TComponent(owner), log_(log) {
    SetName(std::move(name));
  }
  // Logged in the derived destructor body, so this entry comes before anything the base destructor
  // sets off.
  ~Probe() override { log_->push_back(L"free " + Name()); }

  TComponent* watched = nullptr;
  int loadedCalls = 0;

 protected:
  // The base handler runs first. Dropping `watched` is how the tests show that a freed component's
  // pointer was cleared.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == TOperation::Remove) {
      log_->push_back(Name() + L" told " + component->Name() + L" goes");
      if (component == watched) watched = nullptr;
    }
  }
  void Loaded() override {
    TComponent::Loaded();
    ++loadedCalls;
  }

 private:
  std::vector<std::wstring>* log_;
};

TEST(ComponentTest, OwnerFreesOwnedComponentsNewestFirst) {
  std::vector<std::wstring> log;
  auto* form = new Probe(nullptr, &log, L"form");
  new Probe(form, &log, L"a");
  auto* b = new Probe(form, &log, L"b");
  new Probe(b, &log, L"b1");
  EXPECT_EQ(form->ComponentCount(), 2);
  // The lowercase name is found through "B", so the lookup ignores case.
  EXPECT_EQ(form->FindComponent(L"B"), b);
  EXPECT_EQ(form->FindComponent(L"b1"), nullptr);  // only directly owned ones

  delete form;
  std::vector<std::wstring> frees;
  for (const auto& line : log) {
    if (line.rfind(L"free ", 0) == 0) frees.push_back(line);
  }
  // The owner's own entry comes first. Owned components follow newest first, and b1 comes right
  // after b because b frees it.
  EXPECT_EQ(frees, (std::vector<std::wstring>{L"free form", L"free b", L"free b1", L"free a"}));
}

TEST(ComponentTest, DeletingAnOwnedComponentRemovesItFromItsOwner) {
  std::vector<std::wstring> log;
  Probe form(nullptr, &log, L"form");
  auto* a = new Probe(&form, &log, L"a");
  delete a;
  EXPECT_EQ(form.ComponentCount(), 0);
  // The freed component's own entry comes first, and the owner's Remove notice comes last.
  EXPECT_EQ(log.front(), L"free a");
  EXPECT_EQ(log.back(), L"form told a goes");
}

TEST(ComponentTest, FreeNotificationWorksBothWays) {
  std::vector<std::wstring> log;
  auto* label = new Probe(nullptr, &log, L"label");
  auto* edit = new Probe(nullptr, &log, L"edit");
  edit->watched = label;
  label->watched = edit;
  // Only one direction is registered, yet deleting the label still tells the edit, as the test
  // expects.
  edit->FreeNotification(label);

  delete label;
  EXPECT_EQ(edit->watched, nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(), L"edit told label goes"), log.end());
  log.clear();
  // Only "free edit" may appear, so the label has already left the edit's notification list.
  delete edit;  // the freed label must not be told anything
  EXPECT_EQ(log, std::vector<std::wstring>{L"free edit"});
}

TEST(ComponentTest, RemovedFreeNotificationIsNotTold) {
  std::vector<std::wstring> log;
  Probe a(nullptr, &log, L"a");
  auto* b = new Probe(nullptr, &log, L"b");
  a.FreeNotification(b);
  // After removal, deleting b must log nothing except its own freeing.
  a.RemoveFreeNotification(b);
  delete b;
  EXPECT_EQ(log, std::vector<std::wstring>{L"free b"});
}

TEST(ComponentTest, EndLoadingCallsLoadedOnOwnerAndOwnedOnce) {
  std::vector<std::wstring> log;
  Probe form(nullptr, &log, L"form");
  auto* a = new Probe(&form, &log, L"a");
  form.BeginLoading();
  EXPECT_TRUE(a->IsLoading());
  form.EndLoading();
  // A second EndLoading must not run Loaded again; each count stays at 1.
  form.EndLoading();
  EXPECT_FALSE(a->IsLoading());
  EXPECT_EQ(form.loadedCalls, 1);
  EXPECT_EQ(a->loadedCalls, 1);
  EXPECT_TRUE(a->ComponentState() & csLoaded);
}

TEST(ComponentTest, InsertingIntoAnotherOwnerMovesTheComponent) {
  std::vector<std::wstring> log;
  Probe first(nullptr, &log, L"first");
  Probe second(nullptr, &log, L"second");
  auto* a = new Probe(&first, &log, L"a");
  // Inserting into a second owner removes the component from the first one.
  second.InsertComponent(a);
  EXPECT_EQ(first.ComponentCount(), 0);
  EXPECT_EQ(second.ComponentCount(), 1);
  EXPECT_EQ(a->Owner(), &second);
}

}  // namespace
}  // namespace tessaroxa::framework
