#pragma once

// The lives logic as the level screen asks it: may the player start a level, take the life a level costs,
// give one back after a won level. LivesManagerLogicLives serves it over the scene's lives logic; without
// one the level screen lets the player play and charges nothing.

namespace Corvella::Tillora {

class IWordGameLives {
public:
    virtual ~IWordGameLives() = default;
    virtual bool CanPlay() = 0;
    virtual void LooseOneLife() = 0;
    virtual bool CanAddLives() const = 0;
    virtual void RefillOneLife(bool add, bool resetTimer) = 0;
};

} // namespace Corvella::Tillora
