/*
 * Polls the lives logic once per frame and touches the labels only when a text differs from the
 * last one written. Two logics may be involved: livesLogic supplies the texts, while
 * sources.Application decides between the unlimited and the normal look.
 */
#include "wordgame/lives/LivesManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Assets::Heartwell::Scripts {

void LivesManager::OnEnable() {
    // A logic set by the scene wins; if the source returns null, the next activation asks again.
    if (!livesLogic && sources.GameManager) {
        livesLogic.Reset(sources.GameManager());
    }
}

void LivesManager::UpdateUserInterface() {
    if (!livesLogic) {
        return;
    }
    std::string timer = livesLogic->GetTimeLeftMsg();
    std::string lives = livesLogic->GetCurrentLivesMsg();
    // Either text changing lets the pass through, and the heart and the count's visibility are
    // refreshed only then.
    if (timer == mLastTextTimer && lives == mLastTextLives) {
        return;
    }
    mLastTextTimer = std::move(timer);
    mLastTextLives = std::move(lives);
    if (currentLivesText) {
        currentLivesText->SetText(mLastTextLives);
    }
    if (textTimer) {
        textTimer->SetText(mLastTextTimer);
    }
    if (currentLivesTextPro && currentLivesTextPro->Text() != mLastTextLives) {
        currentLivesTextPro->SetText(mLastTextLives);
    }
    // Without the rich timer label, the heart and the count's visibility stay as they are.
    if (!textTimerPro) {
        return;
    }
    textTimerPro->SetText(mLastTextTimer);
    LivesManagerLogic* application = sources.Application ? sources.Application() : nullptr;
    if (!currentLivesTextPro) {
        Corvella::Engine::Debug::LogWarning("UpdateUserInterface : currentLivesTextPro is null", this);
        return;
    }
    if (application == nullptr) {
        Corvella::Engine::Debug::LogWarning("UpdateUserInterface : AM.LivesManagerLogic is null", this);
        return;
    }
    const bool unlimited = application->IsUnlimitedLives();
    currentLivesTextPro->GetGameObject()->SetActive(!unlimited);
    // Both sprites are required, so the heart can't switch to one look and be unable to switch
    // back.
    if (heartImage && !unlimitedHeartSprite.empty() && !normalHeartSprite.empty()) {
        heartImage->SetSprite(unlimited ? unlimitedHeartSprite : normalHeartSprite);
    }
}

} // namespace Assets::Heartwell::Scripts
