#pragma once

#include <bitset>
#include <cstddef>
#include <span>

namespace velmor::host {

// Which keys are down, as far as the key events seen say: a press without its release. Only key numbers,
// only while they are down; nothing else is kept.
class HeldKeys {
public:
    static constexpr std::size_t KEYS = 256;

    void press(unsigned int key);
    void release(unsigned int key);
    bool any() const { return down_.any(); }
    // Forgets the keys that the system's own state (one bit per key, 8 to a byte) shows up: their release
    // never came (another program took the keyboard, the device went away).
    void keepOnlyDown(std::span<const unsigned char, KEYS / 8> systemState);

private:
    std::bitset<KEYS> down_;
};

}  // namespace velmor::host
