/*
 * Shows a message box through SDL and blocks until it is answered. Each button's id is its
 * position in the request's list, so the id SDL reports back is already the index the caller
 * expects.
 */
#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/dialog/MessageBoxRequest.hpp"

namespace velmor::host {

namespace {

Uint32 iconFlag(MessageBoxRequest::Kind kind) {
    switch (kind) {
        case MessageBoxRequest::Kind::Warning:
            return SDL_MESSAGEBOX_WARNING;
        case MessageBoxRequest::Kind::Error:
            return SDL_MESSAGEBOX_ERROR;
        // Info shares the return below the switch, so a value outside the enum gets an icon too.
        case MessageBoxRequest::Kind::Info:
            break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

}  // namespace

int showSdlMessageBox(const MessageBoxRequest& request, SDL_Window* parent) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t index = 0; index < request.buttons.size(); ++index) {
        Uint32 flags = 0;
        if (index == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // A separate test and not an else, because a lone button is both first and last and takes
        // both flags. With OK and Cancel, Return picks 0 and Escape picks 1.
        if (index + 1 == request.buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, static_cast<int>(index), request.buttons[index].c_str()});
    }
    // Only borrows the strings and the button array, so both must stay unchanged until the call
    // returns.
    const SDL_MessageBoxData box{iconFlag(request.kind) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 parent,
                                 request.title.c_str(),
                                 request.message.c_str(),
                                 static_cast<int>(buttons.size()),
                                 buttons.data(),
                                 nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        throw std::runtime_error(std::string("cannot show a message box: ") + SDL_GetError());
    }
    return chosen;
}

}  // namespace velmor::host
