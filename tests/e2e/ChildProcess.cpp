/*
 * Starts a program with its standard output tied to a pipe, then lets the caller wait for a line
 * or for the exit, each up to a time limit. Bytes read from the pipe collect in a buffer from
 * which whole lines are taken, and the destructor kills and reaps a child not yet seen to exit.
 */
#include "tests/e2e/ChildProcess.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace velmor::test {

using Clock = std::chrono::steady_clock;

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
    // By convention the first entry is the program itself, and execv needs a null pointer at the
    // end. The entries point into the caller's strings.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. `_exit` leaves the parent's copied buffers and exit
        // handlers alone, and 127 is then the child's exit status.
        _exit(127);
    }
    // As long as the parent held a write end, reading would never report the end of the output.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    // A child already reaped is left alone, since its pid may belong to another process by now.
    if (!exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(output_);
}

std::optional<std::string> ChildProcess::waitForLine(std::string_view prefix,
                                                     std::chrono::milliseconds bound) {
    const auto deadline = Clock::now() + bound;
    for (;;) {
        // Lines already buffered are looked at before the time, so they are found even with a
        // bound of zero.
        while (auto line = takeLine()) {
            if (line->starts_with(prefix)) return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd readable{output_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the remaining time decides.
        if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[512];
        const ssize_t got = read(output_, chunk, sizeof(chunk));
        if (got <= 0) return std::nullopt;
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> ChildProcess::takeLine() {
    // An unfinished line stays buffered until its newline arrives: "ab\ncd" gives "ab" and keeps
    // "cd".
    const auto end = buffered_.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::string line = buffered_.substr(0, end);
    buffered_.erase(0, end + 1);
    return line;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds bound) {
    const auto deadline = Clock::now() + bound;
    while (Clock::now() < deadline) {
        int status = 0;
        // WNOHANG makes this return 0 at once while the child still runs. A match also reaps it,
        // which `exited_` records for the destructor.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

}  // namespace velmor::test
