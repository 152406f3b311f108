/*
 * Runs the front end's update pass against scripted host answers: check, question, installation,
 * restart, and an error box when one of the last two fails. The fixture's handlers read four
 * answer members, so a test sets these, runs a pass and then reads the transport's request log.
 * Passes advance when settle() runs the loop, and time moves when a test advances the manual
 * clock. The log grows through a whole test, so repeated passes are judged by a count taken before
 * them or by a running total.
 */
#include "frontend/update/UpdateChecker.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/ScriptedTransport.hpp"

namespace velmor {
namespace {

using bridge::Reply;

// Compared as a whole object, so a changed text, a missing field or an extra one fails the test.
const Json QUESTION = {{"message", "New version 0.2.0 is available. Update now?"},
                       {"title", "Update Available"},
                       {"kind", "info"},
                       {"okLabel", "Update"},
                       {"cancelLabel", "Later"}};

// The checker over a host double that offers version 0.2.0 as record 4, with a manual clock.
class UpdateCheckerTest : public ::testing::Test {
protected:
    // Each handler captures the fixture and reads its answer when a request arrives, not here. A
    // test can therefore assign a new answer between passes without scripting the transport again.
    UpdateCheckerTest() {
        transport.on("updater.check", [this](const Json&) { return checkAnswer; });
        transport.on("dialog.ask", [this](const Json&) { return askAnswer; });
        transport.on("updater.downloadAndInstall", [this](const Json&) { return installAnswer; });
        transport.on("process.restart", [this](const Json&) { return restartAnswer; });
    }

    // Held replies are delivered while the checker lives, so no pass is left suspended for good.
    void TearDown() override {
        transport.release();
        settle();
    }

    // Repeats until a turn finds nothing ready, since a reply can make further work ready. The
    // limit of 100 turns ends the loop even if work keeps queueing more work.
    void settle() {
        for (int turn = 0; turn < 100 && loop.runReady() > 0; ++turn) {
        }
    }
    // Starts one pass directly instead of through startUpdateChecks(), so the tests using it need
    // no clock step.
    void pass() {
        spawn(checker.runUpdateCheck(), nullptr);
        settle();
    }
    // The operations asked of the host, in order.
    std::vector<std::string> operations() const {
        std::vector<std::string> names;
        for (const auto& request : transport.requests()) names.push_back(request.operation);
        return names;
    }

    // The order of these members matters: the loop is built from the clock, the transport from the
    // loop, and so on. Destruction runs in reverse, so the checker goes before the host and the
    // loop it was given.
    ManualClock clock;
    FrontendLoop loop{clock};
    test::ScriptedTransport transport{loop};
    HostBridge host{transport};
    UpdateChecker checker{host, loop};
    Reply checkAnswer = Reply::success({{"rid", 4}, {"version", "0.2.0"}, {"currentVersion", "0.1.13"}});
    Reply askAnswer = Reply::success(true);
    Reply installAnswer = Reply::success();
    Reply restartAnswer = Reply::success();
};

TEST_F(UpdateCheckerTest, AsksWithItsTextsAndInstallsTheRecordThenRestarts) {
    pass();
    EXPECT_EQ(operations(), (std::vector<std::string>{"updater.check", "dialog.ask",
                                                      "updater.downloadAndInstall", "process.restart"}));
    EXPECT_EQ(transport.requests()[0].args, Json::object());
    EXPECT_EQ(transport.requests()[1].args, QUESTION);
    // The 4 is the rid from checkAnswer, which shows that the handle is carried from the check to
    // the installation.
    EXPECT_EQ(transport.requests()[2].args["rid"], 4);
    EXPECT_TRUE(transport.requests()[2].args["onEvent"].is_number_integer());
}

struct QuietCase {
    const char* name;
    Reply check;
    Reply ask;
    std::vector<std::string> operations;
};

// No newer version, a failed check, "Later", a dismissed box (the host answers false) or a failed
// question: the pass ends there and the user sees nothing more.
TEST_F(UpdateCheckerTest, LaterADismissedBoxAndFailedChecksOrQuestionsEndThePassQuietly) {
    // Copied before the loop, because the first case overwrites checkAnswer and the later cases
    // still need the original offer.
    const Reply offer = checkAnswer;
    const QuietCase cases[] = {
        {"no newer version", Reply::success(), Reply::success(true), {"updater.check"}},
        {"check failed",
         Reply::failure("Could not fetch a valid release JSON from the remote"),
         Reply::success(true),
         {"updater.check"}},
        {"Later or dismissed", offer, Reply::success(false), {"updater.check", "dialog.ask"}},
        {"question failed", offer, Reply::failure("no display"), {"updater.check", "dialog.ask"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        checkAnswer = c.check;
        askAnswer = c.ask;
        // Earlier cases stay in the log, so only what follows this position belongs to the case.
        // The third case starts at 2, after one request from each of the first two, and compares
        // the entries from there on.
        const std::size_t before = transport.requests().size();
        pass();
        const auto all = operations();
        const std::vector<std::string> seen(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_EQ(seen, c.operations);
    }
}

TEST_F(UpdateCheckerTest, AFailedInstallationOrRestartIsShownWithTheHostsText) {
    struct Case {
        Reply install;
        Reply restart;
        std::string shown;
    };
    const Case cases[] = {
        {Reply::failure("The signature verification failed"), Reply::success(),
         "Update failed: The signature verification failed"},
        {Reply::failure("Download request failed with status: 404"), Reply::success(),
         "Update failed: Download request failed with status: 404"},
        {Reply::success(), Reply::failure("cannot start a new copy"),
         "Update failed: cannot start a new copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        installAnswer = c.install;
        restartAnswer = c.restart;
        const std::size_t before = transport.requestsFor("dialog.message").size();
        pass();
        const auto messages = transport.requestsFor("dialog.message");
        // Exactly one new box is allowed for each failure. The count also guards the call to
        // back() below.
        ASSERT_EQ(messages.size(), before + 1);
        EXPECT_EQ(messages.back().args,
                  (Json{{"message", c.shown}, {"title", "Update Error"}, {"kind", "error"}}));
    }
    // A box that cannot be shown ends the pass without more.
    transport.on("dialog.message", [](const Json&) { return Reply::failure("no display"); });
    // The installation has to fail for the pass to reach the box at all. That the box is the last
    // operation shows that its own failure is not reported in turn.
    installAnswer = Reply::failure("The signature verification failed");
    pass();
    EXPECT_EQ(operations().back(), "dialog.message");
}

TEST_F(UpdateCheckerTest, ChecksOnceAtStartThenEveryHourAndNeverBeforeStarted) {
    askAnswer = Reply::success(false);
    // Three whole intervals pass without a start, so a timer armed by the constructor would show
    // up here.
    clock.advance(UpdateChecker::UPDATE_CHECK_INTERVAL_MS * 3);
    settle();
    EXPECT_TRUE(transport.requests().empty()) << "a check before the game started";

    checker.startUpdateChecks();
    checker.startUpdateChecks();  // only the first call counts
    settle();
    EXPECT_EQ(transport.requestsFor("updater.check").size(), 1u);
    // One millisecond short of the interval there must still be one check; the single millisecond
    // added next makes it two.
    clock.advance(UpdateChecker::UPDATE_CHECK_INTERVAL_MS - Millis(1));
    settle();
    EXPECT_EQ(transport.requestsFor("updater.check").size(), 1u);
    clock.advance(Millis(1));
    settle();
    EXPECT_EQ(transport.requestsFor("updater.check").size(), 2u);
    // "Later" is asked again at the next pass, as long as the release is newer.
    EXPECT_EQ(transport.requestsFor("dialog.ask").size(), 2u);
    clock.advance(UpdateChecker::UPDATE_CHECK_INTERVAL_MS);
    settle();
    EXPECT_EQ(transport.requestsFor("updater.check").size(), 3u);
}

// A question left open for more than an hour does not hold back the next pass.
TEST_F(UpdateCheckerTest, PassesDoNotWaitForEachOther) {
    checker.startUpdateChecks();
    // Replies are held back from here until TearDown releases them, yet the second check must
    // still go out when the hour is up.
    transport.hold();
    settle();
    EXPECT_EQ(transport.requestsFor("updater.check").size(), 1u);
    clock.advance(UpdateChecker::UPDATE_CHECK_INTERVAL_MS);
    settle();
    EXPECT_EQ(transport.requestsFor("updater.check").size(), 2u);
}

}  // namespace
}  // namespace velmor
