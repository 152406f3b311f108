/*
 * Runs one GET in a child process and relays its answer to a sink. HelperHttpClient::get starts a
 * HelperProcess, sends the encoded request, then alternates between receive, which waits for
 * bytes, and RecordReader, which cuts them into records for the sink. Once the answer has ended,
 * fault collects the exit status. On an early return or an exception the destructor kills and
 * reaps the child instead.
 */
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "host/update/FetchProtocol.hpp"
#include "host/update/HelperHttpClient.hpp"

extern char** environ;

namespace velmor::host {

namespace {

// How often a transfer that is waiting for the network looks at its cancel flag.
constexpr int CANCEL_CHECK_MS = 50;
constexpr std::size_t READ_SIZE = 64 * 1024;

std::string systemText(int error) {
    return std::strerror(error);
}

// The helper, its standard input and output joined in one socket; killed and reaped when dropped early.
class HelperProcess {
public:
    explicit HelperProcess(const std::filesystem::path& helper) {
        int ends[2];
        // Close-on-exec keeps these descriptors out of other children, where a copy of the
        // helper's end would hide the end of the answer. The duplicates made below as standard
        // input and output do not carry the flag.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw HttpError("cannot connect to the fetch helper: " + systemText(errno));
        socket_ = ends[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const std::string path = helper.string();
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        // The error number is the return value, so errno is not consulted. The path is used as
        // given, with no search of PATH.
        const int error = ::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ);
        // The parent gives up its copy of the helper's end as well: while it stayed open, receive
        // would never see the stream end.
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        // The destructor does not run when a constructor throws, so the remaining socket is closed
        // by hand.
        if (error != 0) {
            ::close(socket_);
            throw HttpError("cannot start the fetch helper " + path + ": " + systemText(error));
        }
    }
    ~HelperProcess() {
        ::close(socket_);
        // Zero means that nothing was started or that fault has already reaped the child, whose
        // number the system may since have given to another process.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // One send may take only part of the text, so the loop continues with the rest. MSG_NOSIGNAL
    // turns a helper that has gone away into an error here instead of a SIGPIPE that could end the
    // program. Shutting down the write side gives the helper its end of input while answers can
    // still be read.
    void sendRequest(std::string_view request) {
        while (!request.empty()) {
            const ssize_t sent = ::send(socket_, request.data(), request.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR) continue;
            if (sent <= 0) throw HttpError("the fetch helper did not take the request: " + systemText(errno));
            request.remove_prefix(static_cast<std::size_t>(sent));
        }
        ::shutdown(socket_, SHUT_WR);
    }

    // The next bytes of the answer; none at its end.
    std::string_view receive(const std::atomic<bool>* cancel) {
        pollfd readable{socket_, POLLIN, 0};
        while (true) {
            if (cancel != nullptr && *cancel) throw HttpError("the transfer was cancelled");
            const int ready = ::poll(&readable, 1, CANCEL_CHECK_MS);
            if (ready < 0 && errno != EINTR) throw HttpError("lost the fetch helper: " + systemText(errno));
            // Zero is a time-out and a negative value an interrupted wait; both go round to look
            // at the cancel flag again.
            if (ready <= 0) continue;
            const ssize_t received = ::read(socket_, buffer_.data(), buffer_.size());
            if (received < 0 && errno == EINTR) continue;
            if (received < 0) throw HttpError("lost the fetch helper: " + systemText(errno));
            // A read of zero bytes is the end of the stream and gives an empty view, which ends
            // the loop in get. The view points into buffer_, which the next call overwrites.
            return {buffer_.data(), static_cast<std::size_t>(received)};
        }
    }

    // How the helper ended, once its answer is over; empty when it ended well.
    std::optional<std::string> fault() {
        int status = 0;
        // This blocks until the helper exits, so it belongs after receive has reported the end.
        if (::waitpid(pid_, &status, 0) != pid_) return "lost";
        pid_ = 0;
        if (WIFEXITED(status))
            return WEXITSTATUS(status) == 0
                       ? std::nullopt
                       : std::optional("exit status " + std::to_string(WEXITSTATUS(status)));
        return "signal " + std::to_string(WTERMSIG(status));
    }

private:
    int socket_ = -1;
    pid_t pid_ = 0;
    std::vector<char> buffer_ = std::vector<char>(READ_SIZE);
};

}  // namespace

void HelperHttpClient::get(const HttpRequest& request, HttpResponseSink& sink) {
    HelperProcess helper(helper_);
    helper.sendRequest(fetch::encodeRequest(request));
    fetch::RecordReader reader;
    bool begun = false;
    std::optional<std::string> failure;
    for (std::string_view bytes; !(bytes = helper.receive(request.cancel)).empty();) {
        reader.feed(bytes);
        while (const auto record = reader.next()) {
            switch (record->tag) {
                case fetch::Tag::Begin: {
                    const auto begin = fetch::RecordReader::decodeBegin(record->payload);
                    begun = true;
                    // Leaving here destroys the HelperProcess, which kills the helper; a stop by
                    // the sink throws nothing.
                    if (!sink.begin(begin.status, begin.contentLength)) return;
                    break;
                }
                case fetch::Tag::Chunk:
                    if (!begun) throw HttpError("the fetch helper sent a body before its beginning");
                    if (!sink.chunk(record->payload)) return;
                    break;
                case fetch::Tag::Failure:
                    // Copied, because the payload view ends with the next feed. It is thrown only
                    // after the stream ends.
                    failure = std::string(record->payload);
                    break;
            }
        }
    }
    const auto fault = helper.fault();
    // The helper's own text comes first, since it says more than an exit status.
    if (failure) throw HttpError(*failure);
    // A clean exit is not enough: a stream that stops 6 bytes into an 8-byte record leaves
    // midRecord true and fails with "exit status 0" in the text.
    if (fault || !begun || reader.midRecord())
        throw HttpError("the fetch helper ended without a whole answer (" + fault.value_or("exit status 0") +
                        ")");
}

}  // namespace velmor::host
