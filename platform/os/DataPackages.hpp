#pragma once
// DataPackages: parts of the data root that arrive while the game runs. The web
// page starts with what its first screens need and fetches a map's pictures and
// sounds as a package of their own when that map is chosen; on the desktop the
// data root is whole, so every package is there from the start.
//
//   packages.fetch("map-russian_town");                 // once, when the map is chosen
//   auto p = packages.progress("map-russian_town");     // each frame until Ready or Failed
//
// Nothing blocks: a fetch goes on in the browser between frames, and its files are in
// the data root once its progress reads Ready.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class DataPackages {
public:
    enum class State { Fetching, Ready, Failed };
    struct Progress {
        State state = State::Fetching;
        std::uint64_t loaded = 0;  ///< bytes received so far
        std::uint64_t total = 0;   ///< bytes of the whole package; 0 while unknown
        std::string error;         ///< why it failed, for the log
    };

    virtual ~DataPackages() = default;
    /// Starts fetching the package; one fetched or under way is left as it is, a failed one
    /// is tried again.
    virtual void fetch(const std::string& name) = 0;
    /// Where the package's fetch stands; Fetching for one never asked for.
    virtual Progress progress(const std::string& name) const = 0;

    /// The packages of this build: the page's in the web build, the whole data root elsewhere.
    static std::shared_ptr<DataPackages> of_this_build();
};

}  // namespace platform
