/*
 * Wraps the word game's HUD before any screen exists, passing null for the two other arguments,
 * and gives the wrapper its views later, once a screen root can hold them. The wrapper must
 * outlive the attach call, which takes it by reference, and a null root leaves it untouched.
 */
#include "app/PlayGameEndLevelViews.h"

#include "wordgame/endlevel/ExcellentWordPraise.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::App {

using Tillora::Presentation::ExcellentWordPraise;
using Tillora::Presentation::GameplayWordGameHud;
using Tillora::Presentation::UIGameplayHUD;

std::shared_ptr<GameplayWordGameHud> WrapWithGameplayHud(std::shared_ptr<Tillora::IWordGameHud> inner) {
    return std::make_shared<GameplayWordGameHud>(std::move(inner), nullptr, nullptr);
}

void AttachGameplayHud(Engine::GameObject* screenRoot, GameplayWordGameHud& hud) {
    if (screenRoot == nullptr) {
        return;
    }
    // A CanvasGroup already on the root is reused; one is added only when none is found.
    auto* global = screenRoot->GetComponent<Engine::UI::CanvasGroup>();
    if (global == nullptr) {
        global = screenRoot->AddComponent<Engine::UI::CanvasGroup>();
    }
    // Set up while inactive, so that the HUD wakes up with its group.
    Engine::GameObject* hudObject = Engine::GameObject::Create("GameplayHUD", screenRoot);
    hudObject->SetActive(false);
    hudObject->AddComponent<Engine::UI::RectTransform>()->Stretch();
    auto* gameplayHud = hudObject->AddComponent<UIGameplayHUD>();
    gameplayHud->_globalCanvasGroup.Reset(global);
    Engine::GameObject* effects = Engine::GameObject::Create("CelebrationEffects", hudObject);
    // The activation below is called on the parent only, so this object's own inactive setting
    // stays as it is.
    effects->SetActive(false);
    gameplayHud->_celebrationEffectsRoot.Reset(effects);
    hudObject->SetActive(true);

    // The word praise above the board, with its six ribbons.
    hud.SetViews(gameplayHud, ExcellentWordPraise::Build(screenRoot));
}

} // namespace Corvella::App
