/*
 * Parses semantic versions and orders them. parse() strips the text from the right, first the
 * build data, then the pre-release, until only the three numbers remain; build data is checked but
 * not stored, so it cannot affect a comparison. The comparison relies on what parse() refuses,
 * above all leading zeros in numeric identifiers.
 */
#include "host/update/SemanticVersion.hpp"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace velmor::host {

namespace {

bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool isIdentifier(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    });
}

// A number without leading zeros that fits 64 bits.
std::optional<std::uint64_t> parseNumber(std::string_view text) {
    // "0" passes but "01" does not; from_chars reports a value above 64 bits as an error.
    if (!isDigits(text) || (text.size() > 1 && text.front() == '0')) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // When no separator is left, `end` is npos and substr() cuts the huge count to the rest of
        // the text. Empty parts are kept: "a..b" gives three parts and an empty text gives one,
        // which lets the callers refuse them.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Numeric identifiers sort numerically and below alphanumeric ones, which sort as text.
std::strong_ordering compareIdentifiers(const std::string& a, const std::string& b) {
    const bool aNumeric = isDigits(a);
    const bool bNumeric = isDigits(b);
    if (aNumeric && bNumeric) {
        // Without leading zeros the longer number is the larger, so "9" sorts below "10" by
        // length, and equal lengths compare correctly as text.
        if (a.size() != b.size()) return a.size() <=> b.size();
        return a.compare(b) <=> 0;
    }
    if (aNumeric != bNumeric) return aNumeric ? std::strong_ordering::less : std::strong_ordering::greater;
    return a.compare(b) <=> 0;
}

}  // namespace

std::optional<SemanticVersion> SemanticVersion::parse(std::string_view text) {
    // The plus goes first because build data may contain a dash. "1.2.3-rc.1+b-7" loses "b-7"
    // here, then splits at its first dash into "1.2.3" and "rc.1".
    if (const auto plus = text.find('+'); plus != std::string_view::npos) {
        for (const auto identifier : split(text.substr(plus + 1), '.')) {
            if (!isIdentifier(identifier)) return std::nullopt;
        }
        text = text.substr(0, plus);
    }
    SemanticVersion version;
    if (const auto dash = text.find('-'); dash != std::string_view::npos) {
        for (const auto identifier : split(text.substr(dash + 1), '.')) {
            // An all-digit identifier must also be a proper number: "1.0.0-01" is refused, while
            // "1.0.0-0a" is accepted as alphanumeric.
            if (!isIdentifier(identifier) || (isDigits(identifier) && !parseNumber(identifier)))
                return std::nullopt;
            version.preRelease_.emplace_back(identifier);
        }
        text = text.substr(0, dash);
    }
    const auto numbers = split(text, '.');
    if (numbers.size() != 3) return std::nullopt;
    const auto major = parseNumber(numbers[0]);
    const auto minor = parseNumber(numbers[1]);
    const auto patch = parseNumber(numbers[2]);
    if (!major || !minor || !patch) return std::nullopt;
    version.major_ = *major;
    version.minor_ = *minor;
    version.patch_ = *patch;
    return version;
}

std::strong_ordering SemanticVersion::operator<=>(const SemanticVersion& other) const {
    if (const auto order =
            std::tie(major_, minor_, patch_) <=> std::tie(other.major_, other.minor_, other.patch_);
        order != 0) {
        return order;
    }
    const bool isRelease = preRelease_.empty();
    const bool otherIsRelease = other.preRelease_.empty();
    // False orders below true, so a pre-release sorts below its release; two releases with the
    // same numbers are equal.
    if (isRelease || otherIsRelease) return isRelease <=> otherIsRelease;
    const std::size_t common = std::min(preRelease_.size(), other.preRelease_.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const auto order = compareIdentifiers(preRelease_[i], other.preRelease_[i]); order != 0)
            return order;
    }
    // With all shared identifiers equal, the longer list is higher: "1.0.0-rc" is below
    // "1.0.0-rc.1".
    return preRelease_.size() <=> other.preRelease_.size();
}

}  // namespace velmor::host
