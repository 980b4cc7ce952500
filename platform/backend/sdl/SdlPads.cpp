/*
 * Opens and closes game controllers as SDL reports them and merges their buttons into one pad on
 * the input state. Device events keep open_ up to date, while button events go through press and
 * release. These record each pad's buttons in held_ and tell the input state when the first pad
 * takes a button or the last lets it go.
 */
#include "platform/backend/sdl/SdlPads.hpp"

#include <SDL2/SDL.h>

#include <string>

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"

namespace platform {

namespace {

void add_mappings(const std::string& path) {
    if (path.empty() || !fs::exists(path)) return;
    std::string why;
    const auto text = fs::read_text_file(path, &why);
    if (!text) {
        log::error("pads: the mapping file " + path + " " + why + "; it is left out");
        return;
    }
    // SDL reads the text in place, so it must outlive this call; the final 1 has SDL close the
    // stream.
    const int added = SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text->data(), int(text->size())), 1);
    if (added < 0)
        log::error("pads: the mapping file " + path + " does not read: " + SDL_GetError() + "; it is left out");
    else if (added == 0)
        log::warning("pads: the mapping file " + path + " adds no mapping for this system");
    else
        log::info("pads: " + std::to_string(added) + " mapping(s) from " + path);
}

}  // namespace

SdlPads::SdlPads(const std::string& mappings_file) {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) {
        log::warning(std::string("pads: game controllers cannot start: ") + SDL_GetError());
        return;
    }
    add_mappings(mappings_file);
}

SdlPads::~SdlPads() {
    // Pads are closed while their subsystem still runs.
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlPads::handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Pads present at the start arrive this way too.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                log::warning(std::string("pads: a pad cannot be opened: ") + SDL_GetError());
                return true;
            }
            // An arrival carries a device index, which can shift as pads come and go; removal and
            // button events carry the instance id, so the maps use that.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (open_.count(id)) {
                SDL_GameControllerClose(pad);  // already open: the count of opens stays one
                return true;
            }
            open_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            log::info(std::string("pads: plugged in: ") + (name ? name : "a pad"));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const int id = e.cdevice.which;
            // Loops over a copy, because release erases from held_[id] and would invalidate the
            // iterator.
            for (PadButton b : std::set<PadButton>(held_[id])) release(id, b, input);
            held_.erase(id);
            if (auto it = open_.find(id); it != open_.end()) {
                SDL_GameControllerClose(it->second);
                open_.erase(it);
                log::info("pads: pulled out");
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            press(e.cbutton.which, e.cbutton.button, input);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            release(e.cbutton.which, e.cbutton.button, input);
            return true;
        default:
            return false;
    }
}

void SdlPads::release_all(InputState& input) {
    for (auto& [id, buttons] : held_)
        for (PadButton b : buttons) input.release_pad(b);
    // With the record empty, a button-up that still arrives finds nothing to erase in release and
    // is dropped.
    held_.clear();
}

bool SdlPads::held_elsewhere(int pad, PadButton button) const {
    for (const auto& [id, buttons] : held_)
        if (id != pad && buttons.count(button)) return true;
    return false;
}

void SdlPads::press(int pad, PadButton button, InputState& input) {
    if (!held_[pad].insert(button).second) return;
    if (!held_elsewhere(pad, button)) input.press_pad(button);
}

void SdlPads::release(int pad, PadButton button, InputState& input) {
    if (held_[pad].erase(button) == 0) return;
    // If pads 0 and 1 both hold a button and pad 0 lets go, nothing is sent; the release goes out
    // with pad 1's.
    if (!held_elsewhere(pad, button)) input.release_pad(button);
}

}  // namespace platform
