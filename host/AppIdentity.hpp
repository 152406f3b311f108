/*
 * Holds the program's names and version as compile-time constants; the version text comes from the
 * VELMOR_VERSION macro, which must be defined when this is compiled.
 */
#pragma once

#include <string_view>

namespace velmor::host {

// Fixed at build time.
struct AppIdentity {
    static constexpr std::string_view PRODUCT_NAME = "velmor";
    static constexpr std::string_view WINDOW_TITLE = "Velmor";
    static constexpr std::string_view IDENTIFIER = "com.velmor.app";
    static constexpr std::string_view VERSION = VELMOR_VERSION;
    static constexpr std::string_view WINDOW_LABEL = "main";
};

}  // namespace velmor::host
