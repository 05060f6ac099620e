#pragma once

// An arithmetic result that does not fit its type (a merged SKU amount beyond the signed 64-bit range, a
// duration of more minutes than a duration holds).

#include "framework/core/Exceptions.h"

#include <string>

namespace Corvella {

class OverflowException : public Exception {
public:
    explicit OverflowException(std::string message = "Arithmetic operation resulted in an overflow.")
        : Exception(std::move(message)) {}
    CORVELLA_EXCEPTION_KIND(OverflowException)
};

} // namespace Corvella
