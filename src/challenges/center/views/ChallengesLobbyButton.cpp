/*
 * Keeps the lobby button's lock and badge current and handles its presses. UpdateState derives
 * both from the feature, and runs on attaching, about once a second and before each press. A
 * locked press shows a tooltip that Update hides when its time is up; an unlocked one goes on to
 * OpenCenter. That function is static and takes everything it needs as arguments, so the level
 * button can use it as well.
 */
#include "challenges/center/views/ChallengesLobbyButton.h"

#include "challenges/center/views/ChallengeCenterBadges.h"

#include "challenges/center/ChallengeCenterAnalytics.h"
#include "challenges/center/ChallengeCenterEvents.h"
#include "player/tools/AppTools.h"

#include "platform/engine/Time.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

void ChallengesLobbyButton::Attach(Engine::UI::Button* button, Engine::GameObject* badge,
                                   Engine::UI::TextLabel* tooltip, ChallengesLobbyButtonServices services) {
    button_.Reset(button);
    badge_.Reset(badge);
    tooltip_.Reset(tooltip);
    services_ = std::move(services);
    Engine::ObjectPtr<ChallengesLobbyButton> self(this);
    Widgets::UISafeTool::AddListenerToButton(button, [self] {
        if (ChallengesLobbyButton* held = self.Get()) {
            held->OnClick();
        }
    });
    if (tooltip != nullptr) {
        tooltip->GetGameObject()->SetActive(false);
    }
    // Sets lock and badge right away; otherwise the button would stay locked until the first timed
    // check.
    UpdateState();
}

// Null stands for every reason to be locked: no callback, no feature, a feature the badge rules
// lock, or no active campaign.
ChallengeCenterFeature::CampaignPtr ChallengesLobbyButton::Campaign() const {
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    if (!feature || ChallengeCenterBadges::IsButtonLocked(feature.get())) {
        return nullptr;
    }
    return feature->ActiveCampaign();
}

void ChallengesLobbyButton::UpdateState() {
    const auto campaign = Campaign();
    locked_ = campaign == nullptr;
    bool badge = false;
    if (campaign) {
        // Each callback is optional: without a clock the default time is used, and without a stamp
        // reader the stamp counts as absent.
        const UtcTime now = services_.Now ? services_.Now() : UtcTime{};
        const auto stamp = services_.ReadStamp ? services_.ReadStamp() : std::nullopt;
        badge = ChallengeCenterBadges::IsDailyBadgeActive(stamp, now) ||
                ChallengeCenterBadges::ClaimCount(campaign.get()) >= 1;
    }
    if (Engine::GameObject* shown = badge_.Get()) {
        shown->SetActive(badge);
    }
}

void ChallengesLobbyButton::OnClick() {
    // The last timed check can be a second old, so the lock is read afresh before the press is
    // judged.
    UpdateState();
    if (locked_) {
        // The lock says when the challenge center opens: the unlock level reaches the player.
        if (Engine::UI::TextLabel* tooltip = tooltip_.Get()) {
            // Level 10 is the fallback when no callback supplies the unlock level.
            const std::int32_t level = services_.UnlockLevel ? services_.UnlockLevel() : 10;
            tooltip->SetText(ChallengeCenterBadges::LockedTooltip(ChallengeCenterBadges::LockedTooltipDefault, level));
            tooltip->GetGameObject()->SetActive(true);
            // Another press while the tooltip is up starts the three seconds again.
            tooltipLeft_ = TooltipSeconds;
        }
        return;
    }
    const auto campaign = Campaign();
    // The campaign is fetched a second time after UpdateState, so it is tested again before being
    // dereferenced below.
    if ((services_.IsBusy && services_.IsBusy()) || !campaign) {
        return;
    }
    if (Engine::GameObject* shown = badge_.Get()) {
        // Storing today's stamp does not settle waiting rewards, so the next check may show the
        // badge again.
        shown->SetActive(false);
    }
    OpenCenter(services_, *campaign, "LobbyIcon");
}

void ChallengesLobbyButton::OpenCenter(const ChallengesLobbyButtonServices& services,
                                       const ChallengeCenterCampaign& campaign, const char* source) {
    const UtcTime now = services.Now ? services.Now() : UtcTime{};
    const auto stamp = services.ReadStamp ? services.ReadStamp() : std::nullopt;
    // The stamp is written before the center opens, so a badge check made during or after opening
    // already finds today's value.
    if (ChallengeCenterBadges::IsDailyBadgeActive(stamp, now) && services.WriteStamp) {
        services.WriteStamp(ChallengeCenterBadges::TodayStamp(now));
    }
    const auto funnel = AppTools::CreateIconClicked(std::string(source), std::string(ChallengeCenterFeature::Key));
    const auto feature = services.Feature ? services.Feature() : nullptr;
    // A missing feature or adapter only drops the event; the center still opens, with the same
    // funnel the event would have carried.
    if (const auto& analytics = feature ? feature->AnalyticsAdapter() : nullptr) {
        analytics->SendIconClicked(ChallengeCenterEvents::ViewOf(campaign), funnel);
    }
    if (services.Open) {
        services.Open(funnel);
    }
}

void ChallengesLobbyButton::Update() {
    const float delta = Engine::Time::DeltaTime();
    // Zero means no tooltip is running, so hiding happens once, in the frame where the countdown
    // reaches or passes zero.
    if (tooltipLeft_ > 0) {
        tooltipLeft_ -= delta;
        if (tooltipLeft_ <= 0) {
            if (Engine::UI::TextLabel* tooltip = tooltip_.Get()) {
                tooltip->GetGameObject()->SetActive(false);
            }
        }
    }
    timer_ += delta;
    if (timer_ >= CheckSeconds) {
        timer_ = 0;
        UpdateState();
    }
}

void ChallengesLobbyButton::OnDestroy() {
    Widgets::UISafeTool::RemoveAllListenersFromButton(button_.Get());
}

} // namespace Corvella::Tillora
