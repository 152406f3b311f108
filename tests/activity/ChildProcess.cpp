/*
 * Runs a program with its standard input and output on pipes. A reader thread cuts the output into
 * lines and stores them under a mutex, where waitForLine looks for a match and sleeps until more
 * arrive. Destruction closes the input, ends and reaps a program not yet waited for, then joins
 * the reader.
 */
#include "tests/activity/ChildProcess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace velmor::test {

ChildProcess::ChildProcess(const std::vector<std::string>& command) {
    int input[2];
    int output[2];
    // Close-on-exec keeps these descriptors out of other children; a stray copy of a write end
    // would hold back end of file. The dup2 copies do not inherit the flag.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // Built before the fork, since reader threads may be running and the child should not allocate
    // memory. The pointers refer to the strings in command.
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    input_ = input[1];
    reader_ = std::thread([this, fd = output[0]] { readOutput(fd); });
}

ChildProcess::~ChildProcess() {
    ::close(input_);
    // Once the status is known the process has been reaped, and its pid may belong to another
    // process.
    if (!status_) {
        ::kill(pid_, SIGTERM);
        wait();
    }
    reader_.join();
}

void ChildProcess::readOutput(int fd) {
    // Holds an unfinished line between reads: "ab\ncd" and then "e\n" give "ab" and "cde".
    std::string pending;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<std::size_t>(got));
        std::lock_guard lock(mutex_);
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            lines_.push_back(pending.substr(0, end));
        }
        lineArrived_.notify_all();
    }
    ::close(fd);
    std::lock_guard lock(mutex_);
    outputClosed_ = true;
    lineArrived_.notify_all();
}

// matches runs with mutex_ held, so it must not call lines() or waitForLine() on this object.
std::optional<std::string> ChildProcess::waitForLine(const std::function<bool(const std::string&)>& matches,
                                                     std::chrono::milliseconds timeout, std::size_t from) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    for (;;) {
        for (std::size_t index = from; index < lines_.size(); ++index) {
            if (matches(lines_[index])) return lines_[index];
        }
        from = std::max(from, lines_.size());
        // The lines are scanned before this check, so those stored just before the output closed
        // are still found.
        if (outputClosed_ || lineArrived_.wait_until(lock, deadline) == std::cv_status::timeout) {
            return std::nullopt;
        }
    }
}

std::vector<std::string> ChildProcess::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int ChildProcess::wait() {
    if (!status_) {
        int raw = 0;
        while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return *status_;
}

ChildProcess::Result ChildProcess::run(const std::vector<std::string>& command,
                                       std::chrono::milliseconds timeout) {
    // Fractions of a second survive: 1500 ms becomes "1.500000".
    std::vector<std::string> bounded{"timeout",
                                     std::to_string(std::chrono::duration<double>(timeout).count())};
    bounded.insert(bounded.end(), command.begin(), command.end());
    ChildProcess child(bounded);
    const int status = child.wait();
    // The program can exit before the reader has stored its last lines; a predicate that never
    // matches waits for the output to close.
    child.waitForLine([](const std::string&) { return false; }, timeout);  // lets the output drain
    std::string output;
    for (const std::string& line : child.lines()) output += line + "\n";
    return {status, output};
}

}  // namespace velmor::test
