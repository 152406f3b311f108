#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velmor::test {

// A program started with a pipe on its standard input and its standard output read line by line. It is
// ended (SIGTERM) when this object goes, and also when the test process dies.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& command);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // The first output line from index `from` on that `matches`, waiting at most `timeout` for it.
    std::optional<std::string> waitForLine(const std::function<bool(const std::string&)>& matches,
                                           std::chrono::milliseconds timeout, std::size_t from = 0);
    std::vector<std::string> lines() const;
    // Waits for the program to end by itself; its exit status, or -1 when it was killed by a signal.
    int wait();

    // Runs a command to its end, giving up after `timeout`; its exit status and output.
    struct Result {
        int status;
        std::string output;
    };
    static Result run(const std::vector<std::string>& command,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    void readOutput(int fd);

    pid_t pid_ = -1;
    int input_ = -1;
    std::optional<int> status_;
    mutable std::mutex mutex_;
    std::condition_variable lineArrived_;
    std::vector<std::string> lines_;
    bool outputClosed_ = false;
    std::thread reader_;
};

}  // namespace velmor::test
