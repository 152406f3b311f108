#pragma once

#include <functional>
#include <vector>

namespace velmor::host {

// What host services do when the program ends in order (closing the window, restart).
class ExitHandlers {
public:
    void add(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    // In the order added; a handler that fails does not keep the others from running.
    void runAll();

private:
    std::vector<std::function<void()>> handlers_;
};

}  // namespace velmor::host
