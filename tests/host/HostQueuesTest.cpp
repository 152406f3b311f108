/*
 * Checks the small queues that carry work between the host's threads, and the handlers run at
 * exit. The UI queue runs jobs in turns and lets its thread sleep between them, the outbox holds
 * work for the front end and wakes that thread, and the lane keeps its jobs in order on a shared
 * scheduler. The tests look at which jobs ran, in which order, and why a wait ended.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "host/ExitHandlers.hpp"
#include "host/SerialLane.hpp"
#include "host/UiThreadQueue.hpp"
#include "host/bridge/FrontEndOutbox.hpp"
#include "tests/host/QueueFrontEnd.hpp"
#include "tests/support/ManualScheduler.hpp"

namespace velmor::host {
namespace {

// A turn covers the jobs that were waiting when it began. A job that posts itself again therefore
// cannot keep the UI thread in one endless turn.
TEST(UiThreadQueueTest, RunsInOrderAndLeavesJobsPostedMeanwhileForTheNextTurn) {
    UiThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] {
        ran.push_back(1);
        queue.post([&] { ran.push_back(3); });
    });
    queue.post([&] { ran.push_back(2); });
    queue.runAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    queue.runAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// The wait between frames ends for a job posted from another thread, for work handed to the front end, or
// for the window system's connection turning readable; otherwise at its deadline. No test here waits for a
// deadline that matters: the far ones are never reached.
TEST(UiThreadQueueTest, TheWaitBetweenFramesEndsForAJobOrAWakeFromAnyThread) {
    using Clock = std::chrono::steady_clock;
    const auto never = Clock::now() + std::chrono::hours(1);
    UiThreadQueue queue;
    // A deadline that has already come turns the wait into a check that does not block. The tests
    // use this to ask whether a wake is pending.
    EXPECT_EQ(queue.waitUntil(Clock::now()), WaitEnd::Deadline);

    // The post may land before the wait begins or during it. Both must end the wait, so a wake
    // that comes early has to be remembered.
    std::thread poster([&] { queue.post([] {}); });
    EXPECT_EQ(queue.waitUntil(never), WaitEnd::Woken);
    poster.join();
    queue.runAll();
    EXPECT_EQ(queue.waitUntil(Clock::now()), WaitEnd::Deadline) << "the job, once run, still ends waits";

    std::thread waker([&] { queue.wake(); });
    EXPECT_EQ(queue.waitUntil(never), WaitEnd::Woken);
    waker.join();
    EXPECT_EQ(queue.waitUntil(Clock::now()), WaitEnd::Deadline) << "one wake ends one wait";
}

TEST(UiThreadQueueTest, TheWaitAlsoEndsForAWatchedDescriptorButAWakeComesFirst) {
    using Clock = std::chrono::steady_clock;
    const auto never = Clock::now() + std::chrono::hours(1);
    UiThreadQueue queue;
    int connection[2];
    // A pipe stands in for the window system's connection: its read end turns readable once a byte
    // is written to the other end.
    ASSERT_EQ(::pipe(connection), 0);
    EXPECT_EQ(queue.waitUntil(Clock::now(), connection[0]), WaitEnd::Deadline) << "nothing to read yet";

    std::thread sender([&] { EXPECT_EQ(::write(connection[1], "e", 1), 1); });
    EXPECT_EQ(queue.waitUntil(never, connection[0]), WaitEnd::Readable);
    sender.join();

    queue.wake();
    // Now both reasons hold at once. The wake is reported first and used up, and the next wait
    // reports the descriptor.
    EXPECT_EQ(queue.waitUntil(never, connection[0]), WaitEnd::Woken);
    // The queue only watches the descriptor and does not read from it. Until its owner takes the
    // byte, each wait that watches it ends at once.
    EXPECT_EQ(queue.waitUntil(never, connection[0]), WaitEnd::Readable) << "the byte is still unread";
    EXPECT_EQ(queue.waitUntil(Clock::now()), WaitEnd::Deadline) << "a wait that watches nothing";
    ::close(connection[0]);
    ::close(connection[1]);
}

TEST(FrontEndOutboxTest, WorkHandedToTheFrontEndWakesTheUiThreadUntilClosed) {
    test::QueueFrontEnd frontEnd;
    using Clock = std::chrono::steady_clock;
    UiThreadQueue queue;
    FrontEndOutbox outbox(queue);

    outbox.post([] {});
    EXPECT_EQ(queue.waitUntil(Clock::now()), WaitEnd::Deadline) << "nothing reached the front end yet";
    // Attaching passes on the work held so far and must also wake the UI thread, or that work
    // would lie there until the next deadline.
    outbox.attach(frontEnd);
    EXPECT_EQ(frontEnd.pending(), 1u);
    EXPECT_EQ(queue.waitUntil(Clock::now()), WaitEnd::Woken);
    outbox.post([] {});
    EXPECT_EQ(queue.waitUntil(Clock::now()), WaitEnd::Woken);
    outbox.close();
    outbox.post([] {});
    EXPECT_EQ(queue.waitUntil(Clock::now()), WaitEnd::Deadline);
    // Still the two jobs from before the close: the third was dropped and woke nobody.
    EXPECT_EQ(frontEnd.pending(), 2u);
}

TEST(SerialLaneTest, RunsOneJobAtATimeInOrderAndCarriesOnPastAJobThatThrows) {
    test::ManualScheduler scheduler;
    SerialLane lane(scheduler);
    std::vector<int> ran;
    lane.post([&] {
        ran.push_back(1);
        // Posted while the lane is running, this job goes behind the two already queued, which
        // gives the order 1, 3, 4.
        lane.post([&] { ran.push_back(4); });
        // A pool that is shutting down runs what it holds but takes nothing new.
        EXPECT_EQ(scheduler.waiting(), 0u) << "later jobs must not wait for a new turn of the scheduler";
    });
    lane.post([] { throw std::runtime_error("failed"); });
    lane.post([&] { ran.push_back(3); });
    // Three jobs are queued in the lane, but the scheduler sees one. With several, a pool could
    // run them side by side.
    EXPECT_EQ(scheduler.waiting(), 1u) << "one job of the lane on the scheduler at a time";
    scheduler.runReady();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(scheduler.waiting(), 0u);

    // The lane has run empty, so it must ask the scheduler for a new turn. A lane that still
    // thought itself busy would leave this job lying.
    lane.post([&] { ran.push_back(5); });
    scheduler.runReady();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 5}));
}

// The handlers run in the order they were added, and the failure of the second neither stops the
// third nor escapes from runAll.
TEST(ExitHandlersTest, AFailingHandlerDoesNotKeepTheOthersFromRunning) {
    ExitHandlers handlers;
    std::vector<int> ran;
    handlers.add([&] { ran.push_back(1); });
    handlers.add([] { throw std::runtime_error("cannot write"); });
    handlers.add([&] { ran.push_back(3); });
    handlers.runAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace velmor::host
