#pragma once

#include "backend/http/HttpStatusCode.h"
#include "framework/core/Clock.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace Corvella::Data {

// The outcome of the last fetch of a remote archive.
struct FetchRequestResult {
    // False only when the fetched archive was moved into the cache during the fetch.
    bool IsTempFile = true;
    std::filesystem::path File;
    std::optional<std::string> ETag;
    Http::HttpStatusCode StatusCode = 0;
    // Time since the fetch began.
    std::chrono::milliseconds Duration{0};
    // When the result was made (UTC).
    UtcTime Timestamp{};

    // "ETag=<tag>, StatusCode=<status>, File=<full path>".
    std::string ToString() const;
};

struct FetchResultChangedEventArgs {
    FetchRequestResult FetchResult;
};

} // namespace Corvella::Data
