#pragma once

#include "backend/signin/AuthResult.h"

#include <optional>
#include <string>

namespace Corvella::SignIn::PlayGames {

// A Play Games sign-in: the player id and, when a web client id is configured, the server authorization code
// of the base, and the player's display name.
class PlayGamesAuthResult final : public AuthResult {
public:
    static constexpr const char* Id = "PlayGames";

    PlayGamesAuthResult() : AuthResult(Id) {}

    const std::optional<std::string>& DisplayName() const noexcept { return displayName_; }
    void SetDisplayName(std::optional<std::string> value) { displayName_ = std::move(value); }

private:
    std::optional<std::string> displayName_;
};

struct PlayGamesAuthExtensions {
    // The provider id is "PlayGames" (ordinal).
    static bool IsPlayGames(const IAuthProviderId& value) { return value.ProviderId() == PlayGamesAuthResult::Id; }
};

} // namespace Corvella::SignIn::PlayGames
