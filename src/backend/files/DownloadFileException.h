#pragma once

// The error of a failed file download (level packs, remote images): its Kind tells the caller whether a retry
// can help (WeakInternet), whether the file is refused (Forbidden, NotFound) or bad (Validation); its Source,
// which shows only in the message, names the step that failed. Content errors of downloaded files (kind
// Validation, source Content) use it too.

#include "framework/core/Exceptions.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace Corvella::Assets {

enum class DownloadFileExceptionKind : std::int32_t {
    Unknown = 0,
    WeakInternet = 1,
    Forbidden = 2,
    NotFound = 3,
    Validation = 4
};

enum class DownloadFileExceptionSource : std::int32_t {
    Request = 0,
    UnknownOce = 1,
    Timeout = 2,
    Protocol = 3,
    File = 4,
    Content = 5
};

const char* ToString(DownloadFileExceptionKind kind) noexcept;
const char* ToString(DownloadFileExceptionSource source) noexcept;

class DownloadFileException : public Exception {
public:
    // Message: "{kind}. {source}. For {name}: {text} {inner message}." with an inner error and a text,
    // "{kind}. {source}. For {name}: {inner message}." with an inner error only, and
    // "{kind}. {source}. For {name}: {text}" with a text only.
    DownloadFileException(DownloadFileExceptionKind kind, DownloadFileExceptionSource source, const std::string& name,
                          std::optional<std::string> text, std::exception_ptr inner);

    DownloadFileExceptionKind Kind() const noexcept { return kind_; }
    DownloadFileExceptionSource Source() const noexcept { return source_; }

    bool IsNoInternetException() const noexcept { return kind_ == DownloadFileExceptionKind::WeakInternet; }
    bool IsForbidden() const noexcept { return kind_ == DownloadFileExceptionKind::Forbidden; }
    bool IsNotFound() const noexcept { return kind_ == DownloadFileExceptionKind::NotFound; }

    static DownloadFileException ContentException(const std::string& name, const std::string& text,
                                                  std::exception_ptr error);
    static DownloadFileException ContentException(const std::string& name, std::exception_ptr error);
    static DownloadFileException ContentException(const std::string& name, const std::string& text);

    // The failures every downloader shares; whether an error counts as a weak connection is the downloader's
    // own test. A request error: WeakInternet when weak, else Unknown (source Request).
    static DownloadFileException RequestException(const std::string& name, std::exception_ptr error, bool weakInternet);
    // A cancellation nobody asked for: WeakInternet, source UnknownOce, carrying the cancellation's inner error
    // (or the cancellation itself).
    static DownloadFileException UnrecognizedCancellation(const std::string& name, std::exception_ptr cancellation);
    // An error status: Forbidden for 403, NotFound for 404, else WeakInternet when weak, else Unknown (source
    // Protocol, text the status name).
    static DownloadFileException ProtocolException(const std::string& name, std::exception_ptr error,
                                                   std::int32_t statusCode, std::string statusName, bool weakInternet);
    // A downloaded file that cannot be used: Validation, source File, text the status name.
    static DownloadFileException FileException(const std::string& name, std::exception_ptr error,
                                               std::string statusName);

    CORVELLA_EXCEPTION_KIND(DownloadFileException)

private:
    DownloadFileExceptionKind kind_;
    DownloadFileExceptionSource source_;
};

} // namespace Corvella::Assets
