#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace velmor::host {

enum class RunsOn { UiThread, Pool };

struct AllowedOperation {
    std::string_view name;
    RunsOn runsOn;
};

// Every operation the front end may ask the host for, and where it runs. Anything not listed is refused.
std::span<const AllowedOperation> allowList();
std::optional<RunsOn> findAllowed(std::string_view operation);

}  // namespace velmor::host
