#pragma once

// The lives of the word game as the profile reaches them: the game manager, when one exists, and its lives
// logic, when it has one.

#include <cstdint>

namespace Corvella::Tillora {

class ILivesLogic {
public:
    virtual ~ILivesLogic() = default;
    // Adds (or, negative, removes) that many lives one by one.
    virtual void refillXLives(std::int64_t livesToAdd) = 0;
    virtual void SetUnlimitedLivesForUser(std::int32_t minutes, bool autoRefill) = 0;
};

class ILivesGameManager {
public:
    virtual ~ILivesGameManager() = default;
    // Null when the game manager holds no lives logic.
    virtual ILivesLogic* LivesLogic() = 0;
};

} // namespace Corvella::Tillora
