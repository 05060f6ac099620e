/*
 * Runs the level screen's challenge button from two messages and a timer. A level start decides
 * whether the button shows and makes it pressable again, a completed board blocks it, and the
 * timer refreshes the badge in between. The campaign is not cached: each step asks the feature for
 * it anew, so a campaign that ends mid-level is noticed at the next badge check or press. A press
 * ends in the opening routine shared with the lobby button.
 */
#include "challenges/center/views/ChallengesLevelButton.h"

#include "challenges/center/views/ChallengeCenterBadges.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/Time.h"
#include "puzzle/game/WordGameMessages.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

void ChallengesLevelButton::Attach(Engine::UI::Button* button, Engine::GameObject* holder, Engine::GameObject* badge,
                                   ChallengesLobbyButtonServices services, std::shared_ptr<IMessenger> messenger) {
    button_.Reset(button);
    holder_.Reset(holder);
    badge_.Reset(badge);
    services_ = std::move(services);
    messenger_ = std::move(messenger);
    Engine::ObjectPtr<ChallengesLevelButton> self(this);
    Widgets::UISafeTool::AddListenerToButton(button, [self] {
        if (ChallengesLevelButton* held = self.Get()) {
            held->OnClick();
        }
    });
    // Without a messenger the button keeps the visibility found at the end of Attach, unless
    // someone calls the public handlers directly.
    if (messenger_) {
        MessengerExtensions::Register<LevelStartedMessage>(
            *messenger_, *this, [](ChallengesLevelButton& b, LevelStartedMessage&) { b.OnLevelStarted(); });
        MessengerExtensions::Register<BoardCompletedMessage>(
            *messenger_, *this, [](ChallengesLevelButton& b, BoardCompletedMessage&) { b.OnBoardCompleted(); });
    }
    // Attaching counts as a level start, so the button is right at once even if the message was
    // sent earlier.
    OnLevelStarted();
}

// A missing callback, a missing feature and a feature without a campaign all come back as null,
// which leaves callers a single test.
ChallengeCenterFeature::CampaignPtr ChallengesLevelButton::Campaign() const {
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    ChallengeCenterFeature::CampaignPtr campaign;
    if (!feature || !feature->TryGetCampaign(campaign)) {
        return nullptr;
    }
    return campaign;
}

bool ChallengesLevelButton::IsShown() const {
    return holder_ && holder_->ActiveSelf();
}

bool ChallengesLevelButton::IsPressable() const {
    return IsShown() && button_ && button_->Interactable();
}

void ChallengesLevelButton::OnLevelStarted() {
    const bool shown = Campaign() != nullptr;
    if (Engine::GameObject* holder = holder_.Get()) {
        holder->SetActive(shown);
        // Above the parts the level screen gained since it was built, which would cover it.
        holder->GetTransform()->SetAsLastSibling();
    }
    // Lifts the block set by OnBoardCompleted; a hidden button is left as it was.
    if (Engine::UI::Button* button = button_.Get(); button != nullptr && shown) {
        button->SetInteractable(true);
    }
    UpdateBadge();
}

void ChallengesLevelButton::OnBoardCompleted() {
    if (Engine::UI::Button* button = button_.Get()) {
        button->SetInteractable(false);
    }
}

void ChallengesLevelButton::UpdateBadge() {
    const auto campaign = Campaign();
    // The badge also asks for an enabled campaign, while visibility needs only an existing one, so
    // the button can show without a badge.
    const bool badge = campaign && campaign->IsEnabled() && ChallengeCenterBadges::ClaimCount(campaign.get()) > 0;
    if (Engine::GameObject* shown = badge_.Get()) {
        shown->SetActive(badge);
    }
}

void ChallengesLevelButton::OnClick() {
    const auto campaign = Campaign();
    // OnClick is public, so it repeats the pressable test itself. An empty IsBusy callback counts
    // as not busy.
    if (!IsPressable() || !campaign || (services_.IsBusy && services_.IsBusy())) {
        return;
    }
    // The badge goes at once, but the next check brings it back while a reward still waits.
    if (Engine::GameObject* shown = badge_.Get()) {
        shown->SetActive(false);
    }
    ChallengesLobbyButton::OpenCenter(services_, *campaign, "LevelIcon");
}

void ChallengesLevelButton::Update() {
    timer_ += Engine::Time::DeltaTime();
    if (timer_ >= CheckSeconds) {
        // The surplus is dropped, so a 2.5 s frame causes one check, not two.
        timer_ = 0;
        UpdateBadge();
    }
}

void ChallengesLevelButton::OnDestroy() {
    // The registrations refer to this object, so they must be gone before it is.
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
    Widgets::UISafeTool::RemoveAllListenersFromButton(button_.Get());
}

} // namespace Corvella::Tillora
