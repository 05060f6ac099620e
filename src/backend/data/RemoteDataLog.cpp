/*
 * Writes the log events of the data providers and the file cache, one method per event, which
 * fixes its level, id, name and message template. The methods are static and keep no state;
 * callers pass their logger and, for failures, the caught exception, which is attached to the
 * event. The values behind a template follow the order of its placeholders, so a change to one
 * needs the same change to the other.
 */
#include "backend/data/RemoteDataLog.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Data {

namespace {

using Logging::EventId;
using Logging::LogLevel;

// Shared by three events: ids 1, 0 and 1016 write the same text, so the id tells an archive entry,
// a built-in resource and a remote data read apart.
constexpr const char* ReadEntryTemplate = "Reading data at '{DataPath}' ({DataTag})";

} // namespace

void RemoteDataLog::LogZipReadEntry(ILogger& logger, std::string_view path, std::string_view tag) {
    logger.Log(LogLevel::Trace, EventId{1, "LogReadEntry"}, nullptr, ReadEntryTemplate, path, tag);
}

void RemoteDataLog::LogZipEntryNotFound(ILogger& logger, std::string_view path, std::string_view tag) {
    // The tag comes first in this text, so the arguments are swapped against the parameters.
    logger.Log(LogLevel::Warning, EventId{2, "LogEntryNotFound"}, nullptr,
               "ZIP entry for tag {DataTag} ({DataPath}) does not exist", tag, path);
}

void RemoteDataLog::LogReadFile(ILogger& logger, std::string_view path, std::string_view tag) {
    logger.Log(LogLevel::Trace, EventId{0, "LogReadFile"}, nullptr, ReadEntryTemplate, path, tag);
}

void RemoteDataLog::LogDeleteFailed(ILogger& logger, std::string_view fileName, const std::exception_ptr& error) {
    // The exception goes in as the event's error and not into the text, so a sink that prints only
    // the message shows just the file name.
    logger.Log(LogLevel::Warning, EventId{3, "LogDeleteFailed"}, error, "Failed to delete file '{FileName}'", fileName);
}

void RemoteDataLog::LogInitializeCancelledDisposed(ILogger& logger) {
    logger.Log(LogLevel::Warning, EventId{1000, "LogInitializeCancelledDisposed"}, nullptr,
               "Initialize cancelled because the provider has been disposed.");
}

void RemoteDataLog::LogInitializeFailed(ILogger& logger, const std::exception_ptr& error) {
    // The one event at Error level; the other failures here are warnings.
    logger.Log(LogLevel::Error, EventId{1002, "LogInitializeFailed"}, error, "Initialize failed");
}

void RemoteDataLog::LogInitializedNoData(ILogger& logger) {
    // Having neither cache nor fallback is not treated as a failure: the level is Information and
    // the text says completed.
    logger.Log(LogLevel::Information, EventId{1003, "LogInitializedNoData"}, nullptr,
               "Initialize completed. There is no cached data and fallback is not set.");
}

void RemoteDataLog::LogInitialized(ILogger& logger, std::string_view dataSource,
                                   const std::optional<std::string>& eTag) {
    // The entity tag is handed over as an optional, so a source without one can still log the
    // event.
    logger.Log(LogLevel::Information, EventId{1004, "LogInitialized"}, nullptr,
               "Initialize completed: DataSource={DataSource} ETag={ETag}", dataSource, eTag);
}

void RemoteDataLog::LogFetchRequest(ILogger& logger, const std::optional<std::string>& eTag) {
    logger.Log(LogLevel::Information, EventId{1005, "LogFetchRequest"}, nullptr, "Fetching remote data for ETag {ETag}",
               eTag);
}

void RemoteDataLog::LogFetchCompleted(ILogger& logger, const std::optional<std::string>& eTag, std::string_view file) {
    // The ids are not consecutive: 1006 before this one and 1001 earlier have no event here.
    logger.Log(LogLevel::Information, EventId{1007, "LogFetchCompleted"}, nullptr,
               "Fetch completed: ETag={ETag}, File={File}", eTag, file);
}

void RemoteDataLog::LogSyncCompleted(ILogger& logger, const std::optional<std::string>& eTag) {
    logger.Log(LogLevel::Information, EventId{1008, "LogSyncCompleted"}, nullptr, "Sync completed: ETag={ETag}", eTag);
}

void RemoteDataLog::LogMissingCacheFile(ILogger& logger, const std::optional<std::string>& eTag) {
    logger.Log(LogLevel::Trace, EventId{1009, "LogMissingCacheFile"}, nullptr, "Cache file is missing for ETag {ETag}",
               eTag);
}

void RemoteDataLog::LogCacheRequest(ILogger& logger, const std::optional<std::string>& eTag) {
    logger.Log(LogLevel::Trace, EventId{1010, "LogCacheRequest"}, nullptr, "Fetching cached data for ETag {ETag}",
               eTag);
}

void RemoteDataLog::LogFallbackRequest(ILogger& logger) {
    logger.Log(LogLevel::Trace, EventId{1011, "LogFallbackRequest"}, nullptr, "Fetching default data");
}

void RemoteDataLog::LogCacheReadError(ILogger& logger, const std::exception_ptr& error, std::string_view methodName) {
    // Message and type name are written into the text as well as being carried by the attached
    // exception. The method name is whatever the caller passes: RemoteFileDataProvider gives
    // "TryGetCachedDataForPath" from TryGetCachedData.
    logger.Log(LogLevel::Warning, EventId{1012, "LogCacheReadError"}, error,
               "Cache read error at {MethodName}: {Error} ({ExceptionType})", methodName, ExceptionMessage(error),
               ExceptionTypeName(error));
}

void RemoteDataLog::LogCacheWriteError(ILogger& logger, const std::exception_ptr& error, std::string_view methodName) {
    logger.Log(LogLevel::Warning, EventId{1013, "LogCacheWriteError"}, error,
               "Cache write error at {MethodName}: {Error} ({ExceptionType})", methodName, ExceptionMessage(error),
               ExceptionTypeName(error));
}

void RemoteDataLog::LogNoETag(ILogger& logger) {
    logger.Log(LogLevel::Warning, EventId{1014, "LogNoETag"}, nullptr, "ETag header is not present in the response");
}

void RemoteDataLog::LogZipCorrupted(ILogger& logger, const std::exception_ptr& error) {
    logger.Log(LogLevel::Warning, EventId{1015, "LogZipCorrupted"}, error, "ZIP archive is corrupted");
}

void RemoteDataLog::LogReadEntry(ILogger& logger, std::string_view path, std::string_view tag) {
    logger.Log(LogLevel::Trace, EventId{1016, "LogReadEntry"}, nullptr, ReadEntryTemplate, path, tag);
}

void RemoteDataLog::LogUnsafeETag(ILogger& logger, const std::optional<std::string>& eTag) {
    // Only the message is written here; leaving the data out of the cache, as the text says, is up
    // to the caller.
    logger.Log(LogLevel::Warning, EventId{1017, "LogUnsafeETag"}, nullptr,
               "No cache file name can be made from ETag {ETag}; the data is not cached", eTag);
}

} // namespace Corvella::Data
