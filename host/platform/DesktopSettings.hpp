#pragma once

#include <optional>
#include <string>

// What the desktop says about itself. Implemented once per operating system.
namespace velmor::host::desktop {

// Physical pixels per logical pixel; 1 when the system does not say.
double displayScale();
// "light" or "dark"; nothing when the system does not say.
std::optional<std::string> colourTheme();

}  // namespace velmor::host::desktop
