#include "wordgame/screen/BrillianceLevelReward.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/Time.h"
#include "puzzle/game/WordGameMessages.h"

#include <fmt/format.h>

namespace Corvella::Tillora::Presentation {

std::string BrillianceLevelRewardView::FlyText(const BrillianceWordFly& fly) {
    return fly.Praise ? fmt::format("X{}{}", fly.Value, PraiseText) : fmt::format("+{}", fly.Value);
}

void BrillianceLevelRewardView::OnCloned(const Engine::CloneMap& map) {
    _barText.Reset(map.Remap(_barText.Get()));
    _fly.Reset(map.Remap(_fly.Get()));
    _flyText.Reset(map.Remap(_flyText.Get()));
}

void BrillianceLevelRewardView::SetVisible(bool visible) {
    GetGameObject()->SetActive(visible);
}

void BrillianceLevelRewardView::SetBar(std::int32_t value) {
    shown_ = value;
    if (_barText) {
        _barText->SetText(BarPrefix + std::to_string(value));
    }
}

void BrillianceLevelRewardView::ShowBalance(std::int32_t balance) {
    arriving_.reset();
    flyLeft_ = 0;
    if (_fly) {
        _fly->SetActive(false);
    }
    SetBar(balance);
}

void BrillianceLevelRewardView::PlayFly(const BrillianceWordFly& fly) {
    if (arriving_) {
        SetBar(*arriving_);
    } else {
        SetBar(fly.Current);
    }
    arriving_ = fly.Final;
    flyLeft_ = FlySeconds;
    if (_flyText) {
        _flyText->SetText(FlyText(fly));
    }
    if (_fly) {
        _fly->SetActive(true);
    }
}

void BrillianceLevelRewardView::Advance(float seconds) {
    if (!arriving_) {
        return;
    }
    flyLeft_ -= seconds;
    if (flyLeft_ > 0) {
        return;
    }
    const std::int32_t arrived = *arriving_;
    ShowBalance(arrived);
}

void BrillianceLevelRewardView::Update() {
    Advance(Engine::Time::DeltaTime());
}

void BrillianceLevelRewardController::OnCloned(const Engine::CloneMap& map) {
    _view.Reset(map.Remap(_view.Get()));
}

void BrillianceLevelRewardController::Awake() {
    if (!services_ || !services_->Messenger) {
        return;
    }
    IMessenger& messenger = *services_->Messenger;
    MessengerExtensions::Register<LevelStartedMessage>(
        messenger, *this, [](BrillianceLevelRewardController& c, LevelStartedMessage&) { c.OnLevelStarted(); });
    MessengerExtensions::Register<WordsCompletedInRowMessage>(
        messenger, *this,
        [](BrillianceLevelRewardController& c, WordsCompletedInRowMessage& m) { c.OnWordsInRow(m.Streak()); });
}

void BrillianceLevelRewardController::OnDestroy() {
    if (services_ && services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
}

BrilliancePointsCampaign* BrillianceLevelRewardController::Campaign() const {
    return services_ && services_->Campaign ? services_->Campaign() : nullptr;
}

void BrillianceLevelRewardController::OnLevelStarted() {
    BrilliancePointsCampaign* campaign = Campaign();
    if (!_view) {
        return;
    }
    _view->SetVisible(campaign != nullptr);
    _view->ShowBalance(campaign != nullptr ? campaign->LevelBalance() : 0);
}

void BrillianceLevelRewardController::OnWordsInRow(std::int32_t streak) {
    BrilliancePointsCampaign* campaign = Campaign();
    if (campaign == nullptr) {
        return;
    }
    const std::int32_t lastWon = services_->LastWonLevel ? services_->LastWonLevel() : 0;
    const std::optional<BrillianceWordFly> fly =
        BrillianceLevelPoints::OnWordsInRow(campaign, streak, lastWon, Funnel::CreateDefault());
    if (!_view) {
        return;
    }
    if (fly) {
        _view->PlayFly(*fly);
    } else {
        _view->ShowBalance(campaign->LevelBalance());
    }
}

} // namespace Corvella::Tillora::Presentation
