#pragma once

#include <string_view>

namespace velmor::host {

// Fixed at build time.
struct AppIdentity {
    static constexpr std::string_view kProductName = "velmor";
    static constexpr std::string_view kWindowTitle = "Velmor";
    static constexpr std::string_view kIdentifier = "com.velmor.app";
    static constexpr std::string_view kVersion = VELMOR_VERSION;
    static constexpr std::string_view kWindowLabel = "main";
};

}  // namespace velmor::host
