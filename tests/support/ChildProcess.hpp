#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace velmor::test {

// A program started for a test, with a pipe on its standard input and its standard output read line by
// line as it comes. Every wait is bounded. A program still running when this goes is ended (SIGTERM, then
// SIGKILL when it lingers); it also gets SIGTERM when the test process dies.
class ChildProcess {
public:
    using LineMatch = std::function<bool(const std::string&)>;

    // The first word is looked up in PATH unless it holds a slash.
    explicit ChildProcess(const std::vector<std::string>& command);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t pid() const { return pid_; }

    // The first output line from line number `from` on that `matches`; nothing when `bound` passes or the
    // output ends first.
    std::optional<std::string> waitForLine(const LineMatch& matches, std::chrono::milliseconds bound,
                                           std::size_t from = 0);
    // The next line that starts with `prefix` after the line this last returned, skipping the others.
    std::optional<std::string> nextLine(std::string_view prefix, std::chrono::milliseconds bound);
    // Every output line so far.
    std::vector<std::string> lines() const;

    // The exit status once the program has ended by itself; nothing when it still runs after `bound` or
    // died of a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds bound);
    // Ends the program at once (SIGKILL); afterwards lines() holds everything it wrote.
    void kill();

    // Runs a command to its end (ended after `bound`); its exit status (-1 when it did not exit by
    // itself) and its output.
    struct Result {
        int status;
        std::string output;
    };
    static Result run(const std::vector<std::string>& command,
                      std::chrono::milliseconds bound = std::chrono::seconds(10));

private:
    // The index of the first matching line from `from` on, waiting at most `bound`.
    std::optional<std::size_t> find(const LineMatch& matches, std::chrono::milliseconds bound,
                                    std::size_t from);
    void readOutput(int output);
    void awaitOutputEnd(std::chrono::milliseconds bound);
    // Stops the program: the signal, then a bounded wait for its end.
    bool endWith(int signal, std::chrono::milliseconds bound);

    pid_t pid_ = -1;
    int input_ = -1;
    int stopReading_[2] = {-1, -1};
    bool ended_ = false;
    std::optional<int> exitStatus_;
    std::size_t nextLine_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    bool outputEnded_ = false;
    std::thread reader_;
};

}  // namespace velmor::test
