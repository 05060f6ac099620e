// The choices popup's OK paths: the video-only payment, the coins-or-video popup and the coin commit, then the
// design points award and the success step.

#include "tasks/choices/ChoicesPopup.h"

#include "ads/actions/ChooseCoinsOrAdsAction.h"
#include "ads/actions/RewardedVideoChoice.h"
#include "ui/audio/AudioIndex.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <utility>

namespace Corvella::Tillora {

namespace {

// Runs `step` while the popup is alive and still in the showing that asked for it.
std::function<void()> WhileShowing(Engine::ObjectPtr<ChoicesPopup> self, const std::shared_ptr<std::int32_t>& alive,
                                   std::function<void(ChoicesPopup&)> step) {
    // The counter value is copied when the step is made and compared when it runs, and the weak
    // pointer shows whether the counter still exists. A step made while the counter read 3 is
    // dropped in silence once it reads anything else. The counter is read at once, so it must not
    // be null here.
    return [self, alive = std::weak_ptr<std::int32_t>(alive), generation = *alive, step = std::move(step)] {
        const auto living = alive.lock();
        if (ChoicesPopup* popup = self.Get(); popup != nullptr && living && *living == generation) {
            step(*popup);
        }
    };
}

} // namespace

// Every mode other than Initial takes the change price. With an initial cost of 300 and a change
// cost of 150, a first choice gives 300 and a re-choice 150; without a selection the price is 0.
std::int32_t ChoicesPopup::SelectedPrice() const {
    if (_selectedChoice == nullptr) {
        return 0;
    }
    return selectionMode_ == ChoiceSelectionMode::Initial ? _selectedChoice->initialCoinCost
                                                          : _selectedChoice->changeCoinCost;
}

void ChoicesPopup::OkButtonClickHandler() {
    if (!_enableControl || _okButtonClicked || _selectedChoice == nullptr || !showing_) {
        return;
    }
    // A wait still running is brought to its end before the payment starts, so the two do not
    // overlap.
    if (_waitTween.IsActive()) {
        _waitTween.Complete(true);
    }
    const std::int32_t price = SelectedPrice();
    // A price of 0 goes straight to the commit even for a choice marked for ads, as there is
    // nothing a video could pay for.
    if (_isRewardedAdsEnabled && _selectedChoice->isAdsRewarded && price > 0) {
        CheckRewardedVideo();
        // The flag is read again because the check just above may have changed it. If it is now
        // off, even a video-only choice goes to the coins-or-video popup.
        if (_isRewardedAdsEnabled && _selectedChoice->isOnlyRv) {
            WatchVideo();
        } else {
            OpenCoinsOrVideo(price);
        }
    } else {
        // Locked before the commit; CommitWithCoins unlocks it again on each path where nothing
        // was paid.
        _okButtonClicked = true;
        CommitWithCoins();
    }
    StopOkPulse();
}

// Builds two guarded callbacks, one for the earned reward and one for the end of the flow, and
// hands both to a single action. The reward callback commits the choice; the closing one gives
// input back.
void ChoicesPopup::WatchVideo() {
    // Set now, not when the reward arrives: a second OK while the video plays must not start another one.
    _okButtonClicked = true;
    const auto funnel = Corvella::Funnel::Create(std::string(Source), std::string("watch_button"), std::nullopt);
    Engine::ObjectPtr<ChoicesPopup> self(this);
    auto reward = WhileShowing(self, generation_, [](ChoicesPopup& popup) {
        // Locked again because the closing callback may have come first and released it.
        popup._okButtonClicked = true;
        IChoicesFarm* farm = popup.Farm();
        if (farm == nullptr || popup._selectedChoice == nullptr) {
            return;
        }
        const ChoiceInfo* previous = popup._previousChoice ? &*popup._previousChoice : nullptr;
        // The last argument marks the choice as paid by video, so no coins are taken. A refusal
        // releases OK and leaves the popup open.
        if (farm->CommitChoiceSelection(*popup._selectedChoice, previous, true)) {
            popup.AfterPayment();
        } else {
            popup._okButtonClicked = false;
        }
    });
    // The video flow is over, watched or not: unless the commit went on to close the popup, it takes input again.
    auto ended = WhileShowing(self, generation_, [](ChoicesPopup& popup) {
        if (!popup.IsInProcessOfHiding() && popup.CG()->Interactable()) {
            popup._okButtonClicked = false;
        }
    });
    UiActionPtr action = ChooseRewardedVideoAction({.ads = services_.Ads,
                                                    .offers = services_.LowEcpm,
                                                    .adPlacement = AdPlacement,
                                                    .sender = "ChoicesCoinOrAdsPopup",
                                                    .offerPlacementType = "BoostersPurchasing",
                                                    .offerSender = "ads_boostersPurchasing_item",
                                                    .funnel = funnel,
                                                    .rewardStep = reward,
                                                    .closedStep = [ended](bool) { ended(); }});
    if (services_.RunImmediate) {
        services_.RunImmediate(std::move(action));
    } else {
        // With no runner the action is never started and neither callback will come, so OK is
        // released here.
        _okButtonClicked = false;
    }
}

// The choice is copied into the action through a plain dereference, so one must be selected;
// OkButtonClickHandler has checked that.
void ChoicesPopup::OpenCoinsOrVideo(std::int32_t price) {
    _okButtonClicked = true;
    Engine::ObjectPtr<ChoicesPopup> self(this);
    const std::weak_ptr<std::int32_t> alive = generation_;
    const std::int32_t generation = *generation_;
    // Makes the same test as WhileShowing, written out because this callback also needs the
    // cancelled argument.
    auto closed = [self, alive, generation](bool cancelled) {
        const auto living = alive.lock();
        ChoicesPopup* popup = self.Get();
        if (popup == nullptr || !living || *living != generation) {
            return;
        }
        // Released for both outcomes. After a payment the canvas group is made non-interactable
        // instead, which keeps further taps out until the popup hides.
        popup->_okButtonClicked = false;
        if (!cancelled) {
            // The payment popup has committed the choice itself.
            popup->CG()->SetInteractable(false);
            popup->AfterPayment();
        }
    };
    auto action = std::make_shared<ChooseCoinsOrAdsAction>(*_selectedChoice, _previousChoice, price, std::move(closed));
    if (services_.RunImmediate) {
        services_.RunImmediate(std::move(action));
    } else {
        _okButtonClicked = false;
    }
}

// Checks the balance first, so that a shortage leads to the store rather than to a plain refusal.
// The commit can still fail after that check, and its result alone decides whether the success
// steps run.
void ChoicesPopup::CommitWithCoins() {
    IChoicesFarm* farm = Farm();
    if (farm == nullptr || _selectedChoice == nullptr) {
        _okButtonClicked = false;
        return;
    }
    if (!farm->IsEnoughCoinsForChoice(*_selectedChoice, false)) {
        _okButtonClicked = false;
        // The popup stays open under the store with its selection kept, so OK can be pressed again
        // afterwards.
        if (services_.Store) {
            services_.Store->ShowStore(Source);
        }
        return;
    }
    if (services_.Store) {
        services_.Store->SetStoreSource(Source);
    }
    // The farm takes a pointer, with null standing for no previous choice.
    const ChoiceInfo* previous = _previousChoice ? &*_previousChoice : nullptr;
    if (!farm->CommitChoiceSelection(*_selectedChoice, previous, false)) {
        _okButtonClicked = false;
        return;
    }
    // The points are the commit's: awarded only once it went through, as after a video.
    AfterPayment();
}

void ChoicesPopup::AfterPayment() {
    // Capturing the bare pointer is sound here: the step either runs before this call returns or
    // is run through WhileShowing, which first checks that the popup is alive.
    AwardDesignPointsThen([this] { SucceedNextFrame(); });
}

// Calls the next step directly when there is nothing to award: no selection, no design item, an
// inactive one or no service. Otherwise the next step waits for the award to end, and is dropped
// if this showing has ended by then.
void ChoicesPopup::AwardDesignPointsThen(std::function<void()> next) {
    const ChoiceInfo* choice = _selectedChoice;
    if (choice == nullptr || !choice->designPointsInfo || !choice->designPointsInfo->IsActive ||
        !services_.DesignPoints) {
        next();
        return;
    }
    Engine::ObjectPtr<ChoicesPopup> self(this);
    services_.DesignPoints->Award(*this, *choice, WhileShowing(self, generation_, [next](ChoicesPopup&) { next(); }));
}

// The coroutine holds only the guarded step, so a popup hidden or destroyed during the frame's
// wait is not touched.
void ChoicesPopup::SucceedNextFrame() {
    Engine::ObjectPtr<ChoicesPopup> self(this);
    const auto step = WhileShowing(self, generation_, [](ChoicesPopup& popup) { popup.Succeed(); });
    StartCoroutine([step]() -> Engine::Routine {
        Engine::NextFrame frame;
        co_await frame;
        step();
    });
}

// Closes the popup after a paid choice. Input goes first, so nothing can be tapped during the
// remaining steps, and the selection is read before Hide.
void ChoicesPopup::Succeed() {
    CG()->SetInteractable(false);
    IChoicesFarm* farm = Farm();
    const ChoiceInfo* choice = _selectedChoice;
    if (farm != nullptr && choice != nullptr) {
        const auto saved = farm->SavedStates();
        const auto it = std::find_if(saved.begin(), saved.end(), [&](const TilloraShared::Objects::StateData& s) {
            return s.objId == choice->taskName;
        });
        // Raised only when the saved state really differs from the old one: with an old ordinal of
        // 2 and a saved state of 2 nothing is raised. The argument tells whether the choice had an
        // initial price above 0.
        if (it != saved.end() && it->stateId != choice->oldOrdinal && services_.InvokePlacement) {
            services_.InvokePlacement("ChoiceSelected", std::make_shared<PlacementArgs>(choice->initialCoinCost > 0));
        }
        // The farm's mode is asked, not the popup's, because only the farm tells a custom change
        // from a plain one.
        const ChoiceSelectionMode farmMode = farm->CurrentChoiceSelectionMode();
        if (farmMode == ChoiceSelectionMode::Change || farmMode == ChoiceSelectionMode::CustomChange) {
            farm->SetPinchOn(true);
        }
    }
    if (const auto& audio = Popups::PopupEnvironment::Current().audio) {
        audio->PlaySound(Audio::AudioIndex::reward);
    }
    Hide(false);
    // Uses the farm pointer taken before Hide, and marks the record even when no saved state
    // matched the task.
    if (farm != nullptr) {
        farm->MarkPlayerChanged();
    }
}

} // namespace Corvella::Tillora
