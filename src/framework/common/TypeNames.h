#pragma once

// Readable names of C++ types, as logs and error texts show them.

#include <string>
#include <typeindex>

namespace Corvella {

struct TypeNames {
    // The type as written in code, with its namespaces: "Corvella::States::LobbyIdleState".
    static std::string FullName(std::type_index type);
    // Without the namespaces and enclosing classes of the outermost name: "LobbyIdleState".
    static std::string ShortName(std::type_index type);
    // The same for a mangled name as std::type_info::name() gives it.
    static std::string ShortName(const char* mangledName);
};

// TypeNames::ShortName of a mangled name.
inline std::string ShortTypeName(const char* mangledName) {
    return TypeNames::ShortName(mangledName);
}

} // namespace Corvella
