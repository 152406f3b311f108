/*
 * Keeps one bit per held key and ignores key numbers of 256 and above.
 */
#include "host/activity/HeldKeys.hpp"

namespace velmor::host {

void HeldKeys::press(unsigned int key) {
    if (key < KEYS) down_.set(key);
}

void HeldKeys::release(unsigned int key) {
    if (key < KEYS) down_.reset(key);
}

void HeldKeys::keepOnlyDown(std::span<const unsigned char, KEYS / 8> systemState) {
    for (std::size_t key = 0; key < KEYS; ++key) {
        // Key 38 is bit 6 of byte 4. A set bit adds nothing: only press() marks a key down.
        if ((systemState[key / 8] & (1u << (key % 8))) == 0) down_.reset(key);
    }
}

}  // namespace velmor::host
