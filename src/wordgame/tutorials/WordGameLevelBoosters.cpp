/*
 * Passes booster requests and notices on to the level's live objects, looking each one up again on
 * every call because it may be gone. Where a source is missing, the event getters return an empty
 * event owned by this object, so callers can subscribe without a null check.
 */
#include "wordgame/tutorials/WordGameLevelBoosters.h"

#include "platform/engine/GameObject.h"
#include "wordgame/boosters/UIHint.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/hints/HintController.h"

namespace Corvella::Tillora {

WordGameLevelBoosters::WordGameLevelBoosters(Engine::GameObject* boosterBarRoot, Lexiweave::HintController* hints,
                                             std::shared_ptr<Lexiweave::PreGameBoosterController> preGame)
    : boosterBarRoot_(boosterBarRoot), hints_(hints), preGame_(preGame) {}

bool WordGameLevelBoosters::UseBooster(SkuId sku) {
    Engine::GameObject* root = boosterBarRoot_.Get();
    if (root == nullptr) {
        return false;
    }
    // Only the first button with this SKU is used, and true means that one was found and
    // triggered.
    for (Lexiweave::UIHint* hint : root->GetComponentsInChildren<Lexiweave::UIHint>()) {
        if (hint->HintType() == sku) {
            const Lexiweave::HintOptions options{.IsFree = false};
            hint->UseHint(&options);
            return true;
        }
    }
    return false;
}

Event<SkuId, bool>& WordGameLevelBoosters::HintUsed() {
    Lexiweave::HintController* hints = hints_.Get();
    return hints ? hints->HintUsed() : noHintUsed_;
}

std::int32_t WordGameLevelBoosters::ActivePregameBoostersCount() const {
    const auto preGame = preGame_.lock();
    return preGame ? preGame->ActivePregameBoostersCount() : 0;
}

Event<SkuId>& WordGameLevelBoosters::PregameBoosterUsed() {
    // The lock lasts only for this call, so the returned event lives no longer than the
    // controller's other owners keep it.
    const auto preGame = preGame_.lock();
    return preGame ? preGame->PregameBoosterUsed() : noPregameUsed_;
}

} // namespace Corvella::Tillora
