#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::test {

// A program started for a test, with its standard output read line by line. Every wait is bounded.
// A child still running when this is destroyed is killed.
class ChildProcess {
public:
    explicit ChildProcess(const std::string& program, const std::vector<std::string>& arguments = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t pid() const { return pid_; }
    // The next output line that starts with `prefix`, skipping others; nothing when the bound passes or
    // the output ends first.
    std::optional<std::string> waitForLine(std::string_view prefix, std::chrono::milliseconds bound);
    // The exit status, or nothing when it is still running after `bound` (or died of a signal).
    std::optional<int> waitForExit(std::chrono::milliseconds bound);

private:
    std::optional<std::string> takeLine();

    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
    bool exited_ = false;
};

}  // namespace velmor::test
