// Opening and saving a large page inside a long step: the status bar's progress runs
// from a start through one step per seal to its end, and what is posted to the program
// meanwhile is handled before the work ends; outside a long step it waits, as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "framework/application_win.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/tests/page_fixture_win.h"

namespace tessaroxa::sealmodel {
namespace {

using test_support::PageFixture;

constexpr UINT kProbe = WM_APP + 77;
constexpr int kSeals = 48;

// Stands in for the status bar: records the progress messages and when a posted probe
// was handled, counted in progress messages received before it.
class ProgressRecorder : public framework::TWinControl {
 public:
  explicit ProgressRecorder(framework::TWinControl* parent) : TWinControl(parent) {
    SetParent(parent);
    SetBounds(0, 0, 200, 20);
  }
  struct Message {
    std::intptr_t wParam, lParam;
  };
  std::vector<Message> progress;
  int probeAfter = -1;  // progress messages seen when the probe was handled; -1: not yet
  bool probeDuringStep = false;

 protected:
  void WndProc(framework::TMessage& message) override {
    if (message.msg == WM_STATUS_PROGRESS) {
      progress.push_back(
          {static_cast<std::intptr_t>(message.wParam), static_cast<std::intptr_t>(message.lParam)});
      message.result = 0;
      return;
    }
    if (message.msg == kProbe) {
      probeAfter = static_cast<int>(progress.size());
      probeDuringStep = framework::Application().AnsweringDuringLongStep();
      message.result = 0;
      return;
    }
    TWinControl::WndProc(message);
  }
};

// What the recorded messages say, read as the status bar reads them: a start (WParam 0,
// or below -1 already advanced), steps (WParam above 0, by LParam) and an end (-1).
struct ProgressRuns {
  int runs = 0;
  int steps = 0;
  bool endedEveryRun = true;
  bool withinMax = true;
  bool stepOutsideARun = false;
};

ProgressRuns ReadRuns(const std::vector<ProgressRecorder::Message>& messages) {
  ProgressRuns read;
  bool running = false;
  std::intptr_t position = 0, max = 0;
  for (const auto& m : messages) {
    if (m.wParam == 0 || m.wParam < -1) {
      if (running) read.endedEveryRun = false;
      running = true;
      ++read.runs;
      max = m.lParam;
      position = m.wParam == 0 ? 0 : -m.wParam;
    } else if (m.wParam > 0) {
      if (!running) read.stepOutsideARun = true;
      ++read.steps;
      position += m.lParam;
    } else {
      running = false;
    }
    if (position > max) read.withinMax = false;
  }
  if (running) read.endedEveryRun = false;
  return read;
}

using test_support::TempPath;

class LongStepTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    bar = new ProgressRecorder(form);
    page->SetStatusBar(bar);
    for (int i = 0; i < kSeals; ++i) Seal(5 + (i % 8) * 24, 5 + (i / 8) * 24, 20, 20);
    GSaveWithThumbnail = true;
  }
  void TearDown() override {
    GSaveWithThumbnail = false;
    page->SetStatusBar(nullptr);
    DeleteFileW(file.c_str());
    PageFixture::TearDown();
  }

  // Posts the probe, then runs `work` inside a long step or not.
  template <typename Work>
  void RunWithProbe(bool inLongStep, Work work) {
    bar->progress.clear();
    bar->probeAfter = -1;
    ASSERT_NE(PostMessageW(bar->Handle(), kProbe, 0, 0), 0);
    if (inLongStep) {
      framework::TLongStep step;
      work();
    } else {
      work();
    }
  }

  // Handles what the work left waiting, the probe among them (a bounded wait: the probe
  // was posted before, so it is in the queue already).
  void HandleTheRest() { framework::Application().ProcessMessages(); }

  ProgressRecorder* bar = nullptr;
  const std::wstring file = TempPath(L"tessaroxa_long_step.dyz");
};

TEST_F(LongStepTest, ASaveWithItsThumbnailReportsEverySealAndAnswersMeanwhile) {
  for (const bool inLongStep : {true, false}) {
    SCOPED_TRACE(inLongStep ? "in a long step" : "outside one");
    RunWithProbe(inLongStep, [&] { ASSERT_TRUE(page->SaveToFile(file)); });
    const int sent = static_cast<int>(bar->progress.size());
    HandleTheRest();
    const ProgressRuns runs = ReadRuns(bar->progress);
    // The records written, then the thumbnail drawn seal by seal.
    EXPECT_EQ(runs.runs, 2);
    EXPECT_GE(runs.steps, 2 * kSeals);
    EXPECT_TRUE(runs.endedEveryRun);
    EXPECT_TRUE(runs.withinMax);
    EXPECT_FALSE(runs.stepOutsideARun);
    ASSERT_FALSE(bar->progress.empty());
    EXPECT_EQ(bar->progress.back().wParam, -1);
    if (inLongStep) {
      // Handled between two steps of the save, before its last.
      EXPECT_GT(bar->probeAfter, 0);
      EXPECT_LT(bar->probeAfter, sent);
      EXPECT_TRUE(bar->probeDuringStep);
    } else {
      EXPECT_EQ(bar->probeAfter, sent);
      EXPECT_FALSE(bar->probeDuringStep);
    }
  }
  EXPECT_FALSE(framework::Application().AnsweringDuringLongStep());
}

TEST_F(LongStepTest, AnOpenReportsEverySealReadAndTakenAndAnswersMeanwhile) {
  GSaveWithThumbnail = false;
  ASSERT_TRUE(page->SaveToFile(file));
  for (const bool inLongStep : {true, false}) {
    SCOPED_TRACE(inLongStep ? "in a long step" : "outside one");
    auto* other = new TQelDrawPanel(form);
    other->SetParent(form);
    other->SetStatusBar(bar);
    SealFileHeader header;
    auto stream = OpenDocumentStream(file, header);
    ASSERT_NE(stream, nullptr);
    RunWithProbe(inLongStep, [&] { ASSERT_TRUE(other->LoadFromStream(*stream)); });
    const int sent = static_cast<int>(bar->progress.size());
    HandleTheRest();
    EXPECT_EQ(other->SealCount(), kSeals);
    const ProgressRuns runs = ReadRuns(bar->progress);
    EXPECT_EQ(runs.runs, 1);
    EXPECT_EQ(runs.steps, 2 * kSeals);
    EXPECT_TRUE(runs.endedEveryRun);
    EXPECT_TRUE(runs.withinMax);
    if (inLongStep) {
      EXPECT_GT(bar->probeAfter, 0);
      EXPECT_LT(bar->probeAfter, sent);
    } else {
      EXPECT_EQ(bar->probeAfter, sent);
    }
    other->SetStatusBar(nullptr);
    delete other;
  }
}

// A step inside a step belongs to it: its first progress answers at once, and once the
// outer step is over nothing is answered from a progress step any more.
TEST_F(LongStepTest, NestedStepsAnswerOnlyInside) {
  {
    framework::TLongStep outer;
    framework::TLongStep inner;
    ASSERT_NE(PostMessageW(bar->Handle(), kProbe, 0, 0), 0);
    framework::Application().KeepResponsive();
    EXPECT_EQ(bar->probeAfter, 0);
    EXPECT_TRUE(bar->probeDuringStep);
  }
  bar->probeAfter = -1;
  ASSERT_NE(PostMessageW(bar->Handle(), kProbe, 0, 0), 0);
  framework::Application().KeepResponsive();
  EXPECT_EQ(bar->probeAfter, -1);
  HandleTheRest();
  EXPECT_EQ(bar->probeAfter, 0);
  EXPECT_FALSE(bar->probeDuringStep);
}

}  // namespace
}  // namespace tessaroxa::sealmodel
