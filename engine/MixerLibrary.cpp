/*
 * Opens the mixer library at run time and fills the table of function pointers that its header
 * lists, so a caller gets either every function or null with a reason.
 */
#include "engine/MixerLibrary.h"

#include <dlfcn.h>

namespace engine {

std::unique_ptr<MixerLibrary> MixerLibrary::load(const std::string& file, std::string& why) {
    // RTLD_NOW makes symbols the library itself cannot resolve fail here, where the reason can be
    // reported, not in a later call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        // dlerror may return null, from which a string must not be built.
        why = error ? error : "cannot open " + file;
        return nullptr;
    }
    std::unique_ptr<MixerLibrary> library(new MixerLibrary());
    // Never closed, not even when a function is missing: its dependencies have
    // run their constructors by now, and some cannot be unloaded safely.
#define VARNELLE_MIXER_RESOLVE(member, name)                                                  \
    library->member = reinterpret_cast<decltype(library->member)>(dlsym(handle, #name)); \
    if (!library->member) {                                                               \
        why = file + " has no " #name;                                                     \
        return nullptr;                                                                   \
    }
    VARNELLE_MIXER_FUNCTIONS(VARNELLE_MIXER_RESOLVE)
#undef VARNELLE_MIXER_RESOLVE
    return library;
}

const MixerLibrary* MixerLibrary::get(std::string* why) {
    struct System {
        std::unique_ptr<MixerLibrary> library;
        std::string why;
    };
    // Initialised once even when threads race here; a null result is kept too.
    static const System system = [] {
        System s;
        s.library = load(kFile, s.why);
        return s;
    }();
    if (why) *why = system.why;
    return system.library.get();
}

}  // namespace engine
