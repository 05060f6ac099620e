/*
 * Offers one more try at a calendar puzzle and, once the try is granted, hands the puzzle back to
 * the calendar popup to be played. Services are fetched anew from the calendar popup named in the
 * in-data at the steps that need them, so nothing here keeps a copy between clicks. A free grant,
 * a watched video and a store purchase all end in PlaySelectedDailyWord, where played_ lets the
 * first through and stops later ones until the next OnShowing. The purchase arrives indirectly:
 * PriceClick starts it, and the subscription held in changed_ reports it to WCChanged. That
 * subscription ends when the puzzle is played, the popup hides or the object is destroyed.
 */
#include "dailypuzzle/screens/DailyWordPurchasePopup.h"

#include "dailypuzzle/screens/DailyWordCalendarPopup.h"

#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/Debug.h"

namespace Corvella::Tillora::Presentation {

namespace {

// Null in-data or a calendar popup that no longer exists gives default services, so callers test
// Calendar and the optional functions before using them. The result is a copy, which stays usable
// if the popup goes away during the call.
DailyWordCalendarScreenServices ServicesOf(const std::shared_ptr<DailyWordPurchasePopupInData>& data) {
    const DailyWordCalendarPopup* calendar = data ? data->WcPopup.Get() : nullptr;
    return calendar ? calendar->Services() : DailyWordCalendarScreenServices{};
}

} // namespace

// Copies the editor links alone: the subscription, played_ and freeOffered_ start at their
// defaults, so a clone does not react on behalf of its source. A new link has to be added here and
// in OnCloned.
DailyWordPurchasePopup::DailyWordPurchasePopup(const DailyWordPurchasePopup& other)
    : GenericPopup(other), _exitButton(other._exitButton), _priceButton(other._priceButton),
      _priceLabel(other._priceLabel), _freeButton(other._freeButton), _woodBackground(other._woodBackground),
      _tutorialGroup(other._tutorialGroup) {}

void DailyWordPurchasePopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // The copied links still point at the source's objects. Each is swapped for what the clone map
    // gives, or the clone would listen to and draw on the source.
    const auto remap = [&map](auto& ptr) { ptr.Reset(map.Remap(ptr.Get())); };
    remap(_exitButton);
    remap(_priceButton);
    remap(_priceLabel);
    remap(_freeButton);
    remap(_woodBackground);
    remap(_tutorialGroup);
}

void DailyWordPurchasePopup::Awake() {
    GenericPopup::Awake();
    isDissmissable = true;
    Engine::ObjectPtr<DailyWordPurchasePopup> self(this);
    // Skips a missing button, so a layout may leave one out. The listener holds an object pointer
    // rather than `this` and looks the popup up at click time, which makes a click after its
    // destruction do nothing.
    const auto on = [self](Engine::UI::Button* button, void (DailyWordPurchasePopup::*step)()) {
        if (button != nullptr) {
            button->OnClick().AddListener([self, step] {
                if (DailyWordPurchasePopup* popup = self.Get()) {
                    (popup->*step)();
                }
            });
        }
    };
    on(_priceButton.Get(), &DailyWordPurchasePopup::PriceClick);
    on(_freeButton.Get(), &DailyWordPurchasePopup::FreeClick);
    on(_exitButton.Get(), &DailyWordPurchasePopup::OnHideButton);
}

void DailyWordPurchasePopup::OnDestroy() {
    for (Engine::UI::Button* button : {_priceButton.Get(), _freeButton.Get(), _exitButton.Get()}) {
        if (button != nullptr) {
            button->OnClick().RemoveAllListeners();
        }
    }
    changed_ = {};
    GenericPopup::OnDestroy();
}

void DailyWordPurchasePopup::OnShowing(std::shared_ptr<DailyWordPurchasePopupInData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    // Reset per showing; left true from an earlier one, it would block the next grant.
    played_ = false;
    const DailyWordCalendarScreenServices services = ServicesOf(inData);
    // A missing puzzle is logged and the popup still opens, but both the price and the free click
    // then return early.
    if (!inData || !inData->SelectedDailyWord) {
        Engine::Debug::LogWarning(std::string("[") + DailyWordCalendarFeature::FeatureTag +
                                      "] DailyWordPurchasePopup opened without passed DailyWordItem!",
                                  this);
    }
    changed_ = {};
    if (services.Calendar) {
        Engine::ObjectPtr<DailyWordPurchasePopup> self(this);
        changed_ = services.Calendar->Changed().Subscribe([self] {
            if (DailyWordPurchasePopup* popup = self.Get()) {
                popup->WCChanged();
            }
        });
    }
    // A missing calendar also takes the tutorial branch; PriceClick then returns without granting
    // anything.
    if (services.Calendar && services.Calendar->IsTutorialComplete()) {
        if (_priceLabel) {
            _priceLabel->SetText(services.Calendar->GetRetryPurchasePrice());
        }
        if (_tutorialGroup) {
            _tutorialGroup->SetActive(false);
        }
        UpdateConnectionStatus(services.CanShowRewardedVideo && services.CanShowRewardedVideo(GetTryRV));
    } else {
        AssignTutorialState();
    }
    // Moves the in-data away, so code that reads inData has to stay above this line.
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
}

void DailyWordPurchasePopup::UpdateConnectionStatus(bool available) {
    freeOffered_ = available;
    if (_freeButton) {
        _freeButton->GetGameObject()->SetActive(available);
        _freeButton->SetInteractable(available);
    }
    if (_woodBackground) {
        // The width stays 690; the height is 942.8 with the video button and 840 without it, 102.8
        // less.
        _woodBackground->SetSizeDelta({690.0f, available ? 942.8f : 840.0f});
    }
}

void DailyWordPurchasePopup::AssignTutorialState() {
    if (_tutorialGroup) {
        _tutorialGroup->SetActive(true);
    }
    UpdateConnectionStatus(false);
    if (_priceLabel) {
        _priceLabel->SetText(ServicesOf(Data()).Text(FreeKey, FreeText));
        _priceLabel->SetFontSize(104);
    }
}

void DailyWordPurchasePopup::PriceClick() {
    const auto data = Data();
    if (!data || !data->SelectedDailyWord) {
        return;
    }
    const DailyWordCalendarScreenServices services = ServicesOf(data);
    if (!services.Calendar) {
        return;
    }
    // Tested before CanPurchase, so the free try does not depend on the store. It is recorded
    // through the same call as a video's reward, and the tutorial is then closed so that the price
    // applies from then on.
    if (!services.Calendar->IsTutorialComplete()) {
        services.Calendar->ReceivedDailyWordRetryForRV(*data->SelectedDailyWord);
        services.Calendar->SetTutorialComplete();
        PlaySelectedDailyWord("free");
        return;
    }
    if (!services.CanPurchase || !services.CanPurchase()) {
        return;
    }
    // Without a payment option the retry cannot be sold: the store's error shows and the popup stays.
    if (!services.Calendar->HasRetryOption()) {
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            manager->ShowStoreNotInitializedPopup();
        }
        return;
    }
    try {
        // Does not play the puzzle: success is seen later in WCChanged. A standard exception ends
        // in the same store error as a missing payment option, and this popup stays open for
        // another attempt.
        services.Calendar->BuyRetry(*data->SelectedDailyWord, data->Funnel ? data->Funnel : Funnel::CreateDefault());
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("[") + DailyWordCalendarFeature::FeatureTag + "] " + error.what(), this);
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            manager->ShowStoreNotInitializedPopup();
        }
    }
}

void DailyWordPurchasePopup::FreeClick() {
    const auto data = Data();
    if (!data || !data->SelectedDailyWord) {
        return;
    }
    const DailyWordCalendarScreenServices services = ServicesOf(data);
    if (!services.ShowRewardedVideo) {
        return;
    }
    Engine::ObjectPtr<DailyWordPurchasePopup> self(this);
    // Puzzle and calendar are captured as shared pointers, so a reward is still recorded if the
    // popup is gone when the video ends; in that case the puzzle is just not opened.
    std::shared_ptr<DailyWordItem> puzzle = data->SelectedDailyWord;
    std::shared_ptr<DailyWordCalendarFeature> calendar = services.Calendar;
    services.ShowRewardedVideo(GetTryRV, Sender, data->Funnel, [self, puzzle, calendar] {
        // The video's reward: the retry is recorded and written before the puzzle opens.
        if (calendar) {
            calendar->ReceivedDailyWordRetryForRV(*puzzle);
        }
        if (DailyWordPurchasePopup* popup = self.Get()) {
            popup->PlaySelectedDailyWord("RV");
        }
    });
}

void DailyWordPurchasePopup::WCChanged() {
    const auto data = Data();
    if (played_ || !IsShowing() || !data || !data->SelectedDailyWord) {
        return;
    }
    const DailyWordCalendarScreenServices services = ServicesOf(data);
    // Changed does not say what changed, so the feature is asked about this puzzle; news about
    // other days falls through.
    if (services.Calendar && services.Calendar->HasPurchasedDailyWordTry(data->SelectedDailyWord->Id())) {
        PlaySelectedDailyWord("purchase");
    }
}

void DailyWordPurchasePopup::PlaySelectedDailyWord(const std::string& cost) {
    const auto data = Data();
    if (played_ || !data || !data->SelectedDailyWord) {
        return;
    }
    // Set before Hide and the calendar call, so a grant that arrives while they run is turned
    // away.
    played_ = true;
    changed_ = {};
    Engine::ObjectPtr<DailyWordCalendarPopup> calendar = data->WcPopup;
    Hide(true);
    // The cost is written before the calendar receives the puzzle, so it is already in place when
    // play starts.
    data->SelectedDailyWord->SetDailyWordCost(cost);
    if (DailyWordCalendarPopup* shown = calendar.Get()) {
        shown->PlaySelectedDailyWord(data->SelectedDailyWord);
    }
}

void DailyWordPurchasePopup::OnHiding() {
    changed_ = {};
    GenericPopup::OnHiding();
}

} // namespace Corvella::Tillora::Presentation
