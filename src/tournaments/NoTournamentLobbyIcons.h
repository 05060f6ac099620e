#pragma once

// The lobby icons while the game runs no tournament (its tournament features are dormant): no icon, nothing unseen.

#include "tournaments/ITournamentLobbyIcons.h"

namespace Corvella::Tillora {

class NoTournamentLobbyIcons final : public ITournamentLobbyIcons {
public:
    Engine::Transform* SoloTournamentIcon() override { return nullptr; }
    Engine::Transform* TeamsTournamentIcon() override { return nullptr; }
    std::int32_t UnseenLobbyScore() const override { return 0; }
};

} // namespace Corvella::Tillora
