// Which upload failures count as connectivity problems.

#include "analytics/eventlog/HttpRequestExceptions.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <system_error>

namespace Corvella::Analytics::EventLog {
namespace {

using Http::HttpRequestException;
using Http::WebException;
using Http::WebExceptionStatus;

// Read together, the rows fix an order of judgement. An HttpRequestException with nothing inside
// is judged by the words in its message, in any letter case. Once it carries an inner error, that
// error decides, by its type or by what lies further down its own chain.
TEST(HttpRequestExceptionsTest, AFailureIsJudgedByItsMessageWithoutAnInnerErrorAndByTheInnerErrorOtherwise) {
    // Taking the error by value lets auto deduce its concrete type, which make_exception_ptr needs
    // to store it unsliced. Nested calls build a chain from the inside out: the time-out is
    // wrapped first and its pointer is handed to the outer exception.
    auto inner = [](auto error) { return std::make_exception_ptr(error); };
    struct Case {
        const char* name;
        std::exception_ptr error;
        bool weak;
    };
    // The messages "x" and "y" name nothing about a network, so where they appear a true verdict
    // has to come from the error inside. The last row is the reverse: "connection" would count in
    // an HttpRequestException, but an InvalidOperationException carries it.
    const Case cases[] = {
        {"a message naming a connection", inner(HttpRequestException("Connection refused")), true},
        {"a message naming the host lookup", inner(HttpRequestException("Could not resolve host: x")), true},
        {"a message in capitals", inner(HttpRequestException("DNS FAILURE")), true},
        {"a message naming none", inner(HttpRequestException("Bad gateway answer")), false},
        {"an inner web-request error",
         inner(HttpRequestException("x", inner(WebException("y", WebExceptionStatus::ConnectFailure)))), true},
        {"an inner input/output error", inner(HttpRequestException("x", inner(IOException("y")))), true},
        {"an inner time-out", inner(HttpRequestException("x", inner(TimeoutException("y")))), true},
        {"an inner socket error",
         inner(HttpRequestException("x", inner(std::system_error(std::make_error_code(std::errc::connection_reset))))),
         true},
        {"another inner error is walked", inner(HttpRequestException("x", inner(InvalidOperationException("y")))),
         false},
        {"an inner failure that names the network",
         inner(HttpRequestException(
             "x", inner(InvalidOperationException("y", inner(HttpRequestException("network down")))))),
         true},
        {"a cancellation naming a time-out", inner(OperationCanceledException("Request timeout", {})), true},
        {"a cancellation naming none", inner(OperationCanceledException("The operation was canceled.", {})), false},
        {"a cancellation with an inner time-out",
         inner(OperationCanceledException("x", {}, inner(TimeoutException("y")))), true},
        {"neither in the chain", inner(InvalidOperationException("connection")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HttpRequestExceptions::IsWeakInternetConnectionException(c.error), c.weak);
    }
}

} // namespace
} // namespace Corvella::Analytics::EventLog
