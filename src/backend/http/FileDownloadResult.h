#pragma once

// The outcome of a file download as a value: the status, the entity tag (without quotes and weak mark),
// and either the downloaded file or the captured failure. 304 means not modified (no file, no failure).

#include "backend/http/HttpStatusCode.h"
#include "backend/http/Uri.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace Corvella::Http {

class FileDownloadResult {
public:
    FileDownloadResult(Http::Uri uri, HttpStatusCode statusCode, std::exception_ptr exceptionInfo = nullptr)
        : uri_(std::move(uri)), statusCode_(statusCode), exceptionInfo_(std::move(exceptionInfo)) {}

    const Http::Uri& Uri() const noexcept { return uri_; }
    HttpStatusCode StatusCode() const noexcept { return statusCode_; }
    const std::optional<std::string>& ETag() const noexcept { return eTag_; }
    void SetETag(std::optional<std::string> tag) { eTag_ = std::move(tag); }
    const std::optional<std::filesystem::path>& File() const noexcept { return file_; }
    void SetFile(std::optional<std::filesystem::path> file) { file_ = std::move(file); }
    const std::exception_ptr& Exception() const noexcept { return exceptionInfo_; }
    bool IsSuccessStatusCode() const noexcept { return HttpStatusCodes::IsSuccess(statusCode_); }

    // HttpRequestException "Download request failed with status code 'NotFound'." outside 2xx.
    void EnsureSuccessStatusCode() const;
    // The file; else the status error, else the captured failure, else InvalidOperationException
    // "The file is not available.".
    const std::filesystem::path& EnsureFileAndSuccessStatusCode() const;
    // "{uri} ({status name})".
    std::string ToString() const;

private:
    Http::Uri uri_;
    HttpStatusCode statusCode_;
    std::exception_ptr exceptionInfo_;
    std::optional<std::string> eTag_;
    std::optional<std::filesystem::path> file_;
};

} // namespace Corvella::Http
