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

void PreGameBoostersDataHolderComponent::OnCloned(const Engine::CloneMap& map) {
    leftSpawnPoint.Reset(map.Remap(leftSpawnPoint.Get()));
    rightSpawnPoint.Reset(map.Remap(rightSpawnPoint.Get()));
    topSpawnPoint.Reset(map.Remap(topSpawnPoint.Get()));
    bottomSpawnPoint.Reset(map.Remap(bottomSpawnPoint.Get()));
    antsParent.Reset(map.Remap(antsParent.Get()));
    pregameBoostersField.Reset(map.Remap(pregameBoostersField.Get()));
    woodpeckerBoosterGO.Reset(map.Remap(woodpeckerBoosterGO.Get()));
    pregameBoostersBlocker.Reset(map.Remap(pregameBoostersBlocker.Get()));
    _beetleParent.Reset(map.Remap(_beetleParent.Get()));
}

} // namespace Corvella::Lexiweave
