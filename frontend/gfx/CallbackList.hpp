#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmor::gfx {

// Callbacks called in the order they were added. A callback may add or remove callbacks (itself
// included) while the list is being called: one added then first runs on the next call, one removed
// is not called again, not even later in the same call.
template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id add(Callback callback) {
        entries_.push_back(std::make_unique<Entry>(Entry{nextId_, std::move(callback)}));
        return nextId_++;
    }

    // Removing an unknown or already removed id does nothing.
    void remove(Id id) {
        const auto found =
            std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->id == id; });
        if (found == entries_.end()) return;
        if (calling_ > 0) {
            (*found)->removed = true;
        } else {
            entries_.erase(found);
        }
    }

    void call(Args... args) {
        ++calling_;
        // Entries live on the heap, so a callback that adds one does not move the one that is running.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];
            if (!entry.removed) entry.callback(args...);
        }
        if (--calling_ == 0) std::erase_if(entries_, [](const auto& e) { return e->removed; });
    }

    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
    }

private:
    struct Entry {
        Id id;
        Callback callback;
        bool removed = false;
    };

    std::vector<std::unique_ptr<Entry>> entries_;
    Id nextId_ = 1;
    int calling_ = 0;
};

// Callbacks run once per display frame with `deltaTime`, the frame's time in sixtieths of a second.
using Ticker = CallbackList<double>;

}  // namespace velmor::gfx
