#pragma once
// libcurl, loaded when the first transfer starts rather than with the program:
// linked in, it and the TLS libraries it pulls in cost every start-up several
// milliseconds of loading, relocating and initialising, and most runs never
// fetch anything. The functions the HTTP client uses, resolved once.

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace engine {

class CurlLibrary {
public:
    // Loaded and initialised (curl_global_init) on the first call; null when the
    // library or one of its functions is missing.
    static const CurlLibrary* get();

    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;

private:
    CurlLibrary() = default;
    bool load();
};

}  // namespace engine
