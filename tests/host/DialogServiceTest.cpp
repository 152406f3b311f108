/*
 * Checks how dialog requests in JSON become message boxes and how the chosen button becomes a
 * reply. The box is replaced by a function that records what it was asked to show and returns a
 * scripted choice, so no window opens. The reply arrives through a callback, which a helper waits
 * for before handing both records to the test.
 */
#include "host/dialog/DialogService.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

namespace velmor::host {
namespace {

using bridge::Json;
using bridge::Reply;

// Runs one dialog request against a scripted box and waits (bounded) for its reply.
struct DialogRun {
    MessageBoxRequest shown;
    Reply reply;
};

// The user function plays the person at the box: it returns the index of the chosen button or
// throws. The call function picks which dialog to request and passes on the callback.
template <typename Call>
DialogRun runDialog(std::function<int()> user, Call call) {
    // Shared because a promise cannot be copied, while the function that holds it may have to be.
    auto shown = std::make_shared<std::promise<MessageBoxRequest>>();
    DialogService dialogs([shown, user](const MessageBoxRequest& request) {
        // Recorded before the user function is called, so the request can be read even when that
        // function throws.
        shown->set_value(request);
        return user();
    });
    std::promise<Reply> replied;
    call(dialogs, [&replied](Reply reply) { replied.set_value(std::move(reply)); });
    auto reply = replied.get_future();
    EXPECT_EQ(reply.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return {shown->get_future().get(), reply.get()};
}

const Json ASK = {{"message", "Install 0.2.0?"},
                  {"title", "Update"},
                  {"kind", "warning"},
                  {"okLabel", "Install"},
                  {"cancelLabel", "Later"}};

// Button 0 confirms. Button 1 and -1, a box dismissed without a choice, both count as no, so
// closing the box never agrees to anything.
TEST(DialogServiceTest, AskIsTrueOnlyForTheFirstButton) {
    const struct {
        int chosen;
        bool answer;
    } cases[] = {{0, true}, {1, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const auto run =
            runDialog([&c] { return c.chosen; },
                      [](const DialogService& d, BridgeHost::Respond r) { d.ask(ASK, std::move(r)); });
        ASSERT_TRUE(run.reply.ok());
        EXPECT_EQ(run.reply.value, c.answer);
        EXPECT_EQ(run.shown.title, "Update");
        EXPECT_EQ(run.shown.message, "Install 0.2.0?");
        EXPECT_EQ(run.shown.kind, MessageBoxRequest::Kind::Warning);
        EXPECT_EQ(run.shown.buttons, (std::vector<std::string>{"Install", "Later"}));
    }
}

// There is nothing to decide here, so even a dismissed box is a success, with null as its value.
TEST(DialogServiceTest, MessageHasOneButtonAndAnswersNullOnceDismissed) {
    const Json args = {{"message", "Failed"}, {"title", "Update"}, {"kind", "error"}};
    const auto run =
        runDialog([] { return -1; },
                  [&args](const DialogService& d, BridgeHost::Respond r) { d.message(args, std::move(r)); });
    ASSERT_TRUE(run.reply.ok());
    EXPECT_TRUE(run.reply.value.is_null());
    EXPECT_EQ(run.shown.kind, MessageBoxRequest::Kind::Error);
    EXPECT_EQ(run.shown.buttons.size(), 1u);
}

// The exception's text becomes the reply's error. An answer of false would look like a refusal by
// the user.
TEST(DialogServiceTest, ABoxThatCannotBeShownIsAnError) {
    const auto run =
        runDialog([]() -> int { throw std::runtime_error("no display"); },
                  [](const DialogService& d, BridgeHost::Respond r) { d.ask(ASK, std::move(r)); });
    ASSERT_FALSE(run.reply.ok());
    EXPECT_EQ(run.reply.error, "no display");
}

// Faulty arguments are reported by an exception to the caller and not through the callback.
TEST(DialogServiceTest, MalformedRequestsThrowBeforeAnyBoxOpens) {
    DialogService dialogs([](const MessageBoxRequest&) -> int {
        ADD_FAILURE() << "a box opened";
        return 0;
    });
    // Each copy differs from the valid request in one respect, so the exception can only come from
    // that change.
    Json badKind = ASK;
    badKind["kind"] = "question";
    Json noMessage = ASK;
    noMessage.erase("message");
    for (const Json& args : {badKind, noMessage}) {
        EXPECT_THROW(dialogs.ask(args, [](Reply) {}), std::invalid_argument);
    }
}

}  // namespace
}  // namespace velmor::host
