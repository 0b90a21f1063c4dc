#include <gtest/gtest.h>

#include <set>

#include "designer/startup_steps.h"

namespace tessaroxa::designer {
namespace {

class RecordingHost : public StartupHost {
 public:
  std::set<std::wstring> files;
  std::vector<std::wstring> calls;
  std::wstring caption = kApplicationTitle;

  bool FileExists(const std::wstring& path) const override { return files.count(path) > 0; }
  void CloseSplash() override { calls.push_back(L"splash"); }
  void OpenListedDocument(const std::wstring& path) override { calls.push_back(L"open " + path); }
  void NewDocument() override { calls.push_back(L"new"); }
  void ShowDrawTools() override { calls.push_back(L"tools"); }
  void SetCaption(const std::wstring& text) override { caption = text; }
  void BringForward() override { calls.push_back(L"forward"); }
};

using Calls = std::vector<std::wstring>;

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

TEST(StartupStepsTest, HandOverWhileRunningOpensAtTheNextIdle) {
  RecordingHost host;
  host.files = {L"C:\\b.dyz"};
  StartupSteps steps(host);
  steps.FormCreated();
  steps.FormShown();
  steps.Idle();
  host.calls.clear();
  host.caption = L"C:\\b.dyz";  // the second instance's doing
  steps.TakeHandedDocument(L"C:\\b.dyz");
  EXPECT_EQ(host.caption, kApplicationTitle);
  EXPECT_EQ(host.calls, (Calls{L"forward"}));
  steps.Idle();
  EXPECT_EQ(host.calls, (Calls{L"forward", L"open C:\\b.dyz"}));
  // Without a document the window only comes forward.
  host.calls.clear();
  steps.TakeHandedDocument(L"");
  steps.Idle();
  EXPECT_EQ(host.calls, (Calls{L"forward"}));
}

TEST(StartupStepsTest, HandOverWhileStartingRestoresTheCaptionAndOpensAfterTheSteps) {
  RecordingHost host;
  host.files = {L"C:\\b.dyz"};
  StartupSteps steps(host);
  steps.FormCreated();
  host.caption = L"C:\\b.dyz";
  steps.TakeHandedDocument(L"C:\\b.dyz");
  EXPECT_EQ(host.caption, kApplicationTitle);
  EXPECT_TRUE(host.calls.empty());
  steps.FormShown();
  steps.Idle();
  EXPECT_EQ(host.calls, (Calls{L"splash", L"new", L"tools", L"open C:\\b.dyz", L"forward"}));
  host.calls.clear();
  steps.Idle();
  EXPECT_TRUE(host.calls.empty());
}

TEST(StartupStepsTest, AHandedPathIsCutTo260Characters) {
  RecordingHost host;
  StartupSteps steps(host);
  steps.TakeHandedDocument(std::wstring(300, L'x'));
  EXPECT_EQ(steps.PendingDocument().size(), kMaxHandedPath);
}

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
