/*
 * Turns the JSON body of a release server into a checked manifest and picks one platform's
 * download from it. parse() reads the version, the optional texts and the date, then tests each
 * download the body offers, so a broken entry is refused before anyone asks for it. The JSON
 * itself is kept in the manifest, and downloadFor() reads the url and signature from it again on
 * demand.
 */
#include "host/update/ReleaseManifest.hpp"

#include <regex>

namespace velmor::host {

namespace {

using nlohmann::json;

std::string notSet(std::string_view field) {
    return "the `" + std::string(field) + "` field was not set on the updater response";
}

// The text under `field`, nothing when it is absent or null; a value of another type is refused.
std::optional<std::string> optionalText(const json& object, const char* field) {
    const auto it = object.find(field);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string())
        throw ManifestError("invalid type for `" + std::string(field) + "`: expected a string");
    return it->get<std::string>();
}

std::string requiredText(const json& object, const char* field) {
    auto text = optionalText(object, field);
    if (!text) throw ManifestError(notSet(field));
    return std::move(*text);
}

ReleaseDownload downloadOf(const json& object) {
    return {requiredText(object, "url"), requiredText(object, "signature")};
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    // The table is indexed by `month - 1`, so the caller must have checked that month is 1 to 12.
    // February 2000 has 29 days (divisible by 400), February 1900 has 28.
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : DAYS[month - 1];
}

}  // namespace

bool isRfc3339DateTime(std::string_view text) {
    // Built once, on the first call. The pattern fixes the digit count of each group, so the
    // conversions below cannot overflow an int; ranges are checked afterwards.
    static const std::regex PATTERN(
        R"(^(\d{4})-(\d{2})-(\d{2})[Tt ](\d{2}):(\d{2}):(\d{2})(\.\d+)?([Zz]|[+-](\d{2}):(\d{2}))$)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(text.begin(), text.end(), match, PATTERN)) return false;
    const auto number = [&match](int group) { return std::stoi(match[group].str()); };
    const int year = number(1);
    const int month = number(2);
    if (month < 1 || month > 12) return false;
    const int day = number(3);
    // Groups 9 and 10 exist only for a numeric offset such as "+01:00". With "Z" they are
    // unmatched, and converting their empty text would throw, so the match is tested first.
    const bool offsetValid = !match[9].matched || (number(9) < 24 && number(10) < 60);
    // A seconds value of 60 is let through for leap seconds. "2026-02-29T12:00:00Z" fails here,
    // since 2026 is not a leap year.
    return day >= 1 && day <= daysInMonth(year, month) && number(4) < 24 && number(5) < 60 &&
           number(6) <= 60 && offsetValid;
}

ReleaseManifest ReleaseManifest::parse(std::string_view body) {
    json raw = json::parse(body, nullptr, false);
    // With exceptions turned off the parser returns a discarded value. Its exception type differs
    // from ManifestError so that fetchManifest() can tell a non-JSON answer from a bad manifest.
    if (raw.is_discarded()) throw std::invalid_argument("the release JSON is not JSON");
    if (!raw.is_object()) throw ManifestError("the release JSON is not an object");

    ReleaseManifest manifest;
    manifest.versionText = requiredText(raw, "version");
    const auto version = SemanticVersion::parse(manifest.versionText);
    if (!version) throw ManifestError("invalid value for `version`: \"" + manifest.versionText + "\"");
    manifest.version = *version;
    manifest.notes = optionalText(raw, "notes");
    manifest.pubDate = optionalText(raw, "pub_date");
    if (manifest.pubDate && !isRfc3339DateTime(*manifest.pubDate)) {
        throw ManifestError("invalid value for `pub_date`: \"" + *manifest.pubDate +
                            "\" is not an RFC 3339 date and time");
    }

    if (const auto platforms = raw.find("platforms"); platforms != raw.end() && !platforms->is_null()) {
        if (!platforms->is_object()) throw ManifestError("invalid type for `platforms`: expected an object");
        for (const auto& entry : platforms->items()) {
            if (!entry.value().is_object()) {
                throw ManifestError("invalid type for platform `" + entry.key() + "`: expected an object");
            }
            // Called only for its checks; the result is dropped. One entry without a url or
            // signature refuses the whole manifest, even for other platforms.
            downloadOf(entry.value());
        }
    } else {
        downloadOf(raw);
    }
    // Moved last, because the lookups above still read `raw`.
    manifest.raw = std::move(raw);
    return manifest;
}

ReleaseDownload ReleaseManifest::downloadFor(std::string_view platformKey) const {
    const auto platforms = raw.find("platforms");
    // Absent and null `platforms` are treated alike, as in parse(). An empty object is different:
    // it has platforms, so every key fails below.
    if (platforms == raw.end() || platforms->is_null()) return downloadOf(raw);
    const auto entry = platforms->find(platformKey);
    if (entry == platforms->end()) {
        throw ManifestError("the platform `" + std::string(platformKey) +
                            "` was not found on the response `platforms` object");
    }
    return downloadOf(*entry);
}

}  // namespace velmor::host
