/*
 * Performs a blocking HTTPS GET with libcurl and streams the answer into a sink. libcurl hands
 * body data to receive(), which announces status and length to the sink before the first chunk;
 * the sink can stop the transfer by returning false. get() then tells the endings apart: stopped
 * by the sink is a plain return, failed or cancelled is an HttpError.
 */
#include "host/fetch/CurlHttpClient.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace velmor::host {

namespace {

constexpr long MAX_REDIRECTS = 5;

struct EasyCloser {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListCloser {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What get() and receive() share for one request. begun keeps the sink's begin() to a single call
// ahead of the chunks; stopped marks an end the sink asked for.
struct Transfer {
    CURL* easy;
    HttpResponseSink& sink;
    bool begun = false;
    bool stopped = false;

    bool begin() {
        begun = true;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // libcurl gives -1 for an unknown length, which becomes nullopt; 0 is a real length.
        const auto announced = length >= 0 ? std::optional<std::uint64_t>(length) : std::nullopt;
        stopped = !sink.begin(status, announced);
        return !stopped;
    }
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // By the first body bytes the headers are in, so status and length can be asked for.
    if (!transfer.begun && !transfer.begin()) return CURL_WRITEFUNC_ERROR;
    if (!transfer.sink.chunk(std::string_view(data, length))) {
        transfer.stopped = true;
        return CURL_WRITEFUNC_ERROR;
    }
    return length;
}

// libcurl calls this repeatedly during the transfer, and a nonzero result aborts it. A null flag
// means the request cannot be cancelled.
int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel != nullptr && *cancel ? 1 : 0;
}

// The value goes through C varargs, so its type must be exactly the one the option expects; hence
// 1L and the casts to long in get().
void set(CURL* easy, CURLoption option, auto value) {
    if (const CURLcode code = curl_easy_setopt(easy, option, value); code != CURLE_OK) {
        throw HttpError(curl_easy_strerror(code));
    }
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlHttpClient::get(const HttpRequest& request, HttpResponseSink& sink) {
    const std::unique_ptr<CURL, EasyCloser> easy(curl_easy_init());
    if (!easy) throw HttpError("the network library could not start a request");
    std::unique_ptr<curl_slist, ListCloser> headers;
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown == nullptr) throw HttpError("out of memory for the request headers");
        // The grown list contains the old one, so ownership is let go first; otherwise reset()
        // would free nodes still in use.
        headers.release();
        headers.reset(grown);
    }

    Transfer transfer{easy.get(), sink};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = easy.get();
    set(handle, CURLOPT_URL, request.url.c_str());
    set(handle, CURLOPT_HTTPGET, 1L);
    set(handle, CURLOPT_PROTOCOLS_STR, "https");
    set(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(handle, CURLOPT_FOLLOWLOCATION, 1L);
    set(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    set(handle, CURLOPT_HTTPHEADER, headers.get());
    set(handle, CURLOPT_WRITEFUNCTION, receive);
    set(handle, CURLOPT_WRITEDATA, &transfer);
    set(handle, CURLOPT_ERRORBUFFER, errorText);
    set(handle, CURLOPT_NOSIGNAL, 1L);
    set(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    set(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    // Rounded up to whole seconds: 1500 ms gives 2499 / 1000 = 2. Rounding down would turn 500 ms
    // into 0, which switches the check off.
    if (request.stallTimeout.count() > 0) {
        // Less than one byte a second for the whole stall time counts as a silent server.
        set(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>((request.stallTimeout.count() + 999) / 1000));
    }
    set(handle, CURLOPT_NOPROGRESS, 0L);
    set(handle, CURLOPT_XFERINFOFUNCTION, checkCancel);
    set(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
    if (!request.proxy.empty()) set(handle, CURLOPT_PROXY, request.proxy.c_str());
    if (request.trustedCertificates) {
        set(handle, CURLOPT_CAINFO, request.trustedCertificates->c_str());
        set(handle, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
#ifdef _WIN32
    set(handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#endif

    const CURLcode result = curl_easy_perform(handle);
    // Tested before the result, because a stop by the sink comes back from libcurl as a write
    // error.
    if (transfer.stopped) return;
    if (result != CURLE_OK) throw HttpError(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
    // A response without a body does not reach receive(), so the sink learns its status here.
    if (!transfer.begun) transfer.begin();
}

}  // namespace velmor::host
