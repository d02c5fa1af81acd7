/*
 * Loads libcurl at run time and fills a table of function pointers, so the program can start where
 * the library is absent. The first get() runs load(), and later calls return the same table or the
 * same null.
 */
#include "engine/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

// F is deduced from the member being filled, so nothing checks that the named symbol really has
// that signature.
template <class F>
bool resolve(void* library, const char* name, F*& out) {
    out = reinterpret_cast<F*>(dlsym(library, name));
    return out != nullptr;
}

}  // namespace

bool CurlLibrary::load() {
    // Kept for the whole run: libcurl is never unloaded.
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    // The chain stops at the first missing symbol. global_init comes last, and runs only once its
    // own pointer and the others are resolved.
    return resolve(lib, "curl_global_init", global_init) && resolve(lib, "curl_easy_init", easy_init) &&
           resolve(lib, "curl_easy_cleanup", easy_cleanup) && resolve(lib, "curl_easy_setopt", easy_setopt) &&
           resolve(lib, "curl_easy_getinfo", easy_getinfo) && resolve(lib, "curl_easy_strerror", easy_strerror) &&
           resolve(lib, "curl_multi_init", multi_init) && resolve(lib, "curl_multi_cleanup", multi_cleanup) &&
           resolve(lib, "curl_multi_add_handle", multi_add_handle) &&
           resolve(lib, "curl_multi_remove_handle", multi_remove_handle) &&
           resolve(lib, "curl_multi_perform", multi_perform) && resolve(lib, "curl_multi_info_read", multi_info_read) &&
           resolve(lib, "curl_slist_append", slist_append) && resolve(lib, "curl_slist_free_all", slist_free_all) &&
           global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

const CurlLibrary* CurlLibrary::get() {
    // Made once, on whichever thread asks first; a failed load is not tried again.
    static const CurlLibrary* library = [] {
        // Never freed after a successful load, so the pointer stays valid until the process ends.
        auto* l = new CurlLibrary();
        if (l->load()) return static_cast<const CurlLibrary*>(l);
        delete l;
        return static_cast<const CurlLibrary*>(nullptr);
    }();
    return library;
}

}  // namespace engine
