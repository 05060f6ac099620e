/*
 * Decides whether a failed or cancelled request points to a connectivity problem. The
 * exception_ptr overload walks the inner errors to the first request failure or cancellation and
 * passes it to the overload for that type. That overload reads the message when there is no inner
 * error; otherwise it tests the inner error's type and, failing that, goes back to the
 * exception_ptr overload. The functions keep no state.
 */
#include "analytics/eventlog/HttpRequestExceptions.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace Corvella::Analytics::EventLog {
namespace {

// Only the message is lowered, so the words must be given in lower case. They match anywhere in
// the text: "connect" is also found in "Disconnected".
bool MessageNamesAny(const std::string& message, std::span<const std::string_view> words) {
    std::string lower = message;
    for (char& c : lower) {
        c = AsciiText::ToLower(c);
    }
    for (const std::string_view word : words) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// An inner error that is a connectivity problem by its kind alone: a socket error, a web-request error, an
// input/output error or a time-out.
bool IsConnectivityKind(const std::exception_ptr& error) {
    // An exception_ptr does not reveal its type, so the error is thrown again and the handlers
    // sort it.
    try {
        std::rethrow_exception(error);
    } catch (const Http::WebException&) {
        return true;
    } catch (const IOException&) {
        return true;
    } catch (const TimeoutException&) {
        return true;
    } catch (const std::system_error&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

bool HttpRequestExceptions::IsWeakInternetConnectionException(const Http::HttpRequestException& error) {
    static constexpr std::array<std::string_view, 8> Words = {
        "network", "connection", "timeout", "connect", "socket", "dns", "could not resolve", "host not found"};
    if (!error.InnerException()) {
        return MessageNamesAny(error.Message(), Words);
    }
    // An inner error takes the place of the message: a failure that says "network" but wraps an
    // unrelated error is judged by the wrapped error alone.
    return IsConnectivityKind(error.InnerException()) || IsWeakInternetConnectionException(error.InnerException());
}

bool HttpRequestExceptions::IsWeakInternetConnectionException(const OperationCanceledException& error) {
    static constexpr std::array<std::string_view, 4> Words = {"timeout", "network", "connection", "failed to connect"};
    if (!error.InnerException()) {
        return MessageNamesAny(error.Message(), Words);
    }
    return IsConnectivityKind(error.InnerException()) || IsWeakInternetConnectionException(error.InnerException());
}

bool HttpRequestExceptions::IsWeakInternetConnectionException(const std::exception_ptr& error) {
    std::exception_ptr current = error;
    // The chain is finite, but a guard keeps a cycle made by hand from spinning.
    for (int depth = 0; current && depth < 64; ++depth) {
        try {
            std::rethrow_exception(current);
        } catch (const Http::HttpRequestException& failure) {
            // The first request failure or cancellation settles the answer; errors further in
            // count only through its overload.
            return IsWeakInternetConnectionException(failure);
        } catch (const OperationCanceledException& cancellation) {
            return IsWeakInternetConnectionException(cancellation);
        } catch (const Exception& other) {
            // Other errors are stepped through without a test of their kind. An IOException passed
            // in directly, with no inner error, therefore gives false, while the same error inside
            // a request failure gives true.
            current = other.InnerException();
        } catch (...) {
            return false;
        }
    }
    return false;
}

} // namespace Corvella::Analytics::EventLog
