#pragma once

// ILevelBoosters over the level screen: a booster is used through its booster bar button's logic object (as a
// press would, not free), the use notices are the screen's hint controller's, and the pre-game boosters are the
// application's pre-game booster controller's (the ones it started for this level and that have not ended).
// Each part may be missing: nothing is used, no notice comes, no pre-game booster is awaited. Main thread only.

#include "wordgame/tutorials/ILevelBoosters.h"

#include "platform/engine/Object.h"

#include <memory>

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::Lexiweave {
class HintController;
class PreGameBoosterController;
} // namespace Corvella::Lexiweave

namespace Corvella::Tillora {

class WordGameLevelBoosters final : public ILevelBoosters {
public:
    WordGameLevelBoosters(Engine::GameObject* boosterBarRoot, Lexiweave::HintController* hints,
                          std::shared_ptr<Lexiweave::PreGameBoosterController> preGame);

    bool UseBooster(SkuId sku) override;
    Event<SkuId, bool>& HintUsed() override;
    std::int32_t ActivePregameBoostersCount() const override;
    Event<SkuId>& PregameBoosterUsed() override;

private:
    Engine::ObjectPtr<Engine::GameObject> boosterBarRoot_;
    Engine::ObjectPtr<Lexiweave::HintController> hints_;
    std::weak_ptr<Lexiweave::PreGameBoosterController> preGame_;
    // Stand in for the notices of a part that is missing.
    Event<SkuId, bool> noHintUsed_;
    Event<SkuId> noPregameUsed_;
};

} // namespace Corvella::Tillora
