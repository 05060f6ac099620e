#pragma once

#include "backend/http/HttpStatusCode.h"
#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Data {

// Where the archive in use came from.
enum class DataSourceTypes : std::int32_t {
    // The built-in fallback archive.
    Default = 0,
    // An archive cached by an earlier run.
    Cache = 1,
    // An archive fetched in this run.
    Remote = 2,
};

// "Default", "Cache" or "Remote".
std::string ToString(DataSourceTypes source);

// The archive in use.
struct DataRequestResult {
    std::optional<std::string> ETag;
    DataSourceTypes DataSource = DataSourceTypes::Default;
    std::optional<Http::HttpStatusCode> StatusCode;
    std::chrono::milliseconds Duration{0};
    UtcTime Timestamp{};

    // "ETag=<tag>, DataSource=<source> StatusCode=<status>".
    std::string ToString() const;
};

struct DataChangedEventArgs {
    DataRequestResult DataInfo;
};

} // namespace Corvella::Data
