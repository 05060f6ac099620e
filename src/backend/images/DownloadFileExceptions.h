#pragma once

// The DownloadFileException of each way a picture's download can fail, and the weak-connection test that
// decides between WeakInternet and Unknown.
//
// | factory                  | kind                                         | source      | message part          |
// | RequestException         | WeakInternet by the test, else Unknown       | Request     | the error's message   |
// | UnrecognizedCancellation | WeakInternet                                 | UnknownOce  | the cancellation's    |
// |                          |                                              |             | inner error (or it)   |
// | Timeout                  | WeakInternet                                 | Timeout     | "Timeout: <span>."    |
// | ProtocolExceptions       | Forbidden (403), NotFound (404), else as     | Protocol    | status name + error   |
// |                          | RequestException                             |             |                       |
// | FileException            | Validation                                   | File        | status name + error   |

#include "backend/files/DownloadFileException.h"
#include "backend/http/HttpStatusCode.h"

#include <chrono>
#include <exception>
#include <string>

namespace Corvella::Assets {

struct DownloadFileExceptions {
    static DownloadFileException RequestException(const std::string& name, std::exception_ptr error);
    static DownloadFileException UnrecognizedCancellation(const std::string& name, std::exception_ptr cancellation);
    static DownloadFileException Timeout(const std::string& name, std::chrono::nanoseconds timeout);
    static DownloadFileException ProtocolExceptions(const std::string& name, std::exception_ptr error,
                                                    Http::HttpStatusCode statusCode);
    static DownloadFileException FileException(const std::string& name, std::exception_ptr error,
                                               Http::HttpStatusCode statusCode);

    // Walks the error and its inner errors; true at the first one that is an HTTP connection error, a web
    // error, a cancellation around an invalid-operation error, a socket error (std::system_error), an I/O
    // error, a time-out error, or whose lower-cased message names the network ("network", "connection",
    // "timeout", "connect", "socket", "dns", "could not resolve", "host not found").
    static bool IsWeakInternetConnectionException(const std::exception_ptr& error);
};

} // namespace Corvella::Assets
