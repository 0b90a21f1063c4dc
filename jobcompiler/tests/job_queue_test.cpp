/*
 * Drives JobQueue over a TLibraryState with a fake link, a scripted prompt and a recording sink.
 * The tests queue compiled job text, join jobs, start repeated runs, move the head to an origin,
 * end jobs and fill command slots. The queue holds the fixture's state and fakes, so each test
 * steers it by setting the fakes' flags or the state's fields and then reads what the link was
 * sent and where the state says the head is.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "jobcompiler/job_queue.h"
#include "jobcompiler/tests/fake_job_link.h"
#include "jobcompiler/tests/fake_link.h"
#include "jobcompiler/tests/recording_sink.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::FakeJobLink;
using test_support::RecordingSink;
using test_support::ScriptedPrompt;

struct JobQueueTest : testing::Test {
  // The fourth text is the one the next-job question shows, as
  // NextJobQuestionIsAskedWithoutTheQueueLock checks.
  JobQueueTest() { state.Texts = {u"Retry", u"No answer ", u"Next", u"Start the next job?"}; }

  // Queues a text compiled with the live settings changed by `job`.
  bool Queue(std::string text, TJobSettings job) {
    // QueueCompiledJob takes its text from state.JobText, so the helper puts it there first;
    // JoinedJobsBecomeOneEntry shows the text is emptied once queued.
    state.JobText = std::move(text);
    return queue.QueueCompiledJob(job);
  }

  TLibraryState state;
  FakeJobLink link;
  ScriptedPrompt prompt;
  RecordingSink sink;
  // Declared last, so the members it is given are constructed before it and destroyed after it.
  JobQueue queue{state, link, prompt, sink};
};

TEST_F(JobQueueTest, EmptyJobTextQueuesNothing) {
  // An empty text is refused, not queued as an empty entry.
  EXPECT_FALSE(Queue("", TJobSettings{}));
  EXPECT_TRUE(queue.Entries().empty());
}

TEST_F(JobQueueTest, JoinedJobsBecomeOneEntry) {
  TJobSettings first;
  first.CompilerMode = true;
  first.StartX = 100, first.StartY = 200;
  first.EndX = 300, first.EndY = 400;
  // The second job starts 300 steps right of and 10 below where the first ends.
  TJobSettings second = first;
  second.StartX = 600, second.StartY = 390;
  second.EndX = 700, second.EndY = 800;
  ASSERT_TRUE(Queue("IV2450321G001RS0BEaDFNSE", first));
  ASSERT_TRUE(Queue("IV2450321G001RS0BEbDFNSE", second));
  const auto entries = queue.Entries();
  ASSERT_EQ(entries.size(), 1u);
  // The first job without "FNSE", "@", the move (300, -10), "NSE", the second without "I".
  EXPECT_EQ(entries[0].text,
            "IV2450321G001RS0BEaD@Rz|tTj"
            "NSE"
            "V2450321G001RS0BEbDFNSE");
  // The joined entry takes its end from the second job.
  EXPECT_EQ(entries[0].job.EndX, 700);
  EXPECT_EQ(entries[0].job.EndY, 800);
  EXPECT_TRUE(state.JobText.empty());
}

TEST_F(JobQueueTest, JobsAreNotJoinedWithoutCompilerModeOrToTheJobBeingSent) {
  TJobSettings job;
  // CompilerMode is off here, so each text stays an entry of its own.
  ASSERT_TRUE(Queue("IV1FNSE", job));
  ASSERT_TRUE(Queue("IV2FNSE", job));
  EXPECT_EQ(queue.Entries().size(), 2u);

  FakeJobLink busy_link;
  busy_link.job_busy = true;
  // A second queue over the same state, but with a link that is sending a job.
  JobQueue one(state, busy_link, prompt, sink);
  job.CompilerMode = true;
  state.JobText = "IV1FNSE";
  one.QueueCompiledJob(job);
  state.JobText = "IV2FNSE";
  one.QueueCompiledJob(job);
  EXPECT_EQ(one.Entries().size(), 2u);  // one entry while a job is being sent
}

TEST_F(JobQueueTest, EngraveCountThreeStartsThreeTimes) {
  TJobSettings job;
  job.EngraveCount = 3;
  job.StartX = 10;
  ASSERT_TRUE(Queue("IV1FNSE", job));
  // EngraveCount 3 gives three starts of the same entry; after the third the entry is dropped and
  // a fourth start fails.
  const std::int32_t remaining[] = {2, 1, 0};
  for (std::int32_t expected : remaining) {
    ASSERT_TRUE(queue.StartNextJob());
    EXPECT_EQ(queue.RemainingRuns(), expected);
  }
  EXPECT_FALSE(queue.StartNextJob());
  ASSERT_EQ(link.started.size(), 3u);
  // The start move from the target (0, 0) to the entry's start goes after the "I".
  EXPECT_EQ(link.started[0], "IRjNV1FNSE");
  EXPECT_TRUE(queue.Entries().empty());
}

TEST_F(JobQueueTest, StartNeedsAnEngraverAndAnIdleSender) {
  ASSERT_TRUE(Queue("IV1FNSE", TJobSettings{}));
  // A closed link and a busy job sender each refuse the start and leave the entry queued.
  link.open = false;
  EXPECT_FALSE(queue.StartNextJob());
  link.open = true;
  link.job_busy = true;
  EXPECT_FALSE(queue.StartNextJob());
  EXPECT_TRUE(link.started.empty());
  EXPECT_EQ(queue.Entries().size(), 1u);
}

TEST_F(JobQueueTest, SendAfterCompileStartsAtOnce) {
  TJobSettings job;
  job.SendAfterCompile = true;
  ASSERT_TRUE(Queue("IV1FNSE", job));
  // The start is already at the (0, 0) target, so the text goes out as queued.
  EXPECT_EQ(link.started, std::vector<std::string>{"IV1FNSE"});
}

TEST_F(JobQueueTest, MoveToOriginFromHomeStartsWithAFullHomePacket) {
  ASSERT_TRUE(queue.MoveToOrigin({2.54, 5.08}));  // 100, 200 steps
  ASSERT_EQ(link.commands.size(), 1u);
  // The head starts at home, so the command opens with "IPP" and 27 fillers before the moves.
  EXPECT_EQ(link.commands[0], "IPP" + std::string(27, 'F') +
                                  "R100"
                                  "Bzz|q"
                                  "S1PF");
  // Both the head position and the live start are set to the origin in steps.
  EXPECT_EQ(state.HeadPosition, (TPoint{100, 200}));
  EXPECT_EQ(state.Live.StartX, 100);

  // The head is there now: the same origin sends nothing.
  link.commands.clear();
  // Returns false because nothing had to be sent.
  EXPECT_FALSE(queue.MoveToOrigin({2.54, 5.08}));
  EXPECT_TRUE(link.commands.empty());

  // From elsewhere a plain move.
  EXPECT_TRUE(queue.MoveToOrigin({2.54, 2.54}));
  EXPECT_EQ(link.commands, std::vector<std::string>{"IT100S1PF"});
}

TEST_F(JobQueueTest, MoveFromHomeAddsTheClearanceToXWithSwappedAxes) {
  state.Live.SwapAxis = true;
  ASSERT_TRUE(queue.MoveToOrigin({0.0, 2.54}));
  // substr(30) skips "IPP" and the 27 fillers.
  EXPECT_EQ(link.commands[0].substr(30),
            "Rz097"
            "B100S1PF");  // 352 = 255 + 97
}

TEST_F(JobQueueTest, RefusedMovesKeepOrRejectTheOrigin) {
  // A negative coordinate is refused and not stored as the origin.
  EXPECT_FALSE(queue.MoveToOrigin({-1.0, 3.0}));
  EXPECT_EQ(state.Origin, (TFPoint{}));
  link.job_busy = true;
  // A busy job sender refuses the move but the origin is stored.
  EXPECT_FALSE(queue.MoveToOrigin({1.0, 3.0}));
  EXPECT_EQ(state.Origin, (TFPoint{1.0, 3.0}));  // kept for later
  link.job_busy = false;
  link.command_busy = true;
  EXPECT_FALSE(queue.MoveToOrigin({1.0, 3.0}));  // the command sender did not take it
}

TEST_F(JobQueueTest, HeadBookkeepingOfCommands) {
  state.Live.StartX = 50;
  state.Live.StartY = 60;
  // Only the bookkeeping runs here; nothing goes to the link.
  ApplyCommandToHead("IRaS1PF", state);
  EXPECT_EQ(state.HeadPosition, (TPoint{50, 60}));
  // Only the exact text "IPP" puts the head home and zeroes the live start.
  ApplyCommandToHead("IPPF", state);  // not exactly "IPP"
  EXPECT_EQ(state.HeadPosition, (TPoint{50, 60}));
  ApplyCommandToHead("IPP", state);
  EXPECT_EQ(state.HeadPosition, (TPoint{0, 0}));
  EXPECT_EQ(state.Live.StartX, 0);
}

TEST_F(JobQueueTest, JobEndedWithoutConfirmationPutsTheHeadHome) {
  state.HeadPosition = {5, 5};
  JobEnd end;
  end.job.EndX = 40;
  end.confirmed = false;
  // An unconfirmed end only marks the head as home and sends nothing.
  queue.JobEnded(end);
  EXPECT_EQ(state.HeadPosition, (TPoint{0, 0}));
  EXPECT_TRUE(link.commands.empty());
}

TEST_F(JobQueueTest, JobEndedReturnsToTheOriginOrReleasesTheMotors) {
  // 2.54 is 100 steps, so from an end at 300 the head goes back 200.
  state.Origin = {2.54, 0.0};
  JobEnd end;
  end.confirmed = true;
  end.job.EndX = 300;
  queue.JobEnded(end);
  EXPECT_EQ(link.commands, std::vector<std::string>{"IL200S1PF"});  // 300 -> 100
  link.commands.clear();
  // With AutoUnlock the return move is replaced by "IS2P" and the head counts as home.
  end.job.AutoUnlock = true;
  queue.JobEnded(end);
  EXPECT_EQ(link.commands, std::vector<std::string>{"IS2P"});
  EXPECT_EQ(state.HeadPosition, (TPoint{0, 0}));
}

TEST_F(JobQueueTest, NextJobQuestionIsAskedWithoutTheQueueLock) {
  ASSERT_TRUE(Queue("IV1FNSE", TJobSettings{}));
  bool free_while_asked = false;
  prompt.on_next_job = [&] {
    // Probing from a second thread shows whether any thread holds the lock while the question is
    // open.
    std::thread other([&] {
      free_while_asked = queue.Lock().try_lock();
      if (free_while_asked) queue.Lock().unlock();
    });
    other.join();
  };
  JobEnd end;
  end.confirmed = true;
  queue.JobEnded(end);
  EXPECT_TRUE(free_while_asked);
  EXPECT_EQ(prompt.next_job_texts, std::vector<std::u16string>{u"Start the next job?"});
  // A yes starts the queued job and sends no return move.
  EXPECT_EQ(link.started.size(), 1u);
  EXPECT_TRUE(link.commands.empty());
}

TEST_F(JobQueueTest, NextJobCancelledKeepsTheQueueAndReturns) {
  ASSERT_TRUE(Queue("IV1FNSE", TJobSettings{}));
  state.Origin = {0.0, 2.54};
  // Answering no leaves the entry queued and sends the one return move to the origin.
  prompt.next_job_answer = false;
  JobEnd end;
  end.confirmed = true;
  queue.JobEnded(end);
  EXPECT_EQ(queue.Entries().size(), 1u);
  EXPECT_EQ(link.commands.size(), 1u);
}

TEST_F(JobQueueTest, QueueClearedWhileAskingIsNotStarted) {
  ASSERT_TRUE(Queue("IV1FNSE", TJobSettings{}));
  // The queue is checked again after the question, so a job cleared meanwhile is not started.
  prompt.on_next_job = [&] { queue.ClearJobs(); };
  JobEnd end;
  end.confirmed = true;
  queue.JobEnded(end);
  EXPECT_TRUE(link.started.empty());
}

TEST_F(JobQueueTest, ClearJobsCancelsTheCompileAndClearAllTheCommands) {
  ASSERT_TRUE(Queue("IV1FNSE", TJobSettings{}));
  state.JobText = "IV";
  link.compiling = true;
  // A busy command sender makes the home command wait in its slot.
  link.command_busy = true;
  queue.QueueCommand(CommandSlot::kHome, "");
  EXPECT_TRUE(queue.AnyCommandQueued());
  // ClearJobs empties the entries and the job text, cancels the compile once and reports
  // eskStopped with 0, but queued commands stay until ClearAll aborts the command sender.
  queue.ClearJobs();
  EXPECT_TRUE(queue.Entries().empty());
  EXPECT_TRUE(state.JobText.empty());
  EXPECT_EQ(link.compile_cancels, 1);
  EXPECT_EQ(sink.ValuesOf(eskStopped), std::vector<std::intptr_t>{0});
  EXPECT_TRUE(queue.AnyCommandQueued());
  queue.ClearAll();
  EXPECT_FALSE(queue.AnyCommandQueued());
  EXPECT_EQ(link.command_aborts, 1);
}

TEST_F(JobQueueTest, CommandSlots) {
  // The link turns busy after it takes a command, so the first command goes out and the rest wait.
  link.busy_after_command = true;
  queue.QueueCommand(CommandSlot::kRaw, "IRa");  // taken at once
  queue.QueueCommand(CommandSlot::kHome, "");    // waits
  queue.QueueCommand(CommandSlot::kPauseResume, "");
  // A second pause/resume while the sender is busy is dropped, not queued.
  queue.QueueCommand(CommandSlot::kPauseResume, "");  // ignored: the sender is busy
  EXPECT_EQ(link.pause_toggles, 0);
  link.command_busy = false;
  link.busy_after_command = false;
  queue.CommandFinished();  // slot 4 first in order, "IPP" puts the head home
  EXPECT_EQ(link.commands, (std::vector<std::string>{"IRa", "IPP"}));
  // With an idle sender, pause/resume toggles at once and sends "PN".
  queue.QueueCommand(CommandSlot::kPauseResume, "");
  EXPECT_EQ(link.pause_toggles, 1);
  EXPECT_EQ(link.commands.back(), "PN");

  link.open = false;
  // With the link closed, stop reports eskDevice with 0.
  queue.QueueCommand(CommandSlot::kStop, "");
  EXPECT_EQ(sink.ValuesOf(eskDevice), std::vector<std::intptr_t>{0});
}

TEST_F(JobQueueTest, RunInPatternQueuesAndStarts) {
  state.MainboardModel = 0;
  state.Live.Speed = 100;
  // The pattern is compiled, queued and started at once.
  ASSERT_TRUE(queue.RunInPattern(2.54, 3.0));
  ASSERT_EQ(link.started.size(), 1u);
  EXPECT_EQ(link.started[0],
            "IV2502442G000G001RS0BE"
            "B100T100B100"
            "FNSE");
  state.Live.SwapAxis = true;
  // Cleared so the second run is not refused as a busy job sender.
  link.job_busy = false;
  link.started.clear();
  ASSERT_TRUE(queue.RunInPattern(0.0254, 2.0));
  EXPECT_EQ(link.started[0].substr(link.started[0].find("G000G001")),
            "G000G001BS0RE"
            "RaLa"
            "FNSE");
  link.compiling = true;
  // Refused while a compile runs.
  EXPECT_FALSE(queue.RunInPattern(1.0, 1.0));
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
