#pragma once

#include "backend/cloud/PlayerSignInMode.h"

#include <cstdint>
#include <optional>

namespace Corvella::Cloud {

// The cloud client's own sign-in state.
enum class UserType : std::int32_t {
    None = 0,
    Anonimous = 1,
    Google = 2,
    Apple = 3,
    GameCenter = 4,
    PlayGames = 5,
};

// The state a successful sign-in in that mode leads to; none for the modes that leave the state as it is.
inline std::optional<UserType> ToUserType(PlayerSignInMode mode) noexcept {
    switch (mode) {
    case PlayerSignInMode::Anonimous:
        return UserType::Anonimous;
    case PlayerSignInMode::AppleId:
        return UserType::Apple;
    case PlayerSignInMode::Google:
        return UserType::Google;
    case PlayerSignInMode::GameCenter:
        return UserType::GameCenter;
    case PlayerSignInMode::PlayGames:
        return UserType::PlayGames;
    default:
        return std::nullopt;
    }
}

} // namespace Corvella::Cloud
