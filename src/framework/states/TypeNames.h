#pragma once

// Names of types as the state machines show them in logs and errors.

#include <string>
#include <typeindex>

namespace Corvella::States {

struct TypeNames {
    // The type as written in code, with its namespaces: "Corvella::States::LobbyIdleState".
    static std::string FullName(std::type_index type);
    // Without namespaces and enclosing classes: "LobbyIdleState".
    static std::string ShortName(std::type_index type);
    // The short name with every "StateMachine" and then every "State" removed: "LobbyIdle". Thread-safe.
    static std::string StateName(std::type_index type);
    static std::string StripStateWords(std::string name);
};

} // namespace Corvella::States
