// The fetch helper's protocol, and the program's side of it against stand-in helpers that answer with
// chosen records. The real helper's transfers run in UpdateServiceTest, against a real HTTPS server.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "host/update/FetchProtocol.hpp"
#include "host/update/HelperHttpClient.hpp"
#include "tests/support/TempFolder.hpp"

namespace velmor::host {
namespace {

using test::TempFolder;

// Keeps what the client delivers. An empty status means begin() was not reached, and an empty
// length means the size was not announced. The two switches act inside begin(), so a stop or a
// cancel happens at a known point: after the answer's beginning and before its body.
struct RecordingSink final : HttpResponseSink {
    std::optional<long> status;
    std::optional<std::uint64_t> length;
    std::string body;
    bool stopAtBegin = false;
    std::atomic<bool>* cancelAtBegin = nullptr;

    bool begin(long code, std::optional<std::uint64_t> announced) override {
        status = code;
        length = announced;
        if (cancelAtBegin != nullptr) *cancelAtBegin = true;
        return !stopAtBegin;
    }
    bool chunk(std::string_view bytes) override {
        body.append(bytes);
        return true;
    }
};

TEST(FetchProtocolTest, ARequestCrossesWhole) {
    HttpRequest request;
    request.url = "https://example.invalid/manifest.json?a=1&b=2";
    request.headers = {{"Accept", "application/json"}, {"User-Agent", "velmor-updater/1.0"}};
    request.proxy = "http://proxy.invalid:3128";
    request.connectTimeout = std::chrono::milliseconds(10'000);
    // Zero has to come back as zero, not as a missing or default value.
    request.totalTimeout = std::chrono::milliseconds(0);
    request.stallTimeout = std::chrono::milliseconds(30'000);
    // The accented letter checks that a path outside ASCII survives the encoding.
    request.trustedCertificates = std::filesystem::path(u8"/tmp/authorité/ca.pem");

    const HttpRequest copy = fetch::decodeRequest(fetch::encodeRequest(request));
    EXPECT_EQ(copy.url, request.url);
    EXPECT_EQ(copy.headers, request.headers);
    EXPECT_EQ(copy.proxy, request.proxy);
    EXPECT_EQ(copy.connectTimeout, request.connectTimeout);
    EXPECT_EQ(copy.totalTimeout, request.totalTimeout);
    EXPECT_EQ(copy.stallTimeout, request.stallTimeout);
    EXPECT_EQ(copy.trustedCertificates, request.trustedCertificates);

    // No certificate file must decode as no value, not as an empty path.
    request.trustedCertificates.reset();
    EXPECT_FALSE(fetch::decodeRequest(fetch::encodeRequest(request)).trustedCertificates);
    // Nothing at all, JSON that is not an object, an object lacking the other fields, and a field
    // of the wrong type are each refused with an exception; no half-filled request comes back.
    for (const char* text : {"", "[]", R"({"url": "https://x.invalid"})", R"({"url": 5})"})
        EXPECT_THROW(fetch::decodeRequest(text), std::invalid_argument) << text;
}

TEST(FetchProtocolTest, RecordsFedByteByByteComeBackWholeAndInOrder) {
    // The explicit length 3 keeps the zero byte, where a plain literal would end at "a". The
    // stream also holds an empty chunk, which must still come out as a record of its own.
    const std::string stream = fetch::encodeBegin({206, std::nullopt}) +
                               fetch::encodeRecord(fetch::Tag::Chunk, std::string("a\0b", 3)) +
                               fetch::encodeRecord(fetch::Tag::Chunk, "") +
                               fetch::encodeRecord(fetch::Tag::Failure, "Timeout was reached");
    fetch::RecordReader reader;
    std::vector<std::pair<fetch::Tag, std::string>> records;
    for (const char byte : stream) {
        // With one byte fed at a time, next() has to return nothing until a record is complete.
        // The inner loop then takes out whatever is ready before more is fed.
        reader.feed(std::string_view(&byte, 1));
        while (const auto record = reader.next()) records.emplace_back(record->tag, record->payload);
    }
    ASSERT_EQ(records.size(), 4u);
    const auto begin = fetch::RecordReader::decodeBegin(records[0].second);
    EXPECT_EQ(begin.status, 206);
    EXPECT_FALSE(begin.contentLength);
    // substr(5) drops the record's header, one tag byte and four length bytes, and leaves the
    // payload that decodeBegin() takes. An announced length of 0 must stay distinct from the
    // unknown length above.
    EXPECT_EQ(fetch::RecordReader::decodeBegin(fetch::encodeBegin({200, 0}).substr(5)).contentLength, 0u);
    EXPECT_EQ(records[1], std::make_pair(fetch::Tag::Chunk, std::string("a\0b", 3)));
    EXPECT_EQ(records[2], std::make_pair(fetch::Tag::Chunk, std::string()));
    EXPECT_EQ(records[3], std::make_pair(fetch::Tag::Failure, std::string("Timeout was reached")));
    EXPECT_FALSE(reader.midRecord());

    // The first has a tag that does not exist. The second announces 0xFFFFFFFF payload bytes, and
    // next() must throw on the header alone instead of waiting for about 4 GiB.
    for (const std::string& garbage : {std::string("X\0\0\0\0", 5), std::string("C\xff\xff\xff\xff", 5)}) {
        fetch::RecordReader bad;
        bad.feed(garbage);
        EXPECT_THROW(bad.next(), HttpError);
    }
    EXPECT_THROW(fetch::RecordReader::decodeBegin("short"), HttpError);
}

// A stand-in helper: keeps the request it was given, writes `answer`, then does `then` (a shell command).
class HelperHttpClientTest : public ::testing::Test {
protected:
    // The script's first cat reads standard input to its end, so the client must close that pipe
    // before any answer comes. The answer sits in a file of its own because records hold zero
    // bytes, which shell text cannot carry. Each call overwrites the same files, so use one helper
    // before making the next.
    std::filesystem::path helper(const std::string& answer, const std::string& then = "exit 0") {
        std::ofstream(folder.path() / "answer", std::ios::binary) << answer;
        const auto script = folder.path() / "helper";
        std::ofstream(script) << "#!/bin/sh\ncat > '" << (folder.path() / "request").string() << "'\ncat '"
                              << (folder.path() / "answer").string() << "'\n"
                              << then << "\n";
        ::chmod(script.c_str(), 0700);
        return script;
    }

    // No value means get() returned normally, which includes a stop asked for by the sink. Errors
    // of another type than HttpError are not caught and fail the test.
    std::optional<std::string> failure(const std::filesystem::path& helperPath, RecordingSink& sink,
                                       const HttpRequest& request = {}) {
        try {
            HelperHttpClient(helperPath).get(request, sink);
            return std::nullopt;
        } catch (const HttpError& error) {
            return error.what();
        }
    }

    TempFolder folder;
};

TEST_F(HelperHttpClientTest, TheAnswerReachesTheSinkAndTheRequestTheHelper) {
    HttpRequest request;
    request.url = "https://example.invalid/a.deb";
    request.headers = {{"Accept", "application/octet-stream"}};
    RecordingSink sink;
    // The announced 11 bytes are the 6 of "hello " and the 5 of "world", which the sink joins
    // again.
    const auto answer = fetch::encodeBegin({200, 11}) + fetch::encodeRecord(fetch::Tag::Chunk, "hello ") +
                        fetch::encodeRecord(fetch::Tag::Chunk, "world");
    EXPECT_EQ(failure(helper(answer), sink, request), std::nullopt);
    EXPECT_EQ(sink.status, 200);
    EXPECT_EQ(sink.length, 11u);
    EXPECT_EQ(sink.body, "hello world");
    const auto given = fetch::decodeRequest(test::readFile(folder.path() / "request").value());
    EXPECT_EQ(given.url, request.url);
    EXPECT_EQ(given.headers, request.headers);
}

TEST_F(HelperHttpClientTest, FailuresAreNetworkErrorsWithTheirText) {
    const std::string begin = fetch::encodeBegin({200, 5});
    const std::string chunk = fetch::encodeRecord(fetch::Tag::Chunk, "hello");
    struct Case {
        const char* name;
        std::string answer;
        std::string then;
        std::string text;  // found in the error
    };
    // A chunk of "hello" takes 5 + 5 = 10 bytes, so cutting it at 7 leaves a whole header and only
    // "he". In the killed case, $$ is the shell's own process number, so the helper dies by a
    // signal after a valid beginning. In the last case the first byte, H, already matches no tag.
    const Case cases[] = {
        {"the network layer's failure", begin + fetch::encodeRecord(fetch::Tag::Failure, "Connection reset"),
         "exit 0", "Connection reset"},
        {"no answer", "", "exit 3", "without a whole answer (exit status 3)"},
        {"an answer cut short", begin + chunk.substr(0, 7), "exit 0", "without a whole answer"},
        {"killed", begin, "kill -9 $$", "(signal 9)"},
        {"a body before the beginning", chunk, "exit 0", "a body before its beginning"},
        {"bytes that are no record", "HTTP/1.1 200 OK\r\n", "exit 0", "unknown record"},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        const auto error = failure(helper(c.answer, c.then), sink);
        ASSERT_TRUE(error) << c.name;
        EXPECT_NE(error->find(c.text), std::string::npos) << c.name << ": " << *error;
    }
    RecordingSink sink;
    // A helper that cannot be started must also surface as HttpError, so callers have one error
    // type to handle.
    const auto missing = failure(folder.path() / "no-such-helper", sink);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("cannot start the fetch helper"), std::string::npos) << *missing;
}

// The stand-in would wait a minute after its answer: only ending it at once lets these return.
TEST_F(HelperHttpClientTest, AStopOrACancelEndsTheHelperAtOnce) {
    // exec turns the shell into sleep itself. A separate sleep process could outlive the killed
    // shell and keep the output pipe open.
    const auto slowHelper = helper(fetch::encodeBegin({200, 5}), "exec sleep 60");

    RecordingSink stopping;
    stopping.stopAtBegin = true;
    // A stop is the sink's own choice and returns normally, whereas the cancel below ends in an
    // error.
    EXPECT_EQ(failure(slowHelper, stopping), std::nullopt);
    EXPECT_EQ(stopping.status, 200);

    std::atomic<bool> cancel = false;
    HttpRequest request;
    request.cancel = &cancel;
    RecordingSink cancelling;
    cancelling.cancelAtBegin = &cancel;
    EXPECT_EQ(failure(slowHelper, cancelling, request), "the transfer was cancelled");
}

TEST(FindFetchHelperTest, BesideTheProgramElseWhereThePackageInstallsIt) {
    TempFolder tree;
    const auto bin = tree.path() / "usr" / "bin";
    const auto installed = tree.path() / "usr" / "libexec" / "velmor" / "velmor-fetch";
    std::filesystem::create_directories(bin);
    const std::filesystem::path relative = "../libexec/velmor/velmor-fetch";

    // Paths compare by their text, so the result must have the ".." of the relative path resolved.
    // With no helper present a path still comes back, and the failure shows up when it is started.
    EXPECT_EQ(findFetchHelper(bin, "velmor-fetch", relative), installed) << "neither: the installed path";
    std::filesystem::create_directories(installed.parent_path());
    std::ofstream(installed) << "helper";
    EXPECT_EQ(findFetchHelper(bin, "velmor-fetch", relative), installed);
    std::filesystem::create_directory(bin / "velmor-fetch");
    EXPECT_EQ(findFetchHelper(bin, "velmor-fetch", relative), installed) << "a folder is no helper";
    std::filesystem::remove(bin / "velmor-fetch");
    // Both files exist now, and the one beside the program wins. Neither has been made executable,
    // so the search does not depend on that.
    std::ofstream(bin / "velmor-fetch") << "helper";
    EXPECT_EQ(findFetchHelper(bin, "velmor-fetch", relative), bin / "velmor-fetch");
}

}  // namespace
}  // namespace velmor::host
