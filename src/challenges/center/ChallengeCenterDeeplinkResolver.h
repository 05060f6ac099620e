#pragma once

// The challenge center's call-to-action links, resolved into the action they name. The application makes its
// one resolver when its presentation starts; until the challenge center's screens come, it is created empty
// and resolves nothing.

#include <string>

namespace Corvella::Tillora {

class ChallengeCenterDeeplinkResolver {
public:
    // Whether the link was acted on: never yet.
    bool TryResolve(const std::string&) { return false; }
};

} // namespace Corvella::Tillora
