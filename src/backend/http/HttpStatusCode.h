#pragma once

#include <cstdint>
#include <string>

namespace Corvella::Http {

// Status codes are plain numbers; these are the ones with a standard name.
using HttpStatusCode = std::int32_t;

struct HttpStatusCodes {
    static constexpr HttpStatusCode OK = 200;
    static constexpr HttpStatusCode NoContent = 204;
    static constexpr HttpStatusCode NotModified = 304;
    static constexpr HttpStatusCode NotFound = 404;
    static constexpr HttpStatusCode ServiceUnavailable = 503;

    // The standard name ("NotModified", "NotFound"), or the number as text when it has none.
    static std::string Name(HttpStatusCode code);
    // The standard reason phrase ("Not Found"), or empty.
    static std::string ReasonPhrase(HttpStatusCode code);
    static bool IsSuccess(HttpStatusCode code) noexcept { return code >= 200 && code <= 299; }
};

} // namespace Corvella::Http
