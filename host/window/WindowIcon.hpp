#pragma once

#include <filesystem>

struct SDL_Window;

namespace velmor::host {

// Gives the window the picture in `pngFile` as its icon. A missing or unreadable picture leaves the
// window without one.
void applyWindowIcon(SDL_Window* window, const std::filesystem::path& pngFile);

}  // namespace velmor::host
