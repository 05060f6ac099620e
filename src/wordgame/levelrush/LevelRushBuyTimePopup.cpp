/*
 * Runs the offer of more time through three buttons: pay coins, give up or watch a video. Each
 * press is ignored unless the popup is fully open and no video is pending, so two ways of closing
 * cannot overlap. Showing fills the labels from the campaign's current stage and starts a new show
 * number, which lets a video's answer be matched to the show that asked for it. The outcomes meet
 * in one closing step that reports whether time was bought.
 */
#include "wordgame/levelrush/LevelRushBuyTimePopup.h"

#include "ui/widgets/UISafeTool.h"

#include <string>

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

// Copies the references and services but not waitingForVideo_ or show_, so a copy starts with no
// video pending. The references still point at the source's widgets until OnCloned remaps them.
LevelRushBuyTimePopup::LevelRushBuyTimePopup(const LevelRushBuyTimePopup& other)
    : GenericPopup(other), _saveBonus(other._saveBonus), _loseBonus(other._loseBonus), _videoBonus(other._videoBonus),
      _saveBonusValue(other._saveBonusValue), _trophyCupValue(other._trophyCupValue), _time(other._time),
      _mainAnimator(other._mainAnimator), services_(other.services_) {}

void LevelRushBuyTimePopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _saveBonus.Reset(map.Remap(_saveBonus.Get()));
    _loseBonus.Reset(map.Remap(_loseBonus.Get()));
    _videoBonus.Reset(map.Remap(_videoBonus.Get()));
    _saveBonusValue.Reset(map.Remap(_saveBonusValue.Get()));
    _trophyCupValue.Reset(map.Remap(_trophyCupValue.Get()));
    _time.Reset(map.Remap(_time.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

// Null is replaced by an empty set of services, because IsVideoOffered reads services_ without a
// null check.
void LevelRushBuyTimePopup::SetServices(std::shared_ptr<const LevelRushBuyTimeServices> services) {
    services_ = services ? std::move(services) : std::make_shared<const LevelRushBuyTimeServices>();
}

void LevelRushBuyTimePopup::OnEnable() {
    GenericPopup::OnEnable();
    // The listeners hold an ObjectPtr and look the popup up at each press instead of keeping a raw
    // this.
    Engine::ObjectPtr<LevelRushBuyTimePopup> self(this);
    UISafeTool::AddListenerToButton(_saveBonus.Get(), [self] {
        if (LevelRushBuyTimePopup* popup = self.Get()) {
            popup->OnBuyForCoins();
        }
    });
    UISafeTool::AddListenerToButton(_loseBonus.Get(), [self] {
        if (LevelRushBuyTimePopup* popup = self.Get()) {
            popup->OnLoseBonus();
        }
    });
    UISafeTool::AddListenerToButton(_videoBonus.Get(), [self] {
        if (LevelRushBuyTimePopup* popup = self.Get()) {
            popup->OnWatchAds();
        }
    });
}

void LevelRushBuyTimePopup::OnDisable() {
    UISafeTool::RemoveAllListenersFromButton(_saveBonus.Get());
    UISafeTool::RemoveAllListenersFromButton(_loseBonus.Get());
    UISafeTool::RemoveAllListenersFromButton(_videoBonus.Get());
    GenericPopup::OnDisable();
}

void LevelRushBuyTimePopup::OnHiding() {
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get();
        animator != nullptr && animator->GetAnimator().HasState(OutState)) {
        animator->GetAnimator().Play(OutState);
    }
    GenericPopup::OnHiding();
}

void LevelRushBuyTimePopup::OnShowing(std::shared_ptr<LevelRushPopupInData> inData,
                                      std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    // A new number makes the answer to a video from an earlier show stale: one asked for in show 1
    // is dropped once show_ is 2.
    ++show_;
    waitingForVideo_ = false;
    // Without a current stage the labels keep their former text; the video button is then left to
    // the next UpdateEverySecond.
    const LevelRushStage* stage = inData && inData->Campaign ? inData->Campaign->CurrentStage() : nullptr;
    if (stage == nullptr) {
        return;
    }
    if (Engine::UI::TextLabel* reward = _trophyCupValue.Get()) {
        reward->SetText("+" + std::to_string(stage->RewardAmount()));
    }
    if (Engine::UI::TextLabel* price = _saveBonusValue.Get()) {
        price->SetText(std::to_string(stage->ExtraTimeCost()));
    }
    RefreshVideoOffer();
}

bool LevelRushBuyTimePopup::IsVideoOffered() const {
    return services_->WatchVideo && services_->CanShowVideo && services_->CanShowVideo();
}

void LevelRushBuyTimePopup::RefreshVideoOffer() {
    if (Engine::UI::Button* video = _videoBonus.Get()) {
        video->GetGameObject()->SetActive(IsVideoOffered());
    }
}

void LevelRushBuyTimePopup::UpdateEverySecond() {
    GenericPopup::UpdateEverySecond();
    // While a video runs its button stays as it was pressed.
    if (IsShowing() && !IsInProcessOfHiding() && !waitingForVideo_) {
        RefreshVideoOffer();
    }
}

void LevelRushBuyTimePopup::Close(bool timeBought) {
    waitingForVideo_ = false;
    Hide(false, std::make_shared<LevelRushBuyTimeClosePopupData>(timeBought), nullptr);
}

void LevelRushBuyTimePopup::OnBuyForCoins() {
    if (!IsShowing() || IsInProcessOfHiding() || waitingForVideo_) {
        return;
    }
    // The popup is typed for the base in-data, so the cast finds the time-is-up data; any other
    // kind gives null and the press does nothing. BuyTime comes last in the test, so it is tried
    // only when the campaign is there, and false leaves the popup open.
    const auto* data = dynamic_cast<const LevelRushTimeIsUpInData*>(Data().get());
    if (data && data->Campaign && data->BuyTime && data->BuyTime(data->Funnel)) {
        Close(true);
    }
}

void LevelRushBuyTimePopup::OnLoseBonus() {
    if (!IsShowing() || IsInProcessOfHiding() || waitingForVideo_) {
        return;
    }
    Close(false);
}

void LevelRushBuyTimePopup::OnWatchAds() {
    if (!IsShowing() || IsInProcessOfHiding() || waitingForVideo_ || !IsVideoOffered()) {
        return;
    }
    // Set before the call, because WatchVideo may answer at once and the callback drops an answer
    // nobody is waiting for.
    waitingForVideo_ = true;
    const auto& data = Data();
    Engine::ObjectPtr<LevelRushBuyTimePopup> self(this);
    services_->WatchVideo(data ? data->Funnel : nullptr, [self, show = show_](bool rewarded) {
        LevelRushBuyTimePopup* popup = self.Get();
        if (popup == nullptr || popup->show_ != show || !popup->waitingForVideo_) {
            return;
        }
        // Cleared before the next test, so even an answer that arrives during hiding ends the
        // wait.
        popup->waitingForVideo_ = false;
        if (!popup->IsShowing() || popup->IsInProcessOfHiding()) {
            return;
        }
        if (!rewarded) {
            // The popup stays open; the offer shows again only with another video ready.
            popup->RefreshVideoOffer();
            return;
        }
        // The in-data is read again from the popup, since the answer can come long after the
        // press.
        const auto* data = dynamic_cast<const LevelRushTimeIsUpInData*>(popup->Data().get());
        if (data && data->GrantVideoTime) {
            data->GrantVideoTime();
        }
        popup->Close(true);
    });
}

} // namespace Corvella::Tillora::Presentation
