#pragma once
// ObjectLoader: turns a map's object files into sprites, sounds and anomalies.

namespace game {

class ObjectLoader {};

}  // namespace game
