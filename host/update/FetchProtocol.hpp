#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/update/HttpClient.hpp"

// How the program and its fetch helper talk over the helper's standard input and output. The program
// writes one request (JSON) and closes its side; the helper answers with records: one `Begin`, the body
// in `Chunk`s, and a `Failure` with the network layer's text when the transfer failed. A record is a tag
// byte, the payload's length (4 bytes, little-endian) and the payload.
namespace velmor::host::fetch {

std::string encodeRequest(const HttpRequest& request);
// Throws std::invalid_argument for a text that is not such a request. `cancel` is never carried over.
HttpRequest decodeRequest(std::string_view text);

enum class Tag : char { Begin = 'B', Chunk = 'C', Failure = 'F' };

struct Begin {
    long status = 0;
    std::optional<std::uint64_t> contentLength;
};

std::string encodeBegin(const Begin& begin);
std::string encodeRecord(Tag tag, std::string_view payload);

struct Record {
    Tag tag;
    std::string_view payload;  // valid until the reader is fed again
};

// Takes the helper's output in pieces as they arrive and gives back whole records.
class RecordReader {
public:
    void feed(std::string_view bytes);
    // The next whole record, if one has arrived. Throws HttpError for bytes that are no record.
    std::optional<Record> next();
    // Whether bytes of an unfinished record are waiting.
    bool midRecord() const { return read_ < buffer_.size(); }

    // Throws HttpError for a payload that is no beginning.
    static Begin decodeBegin(std::string_view payload);

private:
    std::string buffer_;
    std::size_t read_ = 0;
};

}  // namespace velmor::host::fetch
