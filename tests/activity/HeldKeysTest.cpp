/*
 * Checks when a key counts as held: from its press until its release, or until a system snapshot
 * handed to keepOnlyDown shows it up.
 */
#include "host/activity/HeldKeys.hpp"

#include <gtest/gtest.h>

#include <array>

namespace velmor::host {
namespace {

using SystemState = std::array<unsigned char, HeldKeys::KEYS / 8>;

SystemState showingDown(std::initializer_list<unsigned int> keys) {
    SystemState state{};
    // One bit per key, lowest bit first: key 40 is bit 0 of byte 5, key 255 is bit 7 of byte 31.
    for (const unsigned int key : keys) state[key / 8] |= static_cast<unsigned char>(1u << (key % 8));
    return state;
}

TEST(HeldKeysTest, AKeyIsHeldFromItsPressToItsReleaseWhateverOthersDo) {
    HeldKeys held;
    held.press(38);
    held.press(56);
    // The key pressed first goes up first, so 56 alone must keep any() true.
    held.release(38);
    EXPECT_TRUE(held.any());
    held.release(56);
    EXPECT_FALSE(held.any());
    held.press(999);  // no such key
    EXPECT_FALSE(held.any());
}

TEST(HeldKeysTest, KeysTheSystemShowsUpAreForgottenAndThoseStillDownKept) {
    HeldKeys held;
    held.press(38);
    held.press(255);
    held.keepOnlyDown(showingDown({255, 40}));
    EXPECT_TRUE(held.any());
    held.release(255);
    EXPECT_FALSE(held.any()) << "38 was forgotten, 40 was never pressed here";

    held.press(9);
    held.keepOnlyDown(showingDown({}));
    EXPECT_FALSE(held.any());
}

}  // namespace
}  // namespace velmor::host
