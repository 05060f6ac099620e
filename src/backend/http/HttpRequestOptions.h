#pragma once

// Facts about a request that travel in its option bag from the operations that build it down to the
// transport: where a download's body is written, and how large a body held in memory may grow.

#include "backend/http/HttpRequestMessage.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Corvella::Http {

struct HttpRequestOptions {
    // The transport writes a 2xx body straight into this file instead of holding it in memory.
    static void SetResponseFile(HttpRequestMessage& request, std::filesystem::path file);
    static std::optional<std::filesystem::path> ResponseFile(const HttpRequestMessage& request);

    // A body held in memory longer than this fails when it is read (HttpRequestException), and the
    // transport stops receiving it there.
    static void SetMaxResponseContentBufferSize(HttpRequestMessage& request, std::int64_t bytes);
    static std::optional<std::int64_t> MaxResponseContentBufferSize(const HttpRequestMessage& request);
};

} // namespace Corvella::Http
