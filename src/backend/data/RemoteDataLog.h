#pragma once

// The structured log messages of the data providers and the file cache, with their fixed event ids.

#include "framework/logging/ILogger.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Data {

struct RemoteDataLog {
    using ILogger = Logging::ILogger;

    // Entries of an open ZIP archive.
    static void LogZipReadEntry(ILogger& logger, std::string_view path, std::string_view tag);     // 1, Trace
    static void LogZipEntryNotFound(ILogger& logger, std::string_view path, std::string_view tag); // 2, Warning
    // Built-in resources (no event id).
    static void LogReadFile(ILogger& logger, std::string_view path, std::string_view tag); // Trace
    // The file cache.
    static void LogDeleteFailed(ILogger& logger, std::string_view fileName, const std::exception_ptr& error); // 3

    // Remote data, 1000 to 1016.
    static void LogInitializeCancelledDisposed(ILogger& logger);
    static void LogInitializeFailed(ILogger& logger, const std::exception_ptr& error);
    static void LogInitializedNoData(ILogger& logger);
    static void LogInitialized(ILogger& logger, std::string_view dataSource, const std::optional<std::string>& eTag);
    static void LogFetchRequest(ILogger& logger, const std::optional<std::string>& eTag);
    static void LogFetchCompleted(ILogger& logger, const std::optional<std::string>& eTag, std::string_view file);
    static void LogSyncCompleted(ILogger& logger, const std::optional<std::string>& eTag);
    static void LogMissingCacheFile(ILogger& logger, const std::optional<std::string>& eTag);
    static void LogCacheRequest(ILogger& logger, const std::optional<std::string>& eTag);
    static void LogFallbackRequest(ILogger& logger);
    // An I/O error and the name of the operation it stopped.
    static void LogCacheReadError(ILogger& logger, const std::exception_ptr& error, std::string_view methodName);
    static void LogCacheWriteError(ILogger& logger, const std::exception_ptr& error, std::string_view methodName);
    static void LogNoETag(ILogger& logger);
    static void LogZipCorrupted(ILogger& logger, const std::exception_ptr& error);
    static void LogReadEntry(ILogger& logger, std::string_view path, std::string_view tag); // 1016, Trace
    // A server's entity tag from which no cache file name can be made (the archive is then not cached).
    static void LogUnsafeETag(ILogger& logger, const std::optional<std::string>& eTag); // 1017, Warning
};

} // namespace Corvella::Data
