// An object file's text through the object factory, into the running shift of a shipped map
// (endless, without losses): the node it makes goes on its camera as the map loader puts it
// there, is activated where it can be, spotted (its animations start), played for a few
// frames, fixed and removed. None of it faults, whatever the file holds.
#include "FuzzShift.hpp"
#include "game/anomaly/CAnomaly.hpp"
#include "game/audio/CSound.hpp"
#include "game/content/ObjectLoader.hpp"

namespace {

// What the map loader and a shift do with an anomaly: activated off screen, spotted on a
// camera switch, played, fixed.
void play(game::CAnomaly& anomaly) {
    fuzz::Shift& s = fuzz::shift();
    game::CAnomalySystem& system = *s.program.game().anomaly_system;
    for (int i = 0; i < s.screen().camera_count && s.screen().selected_camera == anomaly.camera_id; ++i)
        s.screen().switch_camera(+1);
    system.anomaly_cldwn = 0;
    anomaly.cooldown = 0;
    anomaly.try_to_active();
    s.screen().switch_camera(+1);
    s.program.frames(4);
    anomaly.try_to_fix();
    s.program.frames(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Shift& s = fuzz::seeded_shift();
    game::GameContext& g = s.program.game();
    platform::ConfigFile cfg;
    cfg.parse(fuzz::text_of(data, size), "fuzz.object");  // a file that does not parse is an empty one
    game::LoadedObject obj = g.object_loader->load_object(cfg, "fuzz/object");
    if (!obj.node) return 0;
    platform::Node2D* camera = g.location_loader->get_camera(obj._camera);
    if (!camera) return 0;
    obj.node->set_name("fuzz/object");
    if (auto* a = dynamic_cast<game::CAnomaly*>(obj.node.get())) a->camera_id = obj._camera;
    if (auto* snd = dynamic_cast<game::CSound*>(obj.node.get())) snd->camera_id = obj._camera;
    const std::size_t before = camera->child_count();
    platform::Node* node = camera->add_child(std::move(obj.node));
    if (auto* a = dynamic_cast<game::CAnomaly*>(node)) play(*a);
    else s.program.frames(1);
    // The object and what it added beside itself (a sound state's sound) go.
    while (camera->child_count() > before) camera->remove_child(camera->children().back().get());
    s.program.frames(1);
    return 0;
}
