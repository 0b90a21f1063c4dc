/*
 * Tests StartupSteps against RecordingHost, a fake host that logs each call it receives as a wide
 * string, in order. Its sets of files and folders stand in for the disk. The tests call
 * FormCreated, then set a pending or command-line document, then FormShown, then Idle. The
 * start-up actions happen on the first Idle, and later Idles repeat none of them. Documents handed
 * over by TakeHandedDocument or TakeHandedWindowText are queued and opened or refused on a later
 * Idle, while the closing flag turns every hand-over away. CommandLineDocument, tested last,
 * rebuilds one path from split parameters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "designer/startup_steps.h"

namespace tessaroxa::designer {
namespace {

// Logs calls in order into calls. The tests compare that log against the exact sequences expected.
class RecordingHost : public StartupHost {
 public:
  std::set<std::wstring> files, folders;
  std::vector<std::wstring> calls;
  std::wstring caption = kApplicationTitle;
  std::function<void(const std::wstring&)> whileOpening;

  bool FileExists(const std::wstring& path) const override { return files.count(path) > 0; }
  // A folder gives kFolder with system error 0, and a path missing from files gives kMissing with
  // error 2. Any other path gives a default DocumentRefusal, which the tests treat as no refusal.
  DocumentRefusal CheckOnDisk(const std::wstring& path) const override {
    if (folders.count(path)) return {PathRefusal::kFolder, 0};
    if (!files.count(path)) return {PathRefusal::kMissing, 2};
    return {};
  }
  void CloseSplash() override { calls.push_back(L"splash"); }
  void OpenListedDocument(const std::wstring& path) override {
    calls.push_back(L"open " + path);
    // Lets a test call back into StartupSteps while a document opens, as a message loop running
    // inside an open's dialog would.
    if (whileOpening) whileOpening(path);
  }
  void SayRefused(const std::wstring& path, const DocumentRefusal& refusal) override {
    // Logs the reason as its integer value, so expected strings read e.g. "refused C:\\gone.dyz 5
    // 2" for a missing file, "4 0" for a folder and "3 0" for a device name.
    calls.push_back(L"refused " + path + L" " + std::to_wstring(static_cast<int>(refusal.reason)) +
                    L" " + std::to_wstring(refusal.systemError));
  }
  void NewDocument() override { calls.push_back(L"new"); }
  void ShowDrawTools() override { calls.push_back(L"tools"); }
  // Stored rather than logged, so tests check the caption directly.
  void SetCaption(const std::wstring& text) override { caption = text; }
  void BringForward() override { calls.push_back(L"forward"); }
  bool ClosingForGood() const override { return closing; }
  bool closing = false;
};

using Calls = std::vector<std::wstring>;

// The second Idle checks that the steps run once only. In the third case the pending file is gone,
// so a new document is made and no refusal is said.
TEST(StartupStepsTest, FirstIdleRunsTheStepsOnceInOrder) {
  const struct {
    const char* name;
    std::wstring pending;
    bool exists;
    Calls calls;
  } cases[] = {
      {"no document", L"", false, {L"splash", L"new", L"tools"}},
      {"existing document", L"C:\\a.dyz", true, {L"splash", L"open C:\\a.dyz", L"tools"}},
      {"document gone before show", L"C:\\a.dyz", false, {L"splash", L"new", L"tools"}},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    if (c.exists) host.files.insert(c.pending);
    StartupSteps steps(host);
    steps.FormCreated();
    steps.SetPendingDocument(c.pending);
    steps.FormShown();
    steps.Idle();
    steps.Idle();
    EXPECT_EQ(host.calls, c.calls) << c.name;
    EXPECT_EQ(steps.Pending(), 0u);
    EXPECT_EQ(steps.PendingDocument(), L"");
  }
}

// A file removed between FormShown and Idle is neither opened nor replaced by a new document; only
// splash and tools run.
TEST(StartupStepsTest, ADocumentDeletedBeforeTheIdleStepIsSkipped) {
  RecordingHost host;
  host.files = {L"C:\\a.dyz"};
  StartupSteps steps(host);
  steps.FormCreated();
  steps.SetPendingDocument(L"C:\\a.dyz");
  steps.FormShown();
  host.files.clear();
  steps.Idle();
  EXPECT_EQ(host.calls, (Calls{L"splash", L"tools"}));
}

// A started window: the start-up steps have run.
class RunningSteps : public testing::Test {
 protected:
  // Starts the window fully, then clears the log so each test sees only what its hand-overs cause.
  void SetUp() override {
    host.files = {L"C:\\a.dyz", L"C:\\b.dyz", L"C:\\c.dyz", L"C:\\d.dyz"};
    host.folders = {L"C:\\Seals"};
    steps.FormCreated();
    steps.FormShown();
    steps.Idle();
    host.calls.clear();
  }
  RecordingHost host;
  // Declared after host, so host is built first and outlives steps' use of it.
  StartupSteps steps{host};
};

// Each hand-over logs "forward" at once, the refused one included. The refused path also stays in
// the queue, and its refusal is said at Idle in arrival order.
TEST_F(RunningSteps, HandOversThatMeetAllOpenInTheOrderTheyArrived) {
  EXPECT_EQ(steps.TakeHandedDocument(L"C:\\b.dyz"), HandOverReply::kTaken);
  EXPECT_EQ(steps.TakeHandedDocument(L"C:\\a.dyz"), HandOverReply::kTaken);
  EXPECT_EQ(steps.TakeHandedDocument(L"C:\\gone.dyz"), HandOverReply::kRefused);
  EXPECT_EQ(steps.TakeHandedDocument(L"C:\\c.dyz"), HandOverReply::kTaken);
  EXPECT_EQ(steps.QueuedDocuments(),
            (Calls{L"C:\\b.dyz", L"C:\\a.dyz", L"C:\\gone.dyz", L"C:\\c.dyz"}));
  steps.Idle();
  EXPECT_EQ(host.calls, (Calls{L"forward", L"forward", L"forward", L"forward", L"open C:\\b.dyz",
                               L"open C:\\a.dyz", L"refused C:\\gone.dyz 5 2", L"open C:\\c.dyz"}));
  EXPECT_TRUE(steps.QueuedDocuments().empty());
  host.calls.clear();
  steps.Idle();
  EXPECT_TRUE(host.calls.empty());
}

// The prefix check with rfind at position 0 compares path and reason but not the system error. The
// log size of 2 (forward and refusal) after two Idles shows each refusal is said once.
TEST_F(RunningSteps, EveryRefusalIsSaidOnceWithItsReason) {
  const struct {
    std::wstring path;
    PathRefusal reason;
  } cases[] = {
      {L"C:\\gone.dyz", PathRefusal::kMissing},
      {L"C:\\Seals", PathRefusal::kFolder},
      {L"C:\\a\"b.dyz", PathRefusal::kBadName},
      {L"C:\\a|b.dyz", PathRefusal::kBadName},
      {L"C:\\a\nb.dyz", PathRefusal::kBadName},
      {L"\\\\.\\NUL", PathRefusal::kDevice},
      {L"C:\\" + std::wstring(2000, L'x') + L".dyz", PathRefusal::kTooLong},
  };
  for (const auto& c : cases) {
    host.calls.clear();
    EXPECT_EQ(steps.TakeHandedDocument(c.path), HandOverReply::kRefused);
    steps.Idle();
    steps.Idle();
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[1].rfind(
                  L"refused " + c.path + L" " + std::to_wstring(static_cast<int>(c.reason)), 0),
              0u)
        << host.calls[1];
  }
}

// The re-entrant Idle inside a.dyz's open does not jump d.dyz ahead of b.dyz: d is forwarded at
// once but opened last.
TEST_F(RunningSteps, AHandOverArrivingWhileADocumentOpensWaitsItsTurn) {
  host.whileOpening = [&](const std::wstring& path) {
    if (path != L"C:\\a.dyz") return;
    // A box of the open serves messages: another hand-over and an idle moment.
    steps.TakeHandedDocument(L"C:\\d.dyz");
    steps.Idle();
  };
  steps.TakeHandedDocument(L"C:\\a.dyz");
  steps.TakeHandedDocument(L"C:\\b.dyz");
  steps.Idle();
  EXPECT_EQ(host.calls, (Calls{L"forward", L"forward", L"open C:\\a.dyz", L"forward",
                               L"open C:\\b.dyz", L"open C:\\d.dyz"}));
}

// Past the close's questions nothing handed over would open: the second start hears
// so and opens the document itself once this instance has ended.
TEST_F(RunningSteps, AClosingWindowTakesNothingAndMovesNothing) {
  // Even the empty path gets kClosing; no forward is logged and the caption is left alone.
  host.closing = true;
  for (const wchar_t* path : {L"C:\\a.dyz", L"C:\\gone.dyz", L""})
    EXPECT_EQ(steps.TakeHandedDocument(path), HandOverReply::kClosing);
  EXPECT_EQ(steps.TakeHandedWindowText(L"C:\\b.dyz"), HandOverReply::kClosing);
  EXPECT_EQ(host.caption, kApplicationTitle);
  steps.Idle();
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(steps.TakeUnopenedDocuments().empty());
}

// Taken, then the close began before the idle moment that would have opened them: they
// go to the next instance rather than open in a window that is going.
TEST_F(RunningSteps, DocumentsTakenJustBeforeTheCloseAreHandedOnUnopened) {
  // The refused gone.dyz is not handed on; only the two taken documents are, in arrival order, and
  // the queue is emptied.
  EXPECT_EQ(steps.TakeHandedDocument(L"C:\\b.dyz"), HandOverReply::kTaken);
  EXPECT_EQ(steps.TakeHandedDocument(L"C:\\gone.dyz"), HandOverReply::kRefused);
  EXPECT_EQ(steps.TakeHandedDocument(L"C:\\a.dyz"), HandOverReply::kTaken);
  host.calls.clear();
  host.closing = true;
  steps.Idle();
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(steps.TakeUnopenedDocuments(), (Calls{L"C:\\b.dyz", L"C:\\a.dyz"}));
  EXPECT_TRUE(steps.QueuedDocuments().empty());
}

TEST_F(RunningSteps, WithoutADocumentTheWindowOnlyComesForward) {
  // An empty path is taken but only brings the window forward; nothing is opened.
  EXPECT_EQ(steps.TakeHandedDocument(L""), HandOverReply::kTaken);
  steps.Idle();
  EXPECT_EQ(host.calls, (Calls{L"forward"}));
}

TEST_F(RunningSteps, TheWindowTextFormRestoresTheCaptionAndRefusesWhatItCannotOpen) {
  // The second instance has put the path in the caption; taking it puts the application title
  // back.
  host.caption = L"C:\\b.dyz";  // the second instance's doing
  EXPECT_EQ(steps.TakeHandedWindowText(L"C:\\b.dyz"), HandOverReply::kTaken);
  EXPECT_EQ(host.caption, kApplicationTitle);
  // A name longer than a path is refused whole, never cut to another file's name.
  const std::wstring longName = L"C:\\b.dyz" + std::wstring(300, L'x');
  EXPECT_EQ(steps.TakeHandedWindowText(longName), HandOverReply::kRefused);
  steps.Idle();
  EXPECT_EQ(host.calls,
            (Calls{L"forward", L"forward", L"open C:\\b.dyz", L"refused " + longName + L" 1 0"}));
}

// Before FormShown a hand-over logs nothing, not even forward, though the caption is restored at
// once. The first Idle runs the usual start-up, then the queue in order, then a single forward.
TEST(StartupStepsTest, HandOversWhileStartingOpenInOrderAfterTheSteps) {
  RecordingHost host;
  host.files = {L"C:\\b.dyz", L"C:\\c.dyz"};
  StartupSteps steps(host);
  steps.FormCreated();
  host.caption = L"C:\\b.dyz";
  EXPECT_EQ(steps.TakeHandedWindowText(L"C:\\b.dyz"), HandOverReply::kTaken);
  EXPECT_EQ(host.caption, kApplicationTitle);
  EXPECT_EQ(steps.TakeHandedDocument(L"C:\\gone.dyz"), HandOverReply::kRefused);
  EXPECT_EQ(steps.TakeHandedDocument(L"C:\\c.dyz"), HandOverReply::kTaken);
  EXPECT_TRUE(host.calls.empty());
  steps.FormShown();
  steps.Idle();
  EXPECT_EQ(host.calls, (Calls{L"splash", L"new", L"tools", L"open C:\\b.dyz",
                               L"refused C:\\gone.dyz 5 2", L"open C:\\c.dyz", L"forward"}));
  host.calls.clear();
  steps.Idle();
  EXPECT_TRUE(host.calls.empty());
}

// A refused command-line document is said once the window has made its usual start.
TEST(StartupStepsTest, ARefusedStartDocumentIsSaidAfterTheUsualStart) {
  const struct {
    const char* name;
    std::wstring commandLine;
    Calls calls;
  } cases[] = {
      {"missing", L"C:\\gone.dyz", {L"splash", L"new", L"tools", L"refused C:\\gone.dyz 5 2"}},
      {"folder", L"C:\\Seals", {L"splash", L"new", L"tools", L"refused C:\\Seals 4 0"}},
      {"device",
       L"C:\\Seals\\nul.dyz",
       {L"splash", L"new", L"tools", L"refused C:\\Seals\\nul.dyz 3 0"}},
      {"valid", L"C:\\a.dyz", {L"splash", L"open C:\\a.dyz", L"tools"}},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    host.files = {L"C:\\a.dyz"};
    host.folders = {L"C:\\Seals"};
    StartupSteps steps(host);
    steps.FormCreated();
    steps.TakeCommandLineDocument(c.commandLine);
    steps.FormShown();
    steps.Idle();
    steps.Idle();
    EXPECT_EQ(host.calls, c.calls) << c.name;
  }
}

// A second parameter is joined with one blank when the first is a path fragment. After a complete
// C:\\a.dyz, the extra parameter is dropped.
TEST(CommandLineDocumentTest, JoinsAPathSplitAtOneBlank) {
  const struct {
    std::vector<std::wstring> parameters;
    const wchar_t* document;
  } cases[] = {
      {{}, L""},
      {{L"C:\\a.dyz"}, L"C:\\a.dyz"},
      {{L"C:\\My", L"Seals.dyz"}, L"C:\\My Seals.dyz"},
      {{L"C:\\a.dyz", L"extra"}, L"C:\\a.dyz"},
      {{L"C:\\dir.v2\\My", L"x.dyz"}, L"C:\\dir.v2\\My x.dyz"},
      {{L"C:\\noext"}, L"C:\\noext"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandLineDocument(c.parameters), c.document);
}

}  // namespace
}  // namespace tessaroxa::designer
