#pragma once
// SdlPads: the game controllers plugged in, through SDL's game controller
// support. A pad plugged in while the game runs is opened on its arrival
// event, one pulled out is closed and its held buttons let go; the buttons of
// all pads together write one pad into the input state (a button is down while
// any pad holds it).
//
// Pads SDL does not know come with a mapping file in SDL's own format (lines as
// in the community's gamecontrollerdb.txt), read before any pad is opened.
//
//   SdlPads pads(user_dir + "/gamecontrollerdb.txt");   // after SDL_Init of the video
//   while (SDL_PollEvent(&e)) pads.handle(e, input);

#include <map>
#include <set>
#include <string>

#include "platform/input/InputState.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace platform {

class SdlPads {
public:
    /// Starts SDL's game controller subsystem (without it, a logged warning, no pad is seen)
    /// and adds the mappings of `mappings_file` when there is one; a file that cannot be
    /// read or holds no mapping is logged and left out.
    explicit SdlPads(const std::string& mappings_file = "");
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    /// Takes a pad event (arrival, removal, button) into input; false for any other event.
    bool handle(const SDL_Event& e, InputState& input);
    /// Lets go of every held button (the window lost the focus: their releases go elsewhere).
    void release_all(InputState& input);

private:
    void press(int pad, PadButton button, InputState& input);
    void release(int pad, PadButton button, InputState& input);
    bool held_elsewhere(int pad, PadButton button) const;

    bool started_ = false;
    std::map<int, _SDL_GameController*> open_;   // by SDL's instance id
    std::map<int, std::set<PadButton>> held_;    // by SDL's instance id
};

}  // namespace platform
