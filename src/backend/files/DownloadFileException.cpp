#include "backend/files/DownloadFileException.h"

#include "framework/core/ExceptionChain.h"

namespace Corvella::Assets {

namespace {

std::string BuildMessage(DownloadFileExceptionKind kind, DownloadFileExceptionSource source, const std::string& name,
                         const std::optional<std::string>& text, const std::exception_ptr& inner) {
    std::string message = std::string(ToString(kind)) + ". " + ToString(source) + ". For " + name + ": ";
    if (inner && text) {
        return message + *text + " " + ExceptionMessage(inner) + ".";
    }
    if (inner) {
        return message + ExceptionMessage(inner) + ".";
    }
    return message + text.value_or(std::string());
}

} // namespace

const char* ToString(DownloadFileExceptionKind kind) noexcept {
    switch (kind) {
    case DownloadFileExceptionKind::Unknown:
        return "Unknown";
    case DownloadFileExceptionKind::WeakInternet:
        return "WeakInternet";
    case DownloadFileExceptionKind::Forbidden:
        return "Forbidden";
    case DownloadFileExceptionKind::NotFound:
        return "NotFound";
    case DownloadFileExceptionKind::Validation:
        return "Validation";
    }
    return "Unknown";
}

const char* ToString(DownloadFileExceptionSource source) noexcept {
    switch (source) {
    case DownloadFileExceptionSource::Request:
        return "Request";
    case DownloadFileExceptionSource::UnknownOce:
        return "UnknownOce";
    case DownloadFileExceptionSource::Timeout:
        return "Timeout";
    case DownloadFileExceptionSource::Protocol:
        return "Protocol";
    case DownloadFileExceptionSource::File:
        return "File";
    case DownloadFileExceptionSource::Content:
        return "Content";
    }
    return "Request";
}

DownloadFileException::DownloadFileException(DownloadFileExceptionKind kind, DownloadFileExceptionSource source,
                                             const std::string& name, std::optional<std::string> text,
                                             std::exception_ptr inner)
    : Exception(BuildMessage(kind, source, name, text, inner), inner), kind_(kind), source_(source) {}

DownloadFileException DownloadFileException::ContentException(const std::string& name, const std::string& text,
                                                              std::exception_ptr error) {
    return DownloadFileException(DownloadFileExceptionKind::Validation, DownloadFileExceptionSource::Content, name,
                                 text, std::move(error));
}

DownloadFileException DownloadFileException::ContentException(const std::string& name, std::exception_ptr error) {
    return DownloadFileException(DownloadFileExceptionKind::Validation, DownloadFileExceptionSource::Content, name,
                                 std::nullopt, std::move(error));
}

DownloadFileException DownloadFileException::ContentException(const std::string& name, const std::string& text) {
    return DownloadFileException(DownloadFileExceptionKind::Validation, DownloadFileExceptionSource::Content, name,
                                 text, nullptr);
}

DownloadFileException DownloadFileException::RequestException(const std::string& name, std::exception_ptr error,
                                                              bool weakInternet) {
    return DownloadFileException(weakInternet ? DownloadFileExceptionKind::WeakInternet
                                              : DownloadFileExceptionKind::Unknown,
                                 DownloadFileExceptionSource::Request, name, std::nullopt, std::move(error));
}

DownloadFileException DownloadFileException::UnrecognizedCancellation(const std::string& name,
                                                                      std::exception_ptr cancellation) {
    std::exception_ptr inner = InnerExceptionOf(cancellation);
    return DownloadFileException(DownloadFileExceptionKind::WeakInternet, DownloadFileExceptionSource::UnknownOce, name,
                                 std::nullopt, inner ? inner : std::move(cancellation));
}

DownloadFileException DownloadFileException::ProtocolException(const std::string& name, std::exception_ptr error,
                                                               std::int32_t statusCode, std::string statusName,
                                                               bool weakInternet) {
    DownloadFileExceptionKind kind = DownloadFileExceptionKind::Unknown;
    if (statusCode == 403) {
        kind = DownloadFileExceptionKind::Forbidden;
    } else if (statusCode == 404) {
        kind = DownloadFileExceptionKind::NotFound;
    } else if (weakInternet) {
        kind = DownloadFileExceptionKind::WeakInternet;
    }
    return DownloadFileException(kind, DownloadFileExceptionSource::Protocol, name, std::move(statusName),
                                 std::move(error));
}

DownloadFileException DownloadFileException::FileException(const std::string& name, std::exception_ptr error,
                                                           std::string statusName) {
    return DownloadFileException(DownloadFileExceptionKind::Validation, DownloadFileExceptionSource::File, name,
                                 std::move(statusName), std::move(error));
}

} // namespace Corvella::Assets
