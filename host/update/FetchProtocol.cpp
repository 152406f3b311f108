/*
 * Writes the request as JSON and reads it back, and packs the helper's answer into tagged,
 * length-prefixed records. RecordReader undoes that packing: feed appends to one buffer, and next
 * moves read_ across it one whole record at a time, returning views into the buffer instead of
 * copies. Bad request text becomes std::invalid_argument, bad record bytes become HttpError, and
 * an incomplete record is no error, only a reason to wait for more bytes.
 */
#include "host/update/FetchProtocol.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "host/update/LittleEndian.hpp"

namespace velmor::host::fetch {

namespace {

using Json = nlohmann::json;

constexpr std::size_t HEADER_SIZE = 5;
// Far above what the helper sends at once (a network read, or an error text).
constexpr std::uint32_t MAX_PAYLOAD = 16u << 20;
// Stands for an absent content length on the wire, so that a beginning's payload has a fixed size.
constexpr std::uint64_t NO_LENGTH = ~std::uint64_t{0};

std::chrono::milliseconds milliseconds(const Json& request, const char* name) {
    return std::chrono::milliseconds(request.at(name).get<std::int64_t>());
}

}  // namespace

std::string encodeRequest(const HttpRequest& request) {
    Json json = {{"url", request.url},
                 {"headers", request.headers},
                 {"proxy", request.proxy},
                 {"connectTimeoutMs", request.connectTimeout.count()},
                 {"totalTimeoutMs", request.totalTimeout.count()},
                 {"stallTimeoutMs", request.stallTimeout.count()}};
    // The key is left out when no path is set, and decodeRequest takes its absence as unset.
    if (request.trustedCertificates) {
        const auto path = request.trustedCertificates->u8string();
        json["trustedCertificates"] = std::string(path.begin(), path.end());
    }
    return json.dump();
}

HttpRequest decodeRequest(std::string_view text) {
    // Malformed JSON, a missing key and a wrong value type all throw classes derived from
    // Json::exception, so one handler covers them.
    try {
        const Json json = Json::parse(text);
        HttpRequest request;
        request.url = json.at("url").get<std::string>();
        request.headers = json.at("headers").get<std::map<std::string, std::string>>();
        request.proxy = json.at("proxy").get<std::string>();
        request.connectTimeout = milliseconds(json, "connectTimeoutMs");
        request.totalTimeout = milliseconds(json, "totalTimeoutMs");
        request.stallTimeout = milliseconds(json, "stallTimeoutMs");
        if (const auto found = json.find("trustedCertificates"); found != json.end()) {
            const auto path = found->get<std::string>();
            request.trustedCertificates = std::filesystem::path(std::u8string(path.begin(), path.end()));
        }
        return request;
    } catch (const Json::exception& error) {
        throw std::invalid_argument(std::string("not a fetch request: ") + error.what());
    }
}

std::string encodeBegin(const Begin& begin) {
    std::string payload;
    // Widening through a signed type keeps the sign whatever the size of long: -1 becomes eight
    // 0xFF bytes, and decodeBegin casts back the same way.
    appendLittleEndian(payload, static_cast<std::uint64_t>(static_cast<std::int64_t>(begin.status)));
    appendLittleEndian(payload, begin.contentLength.value_or(NO_LENGTH));
    return encodeRecord(Tag::Begin, payload);
}

std::string encodeRecord(Tag tag, std::string_view payload) {
    // A Chunk holding "abc" becomes eight bytes: 'C', 03 00 00 00, then the text.
    std::string record;
    record.reserve(HEADER_SIZE + payload.size());
    record.push_back(static_cast<char>(tag));
    appendLittleEndian(record, static_cast<std::uint32_t>(payload.size()));
    record.append(payload);
    return record;
}

void RecordReader::feed(std::string_view bytes) {
    // Consumed bytes are dropped here and not in next, because the payload that next returned
    // still points at them.
    buffer_.erase(0, read_);
    read_ = 0;
    buffer_.append(bytes);
}

std::optional<Record> RecordReader::next() {
    const std::string_view rest = std::string_view(buffer_).substr(read_);
    if (rest.size() < HEADER_SIZE) return std::nullopt;
    const char tag = rest[0];
    // The tag and length are checked before the payload is complete, so a bad stream fails at once
    // instead of buffering up to 4 GiB.
    if (tag != static_cast<char>(Tag::Begin) && tag != static_cast<char>(Tag::Chunk) &&
        tag != static_cast<char>(Tag::Failure)) {
        throw HttpError("the fetch helper sent an unknown record");
    }
    const auto length = readLittleEndian<std::uint32_t>(rest.substr(1));
    if (length > MAX_PAYLOAD) throw HttpError("the fetch helper sent an oversized record");
    // read_ has not moved yet, so the next call starts again at the same header.
    if (rest.size() < HEADER_SIZE + length) return std::nullopt;
    read_ += HEADER_SIZE + length;
    return Record{static_cast<Tag>(tag), rest.substr(HEADER_SIZE, length)};
}

Begin RecordReader::decodeBegin(std::string_view payload) {
    if (payload.size() != 16) throw HttpError("the fetch helper sent a malformed beginning");
    const auto length = readLittleEndian<std::uint64_t>(payload.substr(8));
    return {static_cast<long>(static_cast<std::int64_t>(readLittleEndian<std::uint64_t>(payload))),
            length == NO_LENGTH ? std::nullopt : std::optional<std::uint64_t>(length)};
}

}  // namespace velmor::host::fetch
