/*
 * Builds the exceptions that report a failed picture download and judges whether a failure points
 * to a weak connection. The judgement walks from the given error through its inner errors and
 * stops at the first one that matches by type or by the words of its message. RequestException and
 * ProtocolExceptions run it and pass the verdict on; the other factories do without it. No state
 * is kept between calls.
 */
#include "backend/images/DownloadFileExceptions.h"

#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpRequestException.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/InvariantFormat.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

namespace Corvella::Assets {

namespace {

// Compared with lower-cased text, so each entry must itself be lower case.
constexpr std::array<std::string_view, 8> NetworkWords = {
    "network", "connection", "timeout", "connect", "socket", "dns", "could not resolve", "host not found"};

// Matches parts of words too: "Disconnected by peer" becomes "disconnected by peer", which
// contains "connect".
bool NamesTheNetwork(std::string_view message) {
    const std::string lower = AsciiText::ToLower(message);
    return std::any_of(NetworkWords.begin(), NetworkWords.end(),
                       [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

// Whether this one error (not its inner ones) stands for a weak connection; `inner` receives its inner error.
bool IsWeakOne(const std::exception_ptr& error, std::exception_ptr& inner) {
    // Cleared first, so that a branch without an inner error ends the caller's walk.
    inner = nullptr;
    try {
        // Rethrowing gives access to the type behind the pointer. The pointer must not be null,
        // which the caller's loop condition ensures. Handlers are tried from top to bottom, so
        // specific types have to stay above Exception and std::exception.
        std::rethrow_exception(error);
    } catch (const Http::HttpRequestException& e) {
        inner = e.InnerException();
        return Http::HttpClientExtensions::IsConnectionError(e) || NamesTheNetwork(e.Message());
    } catch (const Http::WebException&) {
        return true;
    } catch (const OperationCanceledException& e) {
        inner = e.InnerException();
        // The inner error's type is tested by a nested rethrow. One that is not an
        // InvalidOperationException is swallowed here; the cancellation's own message decides
        // next, and if that fails too, the walk goes on to the inner error.
        if (inner) {
            try {
                std::rethrow_exception(inner);
            } catch (const InvalidOperationException&) {
                return true;
            } catch (...) {
            }
        }
        return NamesTheNetwork(e.Message());
    } catch (const std::system_error&) {
        return true;
    } catch (const IOException&) {
        return true;
    } catch (const TimeoutException&) {
        return true;
    } catch (const Exception& e) {
        inner = e.InnerException();
        return NamesTheNetwork(e.Message());
    } catch (const std::exception& e) {
        return NamesTheNetwork(e.what());
    } catch (...) {
        return false;
    }
}

} // namespace

bool DownloadFileExceptions::IsWeakInternetConnectionException(const std::exception_ptr& error) {
    // Bounded: a chain of inner errors is finite, but a damaged one must not loop for ever.
    std::exception_ptr current = error;
    // Looks at 32 errors at most, depths 0 to 31. A null error skips the loop and gives false.
    for (int depth = 0; current && depth < 32; ++depth) {
        std::exception_ptr inner;
        if (IsWeakOne(current, inner)) {
            return true;
        }
        current = inner;
    }
    return false;
}

DownloadFileException DownloadFileExceptions::RequestException(const std::string& name, std::exception_ptr error) {
    // Tested in its own statement because the next one moves the error away; inside a single call
    // the order of evaluating the arguments would not be fixed.
    const bool weak = IsWeakInternetConnectionException(error);
    return DownloadFileException::RequestException(name, std::move(error), weak);
}

DownloadFileException DownloadFileExceptions::UnrecognizedCancellation(const std::string& name,
                                                                       std::exception_ptr cancellation) {
    return DownloadFileException::UnrecognizedCancellation(name, std::move(cancellation));
}

DownloadFileException DownloadFileExceptions::Timeout(const std::string& name, std::chrono::nanoseconds timeout) {
    std::string text = "Timeout: ";
    // Appends to the prefix already in the text and takes the span as a nanosecond count, so 5
    // seconds goes in as 5000000000. No underlying error exists, hence the null pointer below.
    Logging::InvariantFormat::AppendTimeSpan(text, timeout.count());
    text += ".";
    return DownloadFileException(DownloadFileExceptionKind::WeakInternet, DownloadFileExceptionSource::Timeout, name,
                                 std::move(text), nullptr);
}

DownloadFileException DownloadFileExceptions::ProtocolExceptions(const std::string& name, std::exception_ptr error,
                                                                 Http::HttpStatusCode statusCode) {
    // As in RequestException, the verdict has to be taken before the error is moved.
    const bool weak = IsWeakInternetConnectionException(error);
    return DownloadFileException::ProtocolException(name, std::move(error), statusCode,
                                                    Http::HttpStatusCodes::Name(statusCode), weak);
}

DownloadFileException DownloadFileExceptions::FileException(const std::string& name, std::exception_ptr error,
                                                            Http::HttpStatusCode statusCode) {
    // Only the status name is passed on, not the code, so the code has no say here beyond its
    // name.
    return DownloadFileException::FileException(name, std::move(error), Http::HttpStatusCodes::Name(statusCode));
}

} // namespace Corvella::Assets
