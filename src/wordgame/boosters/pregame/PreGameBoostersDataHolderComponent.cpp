#include "wordgame/boosters/pregame/PreGameBoostersDataHolderComponent.h"

namespace Corvella::Lexiweave {

bool PreGameBoostersDataHolderComponent::CheckAllLinks(Logging::ILogger* logger) const {
    const bool complete = leftSpawnPoint && rightSpawnPoint && topSpawnPoint && bottomSpawnPoint && antsParent &&
                          pregameBoostersField && woodpeckerBoosterGO && pregameBoostersBlocker;
    if (!complete && logger) {
        logger->LogError(LinksDamagedError);
    }
    return complete;
}

} // namespace Corvella::Lexiweave
