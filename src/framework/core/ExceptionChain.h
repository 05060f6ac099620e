#pragma once

// Walking the chain of inner errors of an error pointer (see Exception::InnerException).

#include <exception>

namespace Corvella {

// The inner error of an error of this code base's hierarchy; null for other errors and for null.
std::exception_ptr InnerExceptionOf(const std::exception_ptr& error);

} // namespace Corvella
