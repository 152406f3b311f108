#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::host {

// A semantic version "MAJOR.MINOR.PATCH[-PRERELEASE][+BUILD]", ordered by semantic-version precedence:
// the numbers first, then a pre-release below the same version without one; build data never counts.
class SemanticVersion {
public:
    // Nothing when `text` is not a semantic version.
    static std::optional<SemanticVersion> parse(std::string_view text);

    std::strong_ordering operator<=>(const SemanticVersion& other) const;
    bool operator==(const SemanticVersion& other) const { return (*this <=> other) == 0; }

private:
    std::uint64_t major_ = 0;
    std::uint64_t minor_ = 0;
    std::uint64_t patch_ = 0;
    std::vector<std::string> preRelease_;  // dot-separated identifiers
};

}  // namespace velmor::host
