#pragma once

// A record that adds no keys of its own to its base reads and writes exactly the base's keys.

#include "framework/json/JsonFields.h"

#define TILLORA_SCHEMA_BASE_FIELDS(Type, Base)                                                                         \
    template <typename CorvellaJsonSelf = Type> [[maybe_unused]] constexpr auto CorvellaJsonFields(const Type*) {      \
        return CorvellaJsonFields(static_cast<const Base*>(static_cast<const CorvellaJsonSelf*>(nullptr)));            \
    }
