#include "events/brilliance/views/BrillianceLobbyProgress.h"

#include "framework/app/MessengerExtensions.h"

#include "platform/engine/Time.h"

#include "player/skus/SkuId.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Corvella::Tillora {

void BrillianceLobbyProgressView::OnCloned(const Engine::CloneMap& map) {
    _content.Reset(map.Remap(_content.Get()));
    _value.Reset(map.Remap(_value.Get()));
    _progressRect.Reset(map.Remap(_progressRect.Get()));
    _fadeCanvasGroup.Reset(map.Remap(_fadeCanvasGroup.Get()));
    _skuFlyTarget.Reset(map.Remap(_skuFlyTarget.Get()));
    _button.Reset(map.Remap(_button.Get()));
}

void BrillianceLobbyProgressView::OnEnable() {
    if (!_button) {
        return;
    }
    Engine::ObjectPtr<BrillianceLobbyProgressView> self(this);
    press_ = _button->OnClick().Subscribe([self] {
        if (BrillianceLobbyProgressView* view = self.Get()) {
            view->clicked_.Raise();
        }
    });
}

void BrillianceLobbyProgressView::OnDisable() {
    press_ = EventSubscription();
}

void BrillianceLobbyProgressView::AlignLayoutSpaces(bool featureViewEnabled) {
    if (!_progressRect) {
        return;
    }
    const Engine::Vector2 size = _progressRect->SizeDelta();
    const auto height = static_cast<float>(featureViewEnabled ? BrillianceLobbyCounter::FeatureHeight
                                                              : BrillianceLobbyCounter::NoFeatureHeight);
    if (size.y != height) {
        _progressRect->SetSizeDelta({size.x, height});
    }
}

void BrillianceLobbyProgressView::Fade(bool out, float seconds) {
    if (!_fadeCanvasGroup) {
        return;
    }
    const float target = out ? 0.0f : 1.0f;
    const float alpha = _fadeCanvasGroup->Alpha();
    if (alpha == target) {
        return;
    }
    const float step = seconds / BrillianceLobbyProgressController::FadeSeconds;
    _fadeCanvasGroup->SetAlpha(out ? std::max(target, alpha - step) : std::min(target, alpha + step));
}

void BrillianceLobbyProgressView::Show(std::int32_t balance) {
    if (!BrillianceLobbyCounter::IsShown(balance)) {
        Hide();
        return;
    }
    if (shown_ == balance) {
        return;
    }
    shown_ = balance;
    if (_value) {
        _value->SetText(Prefix + std::to_string(balance));
    }
    if (_content) {
        _content->SetActive(true);
    }
}

void BrillianceLobbyProgressView::Hide() {
    shown_.reset();
    if (_content) {
        _content->SetActive(false);
    }
}

void BrillianceLobbyProgressController::OnCloned(const Engine::CloneMap& map) {
    _view.Reset(map.Remap(_view.Get()));
}

void BrillianceLobbyProgressController::Update() {
    Advance(Engine::Time::DeltaTime());
}

void BrillianceLobbyProgressController::OnEnable() {
    if (services_ && services_->Messenger && !registered_) {
        registered_ = services_->Messenger;
        MessengerExtensions::Register<VistaraTaskCompletedMessage>(*registered_, *this);
        MessengerExtensions::Register<VistaraChoiceSelectedMessage>(*registered_, *this);
    }
    // Held by the engine's handle: a controller destroyed first is not reached.
    Engine::ObjectPtr<BrillianceLobbyProgressController> self(this);
    if (_view) {
        clicks_ = _view->Clicked().Subscribe([self] {
            if (BrillianceLobbyProgressController* controller = self.Get()) {
                controller->OnClicked();
            }
        });
    }
    SKUFlyTargetUI* target = _view ? _view->SkuFlyTarget() : nullptr;
    if (target == nullptr) {
        return;
    }
    arrivals_ = target->SkuReachedTarget.Subscribe([self](SKUFlyTargetUI&, const SkuItem& item) {
        if (BrillianceLobbyProgressController* controller = self.Get()) {
            controller->OnRewardArrived(item);
        }
    });
}

void BrillianceLobbyProgressController::OnDisable() {
    arrivals_ = EventSubscription();
    clicks_ = EventSubscription();
    if (registered_) {
        MessengerExtensions::UnregisterAll(*registered_, *this);
        registered_.reset();
    }
}

void BrillianceLobbyProgressController::Receive(VistaraTaskCompletedMessage& message) {
    if (!services_) {
        return;
    }
    if (services_->Counter) {
        services_->Counter->OnLobbyChange();
    }
    if (BrilliancePointsCampaign* campaign = services_->Campaign ? services_->Campaign() : nullptr) {
        campaign->AddPointsForTask(message.Funnel());
    }
}

void BrillianceLobbyProgressController::Receive(VistaraChoiceSelectedMessage& message) {
    if (!services_) {
        return;
    }
    if (services_->Counter) {
        services_->Counter->OnLobbyChange();
    }
    if (message.IsReChoice()) {
        return;
    }
    if (BrilliancePointsCampaign* campaign = services_->Campaign ? services_->Campaign() : nullptr) {
        campaign->AddPointsForChoice(message.ChoiceOrdinal() > LastCheapChoiceOrdinal, message.Funnel());
    }
}

void BrillianceLobbyProgressController::OnClicked() {
    if (!services_) {
        return;
    }
    if (services_->IsInternetReachable && !services_->IsInternetReachable()) {
        if (services_->ShowNoInternet) {
            services_->ShowNoInternet();
        }
        return;
    }
    const auto funnel = Funnel::Create(services_->GameModeId ? services_->GameModeId() : std::string(),
                                       IconClickedTrigger, BrilliancePointsFeature::FeatureTag);
    if (services_->SendIconClicked) {
        services_->SendIconClicked(funnel);
    }
    if (services_->OpenLeaderboard) {
        services_->OpenLeaderboard(funnel);
    } else if (services_->Logger) {
        services_->Logger->LogInformation("No leaderboard of brilliance points: the counter's press opens nothing");
    }
}

void BrillianceLobbyProgressController::OnRewardArrived(const SkuItem& item) {
    if (item.Sku != static_cast<std::uint16_t>(SkuId::Brilliance) || !services_ || !services_->Counter || !_view) {
        return;
    }
    BrilliancePointsCampaign* campaign = services_->Campaign ? services_->Campaign() : nullptr;
    const auto amount =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(item.Amount, 0, std::numeric_limits<std::int32_t>::max()));
    if (const std::optional<BrillianceCatchUp> count = services_->Counter->OnRewardArrived(campaign, amount)) {
        Play(*count, 0.0f, RewardCountSeconds);
    }
}

void BrillianceLobbyProgressController::Play(const BrillianceCatchUp& count, float wait, float seconds) {
    catchUp_ = count;
    wait_ = wait;
    count_ = seconds;
    elapsed_ = 0;
}

void BrillianceLobbyProgressController::Advance(float seconds) {
    if (!services_ || !services_->Counter || !_view) {
        return;
    }
    BrillianceLobbyCounter& counter = *services_->Counter;
    BrilliancePointsCampaign* campaign = services_->Campaign ? services_->Campaign() : nullptr;
    _view->Fade(services_->IsSeasonRoom && services_->IsSeasonRoom(), seconds);
    _view->AlignLayoutSpaces(campaign != nullptr);
    if (campaign == nullptr) {
        catchUp_.reset();
        _view->Hide();
        return;
    }
    const bool lobby = !services_->IsLobbyShown || services_->IsLobbyShown();
    if (!lobby) {
        // Left during the wait: the wait starts again when the lobby is back.
        catchUp_.reset();
        return;
    }
    if (!catchUp_ && counter.CatchUpRequested()) {
        // Asked by the way back to the lobby: the points a won level held back, when there are any.
        const std::optional<BrillianceCatchUp> catchUp =
            counter.DoNotUpdateCounter() ? counter.CatchUp(campaign) : std::nullopt;
        if (catchUp) {
            Play(*catchUp, CatchUpWaitSeconds, CountSeconds);
        } else {
            counter.OnCatchUpEnded(std::nullopt);
        }
    }
    if (!catchUp_) {
        _view->Show(counter.ShownBalance(*campaign));
        return;
    }
    elapsed_ += seconds;
    const float counting = count_ > 0 ? std::clamp((elapsed_ - wait_) / count_, 0.0f, 1.0f) : 1.0f;
    const BrillianceCatchUp catchUp = *catchUp_;
    const auto value =
        catchUp.From + static_cast<std::int32_t>(std::lround(counting * static_cast<float>(catchUp.Value)));
    _view->Show(value);
    if (counting >= 1.0f) {
        catchUp_.reset();
        counter.OnCatchUpEnded(catchUp.To);
    }
}

} // namespace Corvella::Tillora
