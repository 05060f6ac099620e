/*
 * Fills a popup with one completed challenge, waits for its time to run out and closes it again.
 * OnShowing restarts the clock, takes the challenge and then calls ShowIcon, which reads that
 * challenge and starts loading its picture. Update adds up frame time and asks for the hide, and
 * OnHiding lets go of the picture. The services come from the factory given to Register and travel
 * with copies, while OnCloned points a copy's references at its own objects.
 */
#include "challenges/center/views/ChallengeNotificationPopup.h"

#include "challenges/center/views/ChallengePopupOutState.h"

#include "challenges/center/views/ChallengeRewardText.h"

#include "platform/engine/Time.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <string>

namespace Corvella::Tillora {

namespace {

// An empty text also switches the label's object off, and a label the layout doesn't have is
// skipped.
void SetShownText(const Engine::ObjectPtr<Engine::UI::TextLabel>& label, const std::string& text) {
    if (Engine::UI::TextLabel* found = label.Get()) {
        found->SetText(text);
        found->GetGameObject()->SetActive(!text.empty());
    }
}

} // namespace

// Copies the layout's references and the services but not what belongs to one showing: the
// challenge, the picture and the elapsed time start fresh.
ChallengeNotificationPopup::ChallengeNotificationPopup(const ChallengeNotificationPopup& other)
    : GenericPopup(other), _descriptionText(other._descriptionText), _statusText(other._statusText),
      _rewardText(other._rewardText), _icon(other._icon), services_(other.services_) {}

void ChallengeNotificationPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // The copied pointers still refer to the source's objects; without the remap a clone would
    // write into the source's labels.
    _descriptionText.Reset(map.Remap(_descriptionText.Get()));
    _statusText.Reset(map.Remap(_statusText.Get()));
    _rewardText.Reset(map.Remap(_rewardText.Get()));
    _icon.Reset(map.Remap(_icon.Get()));
}

void ChallengeNotificationPopup::OnShowing(std::shared_ptr<ChallengeNotificationPopupInData> inData,
                                           std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    ChallengePopupOutState::Reset(*this);
    shownFor_ = 0;
    challenge_ = inData ? inData->Challenge : nullptr;
    ShowIcon();
    if (!challenge_) {
        SetShownText(_descriptionText, {});
        SetShownText(_rewardText, {});
        SetShownText(_statusText, {});
        return;
    }
    SetShownText(_descriptionText,
                 ChallengeRewardText::Describe(challenge_->Description(), challenge_->Id(), challenge_->MaxProgress()));
    SetShownText(_rewardText, ChallengeRewardText::Of(challenge_->Reward().get()));
    SetShownText(_statusText, CompletedText);
}

void ChallengeNotificationPopup::ShowIcon() {
    // A load still running for an earlier showing is given up.
    iconSprite_.Release();
    iconUrl_.reset();
    Engine::UI::Image* icon = _icon.Get();
    if (icon != nullptr) {
        icon->GetGameObject()->SetActive(false);
    }
    if (!challenge_ || challenge_->CtaImagePath().empty()) {
        return;
    }
    // Set before the loader is looked for, so IconUrl() gives the address even when nothing can
    // load it.
    iconUrl_ = challenge_->CtaImageUrl();
    const auto images = services_ && services_->Images ? services_->Images() : nullptr;
    if (!iconUrl_ || iconUrl_->empty() || !images || icon == nullptr) {
        return;
    }
    Engine::ObjectPtr<ChallengeNotificationPopup> self(this);
    iconSprite_.Load(images, Assets::ImageId("challenge_cta_" + challenge_->Id(), *iconUrl_), services_->Logger,
                     [self](const std::shared_ptr<Engine::Sprite>& sprite) {
                         Engine::UI::Image* shown = self ? self->_icon.Get() : nullptr;
                         if (sprite && shown != nullptr) {
                             shown->SetSprite(sprite->CatalogName());
                             shown->GetGameObject()->SetActive(true);
                         }
                     });
}

void ChallengeNotificationPopup::OnHiding() {
    GenericPopup::OnHiding();
    ChallengePopupOutState::Play(*this);
    iconSprite_.Release();
}

void ChallengeNotificationPopup::Update() {
    GenericPopup::Update();
    // Time stops counting once hiding has begun, so Hide isn't called again on each frame of it.
    if (!IsShowing() || IsInProcessOfHiding()) {
        return;
    }
    // With frames of 0.3 seconds the sum is about 3.9 after 13 frames and 4.2 after 14, so the
    // popup hides on the first frame at or past the limit.
    shownFor_ += Engine::Time::DeltaTime();
    if (shownFor_ >= ShowSeconds) {
        Hide(true);
    }
}

void ChallengeNotificationPopup::Register(Engine::UI::UILayoutLoader& loader,
                                          std::shared_ptr<const ChallengeNotificationPopupServices> services) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<ChallengeNotificationPopup>(
        loader, "ChallengeNotificationPopup",
        [services](ChallengeNotificationPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            // The pointer is captured by value, so the popups built here share one set of
            // services. Null is allowed, and ShowIcon then leaves the icon hidden.
            popup.services_ = services;
            PopupLayouts::Reference(go, c, "_icon", later, popup._icon);
            PopupLayouts::Reference(go, c, "_descriptionText", later, popup._descriptionText);
            PopupLayouts::Reference(go, c, "_statusText", later, popup._statusText);
            PopupLayouts::Reference(go, c, "_rewardText", later, popup._rewardText);
        });
}

} // namespace Corvella::Tillora
