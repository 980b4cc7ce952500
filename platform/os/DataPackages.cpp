#include "platform/os/DataPackages.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <set>
#endif

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
// The page fetches NAME.data with its progress, then fetches and runs NAME.js, the
// package's loader made by emscripten's file packager, which writes the files into the
// data root from the bytes fetched here (its hook getPreloadedPackage) instead of
// fetching them itself.
// States: 0 fetching, 1 ready, 2 failed; `status` is the HTTP status of a failure (0: the
// network or the loader failed, -1: no byte came for the host page's downloadStallSeconds,
// 20 s where it sets none).
EM_JS(void, watchpost_fetch_package, (const char* name_ptr), {
    var name = UTF8ToString(name_ptr);
    var all = Module.watchpostPackages || (Module.watchpostPackages = {});
    var fetched = Module.watchpostFetched || (Module.watchpostFetched = {});
    if (!Module.watchpostHookInstalled) {
        Module.watchpostHookInstalled = true;
        var earlier = Module.getPreloadedPackage;
        Module.getPreloadedPackage = function(remote, size) {
            var base = remote.substring(remote.lastIndexOf('/') + 1);
            if (fetched[base]) {
                var bytes = fetched[base];
                delete fetched[base];
                return bytes;
            }
            return earlier ? earlier(remote, size) : null;
        };
    }
    var p = all[name] = {state: 0, loaded: 0, total: 0, status: 0};
    var timer = 0;
    var fail = function(status) {
        clearTimeout(timer);
        p.state = 2;
        p.status = status;
    };
    // One file of the package, which fails on a stall as well; the data's bytes are its progress.
    var get = function(file, type, done) {
        var xhr = new XMLHttpRequest();
        var watch = function() {
            clearTimeout(timer);
            timer = setTimeout(function() {
                xhr.abort();
                fail(-1);
            }, (Module.downloadStallSeconds || 20) * 1000);
        };
        xhr.open('GET', file, true);
        xhr.responseType = type;
        xhr.onprogress = function(e) {
            watch();
            if (type !== 'arraybuffer') return;
            p.loaded = e.loaded;
            if (e.lengthComputable) p.total = e.total;
        };
        xhr.onerror = function() { fail(0); };
        xhr.onload = function() {
            clearTimeout(timer);
            if (xhr.status !== 200 || !xhr.response) return fail(xhr.status);
            done(xhr.response);
        };
        watch();
        xhr.send(null);
    };
    get(name + '.data', 'arraybuffer', function(bytes) {
        p.loaded = p.total = bytes.byteLength;
        fetched[name + '.data'] = bytes;
        get(name + '.js', 'text', function(code) {
            // The loader runs as it is put in; one that ran took its bytes, one that did not
            // leaves the map without files.
            var loader = document.createElement('script');
            loader.text = code;
            document.body.appendChild(loader);
            if (fetched[name + '.data']) return fail(0);
            if (p.state === 0) p.state = 1;
        });
    });
});

EM_JS(int, watchpost_package_state, (const char* name_ptr, double* numbers), {
    var p = (Module.watchpostPackages || {})[UTF8ToString(name_ptr)];
    if (!p) return -1;
    HEAPF64[numbers >> 3] = p.loaded;
    HEAPF64[(numbers >> 3) + 1] = p.total;
    HEAPF64[(numbers >> 3) + 2] = p.status;
    return p.state;
});

class PagePackages : public DataPackages {
public:
    void fetch(const std::string& name) override {
        const State state = progress(name).state;
        if (state == State::Ready || (state == State::Fetching && asked_.count(name))) return;
        asked_.insert(name);
        watchpost_fetch_package(name.c_str());
    }
    Progress progress(const std::string& name) const override {
        double numbers[3] = {0, 0, 0};
        const int state = watchpost_package_state(name.c_str(), numbers);
        Progress p;
        p.loaded = static_cast<std::uint64_t>(numbers[0]);
        p.total = static_cast<std::uint64_t>(numbers[1]);
        if (state == 1) p.state = State::Ready;
        if (state == 2) {
            p.state = State::Failed;
            const int status = static_cast<int>(numbers[2]);
            p.error = status > 0   ? "the server answered " + std::to_string(status) + " for " + name + ".data"
                      : status < 0 ? "no byte of " + name + ".data came for a while: the download stalled"
                                   : "the network failed while fetching " + name;
        }
        return p;
    }

private:
    std::set<std::string> asked_;
};
#endif

// The desktop's data root holds every map folder whole.
class WholeDataRoot : public DataPackages {
public:
    void fetch(const std::string&) override {}
    Progress progress(const std::string&) const override {
        Progress p;
        p.state = State::Ready;
        return p;
    }
};

}  // namespace

std::shared_ptr<DataPackages> DataPackages::of_this_build() {
#ifdef __EMSCRIPTEN__
    return std::make_shared<PagePackages>();
#else
    return std::make_shared<WholeDataRoot>();
#endif
}

}  // namespace platform
