#pragma once

// How the player is signed in to the cloud backend.

#include <cstdint>

namespace Corvella::Tillora {

enum class PlayerSignInMode : std::int32_t {
    Anonimous = 0,
    Facebook = 1,
    AppleId = 2,
    Amazon = 3,
    Google = 4,
    GameCenter = 5,
    PlayGames = 6,
};

} // namespace Corvella::Tillora
