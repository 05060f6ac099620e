/*
 * Stores typed values in a request's option bag under fixed keys and reads them back. Each setter
 * and its getter must agree on both the key and the exact stored type.
 */
#include "backend/http/HttpRequestOptions.h"

namespace Corvella::Http {

namespace {

constexpr const char* ResponseFileKey = "_cv_response_file";
constexpr const char* MaxBufferKey = "_cv_max_response_content_buffer_size";

template <typename T> std::optional<T> Read(const HttpRequestMessage& request, const char* key) {
    const auto it = request.Options().find(key);
    if (it == request.Options().end()) {
        return std::nullopt;
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a value
    // of another type reads as absent.
    if (const auto* value = std::any_cast<T>(&it->second)) {
        return *value;
    }
    return std::nullopt;
}

} // namespace

void HttpRequestOptions::SetResponseFile(HttpRequestMessage& request, std::filesystem::path file) {
    request.Options()[ResponseFileKey] = std::move(file);
}

std::optional<std::filesystem::path> HttpRequestOptions::ResponseFile(const HttpRequestMessage& request) {
    return Read<std::filesystem::path>(request, ResponseFileKey);
}

void HttpRequestOptions::SetMaxResponseContentBufferSize(HttpRequestMessage& request, std::int64_t bytes) {
    // Stored as std::int64_t, the type the getter asks for; a plain int under this key would not
    // be found.
    request.Options()[MaxBufferKey] = bytes;
}

std::optional<std::int64_t> HttpRequestOptions::MaxResponseContentBufferSize(const HttpRequestMessage& request) {
    return Read<std::int64_t>(request, MaxBufferKey);
}

} // namespace Corvella::Http
