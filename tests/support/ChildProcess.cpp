/*
 * Runs a program with pipes on its standard input and output and lets a test wait for lines or for
 * its end. The constructor forks and starts a reader thread, which splits the output into lines_
 * under mutex_ and signals changed_ to wake the waiting calls. The end of the process is tracked
 * apart from the end of its output: waitForExit collects the status and sets ended_, while the
 * reader sets outputEnded_. Neither ended_ nor nextLine_ is guarded by the mutex, so the waiting
 * calls belong on one thread.
 */
#include "tests/support/ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace velmor::test {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command) {
    if (command.empty()) throw std::invalid_argument("no command to run");
    int input[2];
    int output[2];
    // O_CLOEXEC keeps other programs started by the test from inheriting these ends and holding
    // the pipes open. The copies made by dup2 do not carry the flag, so the child keeps its
    // standard streams.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0 ||
        ::pipe2(stopReading_, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make the child's pipes");
    }
    // Built before the fork, because a child forked from a process with several threads should not
    // allocate memory before exec.
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("cannot start " + command.front());
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    // The child's ends are closed above. An output write end left open in this process would keep
    // the reader from ever seeing the end of the output.
    input_ = input[1];
    reader_ = std::thread([this, fd = output[0]] { readOutput(fd); });
}

ChildProcess::~ChildProcess() {
    ::close(input_);
    // Once the end has been collected no signal is sent, since the system may have given the
    // process number to another program.
    if (!ended_ && !endWith(SIGTERM, 5s)) endWith(SIGKILL, 1min);
    // A program it started may still hold the output open: stop reading without waiting for the end.
    while (::write(stopReading_[1], "", 1) < 0 && errno == EINTR) {
    }
    reader_.join();
    ::close(stopReading_[0]);
    ::close(stopReading_[1]);
}

void ChildProcess::readOutput(int output) {
    std::string pending;
    char buffer[4096];
    pollfd watched[2] = {{output, POLLIN, 0}, {stopReading_[0], POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Looked at before the output, so a stop request wins even while more output is waiting.
        if (watched[1].revents != 0) break;
        const ssize_t got = ::read(output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::lock_guard lock(mutex_);
        // Only complete lines move on: after "ab\ncd" the line ab is stored, and cd stays pending
        // until its newline or the end of the output.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            lines_.push_back(pending.substr(0, end));
        }
        changed_.notify_all();
    }
    ::close(output);
    std::lock_guard lock(mutex_);
    if (!pending.empty()) lines_.push_back(pending);
    outputEnded_ = true;
    changed_.notify_all();
}

std::optional<std::size_t> ChildProcess::find(const LineMatch& matches, std::chrono::milliseconds bound,
                                              std::size_t from) {
    const auto deadline = Clock::now() + bound;
    std::unique_lock lock(mutex_);
    for (;;) {
        // The position survives each wait, so no line is tested twice. The matcher runs with the
        // mutex held and must not call back into this object.
        for (; from < lines_.size(); ++from) {
            if (matches(lines_[from])) return from;
        }
        // Checked after the scan, so lines already there are still found when the output has ended
        // or the bound is zero.
        if (outputEnded_ || Clock::now() >= deadline) return std::nullopt;
        changed_.wait_until(lock, deadline);
    }
}

std::optional<std::string> ChildProcess::waitForLine(const LineMatch& matches,
                                                     std::chrono::milliseconds bound, std::size_t from) {
    const auto found = find(matches, bound, from);
    if (!found) return std::nullopt;
    // The lock was released in between, but the index still holds because lines are only ever
    // appended.
    std::lock_guard lock(mutex_);
    return lines_[*found];
}

std::optional<std::string> ChildProcess::nextLine(std::string_view prefix, std::chrono::milliseconds bound) {
    const auto found =
        find([prefix](const std::string& line) { return line.starts_with(prefix); }, bound, nextLine_);
    if (!found) return std::nullopt;
    // Moves on only after a match. After a timeout the next call looks at the same lines again.
    nextLine_ = *found + 1;
    std::lock_guard lock(mutex_);
    return lines_[*found];
}

std::vector<std::string> ChildProcess::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds bound) {
    const auto deadline = Clock::now() + bound;
    while (!ended_) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            // Death by a signal leaves the status empty while ended_ is set, so later calls return
            // nothing at once.
            if (WIFEXITED(status)) exitStatus_ = WEXITSTATUS(status);
        } else if (Clock::now() >= deadline) {
            return std::nullopt;
        } else {
            std::this_thread::sleep_for(10ms);
        }
    }
    return exitStatus_;
}

bool ChildProcess::endWith(int signal, std::chrono::milliseconds bound) {
    ::kill(pid_, signal);
    waitForExit(bound);
    // Answers from ended_, because waitForExit returns nothing both for a timeout and for a death
    // by signal.
    return ended_;
}

void ChildProcess::kill() {
    if (!ended_) endWith(SIGKILL, 1min);
    awaitOutputEnd(10s);
}

void ChildProcess::awaitOutputEnd(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, bound, [this] { return outputEnded_; });
}

ChildProcess::Result ChildProcess::run(const std::vector<std::string>& command,
                                       std::chrono::milliseconds bound) {
    ChildProcess child(command);
    const std::optional<int> status = child.waitForExit(bound);
    if (status) {
        // The process can be gone before the reader has taken its last output from the pipe.
        child.awaitOutputEnd(bound);
    } else {
        child.kill();
    }
    std::string output;
    for (const std::string& line : child.lines()) output += line + "\n";
    return {status.value_or(-1), output};
}

}  // namespace velmor::test
