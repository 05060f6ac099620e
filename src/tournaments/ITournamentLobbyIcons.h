#pragma once

// What the lobby shows of the running tournaments, for the rewards that fly to them (the level rush's trophies):
// the lobby icon of the solo tournament and of the team tournament, each none while no such tournament runs or
// while its icon is not in the lobby, and the solo tournament's score the lobby has not shown yet. Main thread only.

#include <cstdint>

namespace Corvella::Engine {
class Transform;
} // namespace Corvella::Engine

namespace Corvella::Tillora {

class ITournamentLobbyIcons {
public:
    virtual ~ITournamentLobbyIcons() = default;

    virtual Engine::Transform* SoloTournamentIcon() = 0;
    virtual Engine::Transform* TeamsTournamentIcon() = 0;
    virtual std::int32_t UnseenLobbyScore() const = 0;
};

} // namespace Corvella::Tillora
