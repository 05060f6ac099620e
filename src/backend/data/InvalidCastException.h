#pragma once

#include "framework/core/Exceptions.h"

namespace Corvella::Data {

// A record of another type than the one asked for.
class InvalidCastException : public Exception {
public:
    explicit InvalidCastException(std::string message = "Specified cast is not valid.")
        : Exception(std::move(message)) {}
    CORVELLA_EXCEPTION_KIND(InvalidCastException)
};

} // namespace Corvella::Data
