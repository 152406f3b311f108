#pragma once

namespace velmor::host {

// SDL's video and event subsystems for the life of the host; the hints that shape them are set first.
class SdlVideo {
public:
    SdlVideo();  // throws std::runtime_error when SDL cannot start
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo();
};

}  // namespace velmor::host
