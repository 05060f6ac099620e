/*
 * Gives the cloud client its own exception type, carrying a message and, optionally, the exception
 * that caused it.
 */
#pragma once

#include "framework/core/Exceptions.h"

namespace Corvella::Cloud {

// The cloud backend client's error.
class FirebaseException : public Exception {
public:
    explicit FirebaseException(std::string message, std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    CORVELLA_EXCEPTION_KIND(FirebaseException)
};

} // namespace Corvella::Cloud
