#pragma once

// A signed token that fails validation: an unsupported algorithm, a signature that does not match, or an
// expired token.

#include "framework/core/Exceptions.h"

#include <string>

namespace Corvella::Tillora {

class JwtException : public Exception {
public:
    explicit JwtException(std::string message) : Exception(std::move(message)) {}
    CORVELLA_EXCEPTION_KIND(JwtException)
};

} // namespace Corvella::Tillora
