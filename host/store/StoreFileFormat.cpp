#include "host/store/StoreFileFormat.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace velmor::host {

namespace {

using bridge::Json;

void appendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Large enough for every double in fixed notation (up to 309 integer digits and a sign).
    std::array<char, 400> buffer{};
    const bool integral = value == std::trunc(value);
    const auto format = integral ? std::chars_format::fixed : std::chars_format::general;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    std::string text(buffer.data(), end);
    // A fraction only needs an exponent below 1e-4, always negative: "1e-07" is shorter as "1e-7".
    if (const auto exponent = text.find("e-0"); exponent != std::string::npos) {
        const auto digits = text.find_first_not_of('0', exponent + 2);
        text.erase(exponent + 2, digits - (exponent + 2));
    }
    out += text;
}

void appendIndent(std::string& out, int level) {
    out.append(static_cast<std::size_t>(level) * 2, ' ');
}

void appendValue(std::string& out, const Json& value, int level) {
    switch (value.type()) {
        case Json::value_t::object:
        case Json::value_t::array: {
            const bool isObject = value.is_object();
            if (value.empty()) {
                out += isObject ? "{}" : "[]";
                return;
            }
            out += isObject ? "{\n" : "[\n";
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out += ",\n";
                first = false;
                appendIndent(out, level + 1);
                if (isObject) {
                    out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
                    out += ": ";
                }
                appendValue(out, *it, level + 1);
            }
            out += '\n';
            appendIndent(out, level);
            out += isObject ? '}' : ']';
            return;
        }
        case Json::value_t::number_float:
            appendNumber(out, value.get<double>());
            return;
        default:
            // Strings, integers, booleans and null: nlohmann's compact form is already the file's form.
            out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
    }
}

}  // namespace

std::string formatStoreFile(const bridge::Json& contents) {
    std::string out;
    appendValue(out, contents, 0);
    return out;
}

std::optional<bridge::Json> parseStoreFile(std::string_view text) {
    bool tooDeep = false;
    // The parser's callback sees each container as it opens, at its depth (0 for the top level); a
    // refused one is skipped without being built, and the parse goes on only to reach the end.
    const Json::parser_callback_t check = [&tooDeep](int depth, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) && depth >= MAX_STORE_NESTING) {
            tooDeep = true;
        }
        // A number beyond a double's range reads as null, which is how it would be written.
        if (event == Event::value && parsed.is_number_float() && !std::isfinite(parsed.get<double>())) {
            parsed = nullptr;
        }
        return !tooDeep;
    };
    Json parsed = Json::parse(text, check, false);
    if (tooDeep || !parsed.is_object()) return std::nullopt;
    return parsed;
}

bool nestsDeeperThan(const bridge::Json& value, int levels) {
    if (!value.is_structured()) return false;
    if (levels <= 0) return true;
    for (const auto& element : value) {
        if (nestsDeeperThan(element, levels - 1)) return true;
    }
    return false;
}

}  // namespace velmor::host
