#pragma once

// How the player is signed in to the cloud backend, as the player record, the cloud client's events and the
// sign-in message carry it.

#include <cstdint>
#include <string>

namespace Corvella::Cloud {

enum class PlayerSignInMode : std::int32_t {
    Anonimous = 0,
    Facebook = 1,
    AppleId = 2,
    Amazon = 3,
    Google = 4,
    GameCenter = 5,
    PlayGames = 6,
};

// The member name, or the number for a value without one.
inline std::string ToString(PlayerSignInMode mode) {
    switch (mode) {
    case PlayerSignInMode::Anonimous:
        return "Anonimous";
    case PlayerSignInMode::Facebook:
        return "Facebook";
    case PlayerSignInMode::AppleId:
        return "AppleId";
    case PlayerSignInMode::Amazon:
        return "Amazon";
    case PlayerSignInMode::Google:
        return "Google";
    case PlayerSignInMode::GameCenter:
        return "GameCenter";
    case PlayerSignInMode::PlayGames:
        return "PlayGames";
    }
    return std::to_string(static_cast<std::int32_t>(mode));
}

} // namespace Corvella::Cloud
