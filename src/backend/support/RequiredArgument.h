#pragma once

#include "framework/core/Exceptions.h"

#include <memory>

namespace Corvella::Support {

// The service itself; ArgumentNullException naming the parameter when there is none.
template <typename T> std::shared_ptr<T> RequiredArgument(std::shared_ptr<T> value, const char* name) {
    if (!value) {
        throw ArgumentNullException(name);
    }
    return value;
}

} // namespace Corvella::Support
