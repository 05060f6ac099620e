/*
 * Turns a status outside 200 to 299 into an exception that also carries the code, so callers can
 * test it without parsing the message.
 */
#include "backend/http/HttpResponseMessage.h"

#include "backend/http/HttpRequestException.h"

namespace Corvella::Http {

void HttpResponseMessage::EnsureSuccessStatusCode() const {
    if (IsSuccessStatusCode()) {
        return;
    }
    throw HttpRequestException("Response status code does not indicate success: " + std::to_string(statusCode_) + " (" +
                                   reasonPhrase_ + ").",
                               nullptr, statusCode_);
}

} // namespace Corvella::Http
