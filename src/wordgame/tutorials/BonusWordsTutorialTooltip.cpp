/*
 * Opens and closes the tooltip, with closing split in two: the state flips and the hide effect
 * starts at once, while deactivation and the closing sound wait for the timer. A generation
 * counter ties each delayed hide to the close that scheduled it.
 */
#include "wordgame/tutorials/BonusWordsTutorialTooltip.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/effects/BaseEffect.h"
#include "wordgame/screen/ISoundPlayer.h"

namespace Corvella::Tillora {

BonusWordsTutorialTooltip::BonusWordsTutorialTooltip(
    Parts parts, std::shared_ptr<Presentation::ISoundPlayer> sounds,
    std::function<void(float seconds, std::function<void()> callback)> callAfter)
    : tooltipGO_(parts.tooltipGO), tooltipHideEffect_(parts.tooltipHideEffect),
      tooltipHideDuration_(parts.tooltipHideDuration), tooltipCloseButton_(parts.tooltipCloseButton),
      tooltipShowAudio_(parts.tooltipShowAudio), tooltipCloseAudio_(parts.tooltipCloseAudio),
      sounds_(std::move(sounds)), callAfter_(std::move(callAfter)) {
    // The starting state follows the object, so a tooltip that is already active in the scene can
    // be closed without being opened first.
    open_ = tooltipGO_ && tooltipGO_->ActiveSelf();
}

BonusWordsTutorialTooltip::~BonusWordsTutorialTooltip() {
    ++pendingHide_;
    closeClick_.Dispose();
}

void BonusWordsTutorialTooltip::Awake() {
    if (Engine::UI::Button* close = tooltipCloseButton_.Get()) {
        // weak_from_this yields a usable reference only once a shared_ptr owns the object, so this
        // cannot move into the constructor.
        const std::weak_ptr<BonusWordsTutorialTooltip> weak = weak_from_this();
        closeClick_ = close->OnClick().Subscribe([weak] {
            if (const auto self = weak.lock()) {
                self->SetTooltipActivate(false);
            }
        });
    }
}

void BonusWordsTutorialTooltip::Play(const std::optional<Audio::AudioIndex>& audio) {
    if (audio && sounds_) {
        sounds_->PlaySound(*audio, false, 1.0f, -1);
    }
}

void BonusWordsTutorialTooltip::SetTooltipActivate(bool activate) {
    if (open_ == activate) {
        return;
    }
    // Flipped before the delay, so reopening during the hide effect passes the check above, and a
    // second close does nothing.
    open_ = activate;
    // Example: the first close takes generation 1; reopening before the timer fires makes it 2, so
    // the callback holding 1 returns and the tooltip stays visible.
    const std::uint64_t generation = ++pendingHide_;
    if (activate) {
        if (tooltipGO_) {
            tooltipGO_->SetActive(true);
        }
        Play(tooltipShowAudio_);
        return;
    }
    if (Effects::BaseEffect* effect = tooltipHideEffect_.Get()) {
        effect->Play();
    }
    const std::weak_ptr<BonusWordsTutorialTooltip> weak = weak_from_this();
    auto hide = [weak, generation] {
        const auto self = weak.lock();
        if (!self || self->pendingHide_ != generation) {
            return;
        }
        if (self->tooltipGO_) {
            self->tooltipGO_->SetActive(false);
        }
        self->Play(self->tooltipCloseAudio_);
    };
    if (callAfter_) {
        callAfter_(tooltipHideDuration_, std::move(hide));
    } else {
        hide();
    }
}

} // namespace Corvella::Tillora
