/*
 * Shows one calendar reward in either a month or a week view and grants it when the claim button
 * is pressed. The input data supplies the period, the calendar popup and the funnel; the period's
 * type picks the view. A claim grants first, hides this popup, then shows the reward and passes on
 * a callback that asks the calendar for its next one. Since this popup can be shown again during
 * that chain, everything needed after hiding is held in locals.
 */
#include "dailypuzzle/screens/DailyWordWhizPopup.h"

#include "dailypuzzle/screens/DailyWordCalendarPopup.h"
#include "dailypuzzle/screens/DailyWordCalendarPrizeText.h"

#include "platform/engine/Debug.h"

namespace Corvella::Tillora::Presentation {

DailyWordWhizPopup::DailyWordWhizPopup(const DailyWordWhizPopup& other)
    : GenericPopup(other), _giftText(other._giftText), _chestText(other._chestText), _commonText(other._commonText),
      _weeklyText(other._weeklyText), _monthlyText(other._monthlyText), _gift(other._gift), _chest(other._chest),
      _claimButton(other._claimButton) {}

void DailyWordWhizPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // The copy constructor leaves the links on the source popup's objects; this points them at the
    // clone's own.
    const auto remap = [&map](auto& ptr) { ptr.Reset(map.Remap(ptr.Get())); };
    remap(_giftText);
    remap(_chestText);
    remap(_commonText);
    remap(_weeklyText);
    remap(_monthlyText);
    remap(_gift);
    remap(_chest);
    remap(_claimButton);
}

void DailyWordWhizPopup::Awake() {
    GenericPopup::Awake();
    if (Engine::UI::Button* claim = _claimButton.Get()) {
        Engine::ObjectPtr<DailyWordWhizPopup> self(this);
        claim->OnClick().AddListener([self] {
            // Checked at click time, so a popup that is already gone is not claimed from.
            if (DailyWordWhizPopup* popup = self.Get()) {
                popup->OnClaimClick();
            }
        });
    }
}

void DailyWordWhizPopup::OnDestroy() {
    if (Engine::UI::Button* claim = _claimButton.Get()) {
        claim->OnClick().RemoveAllListeners();
    }
    GenericPopup::OnDestroy();
}

void DailyWordWhizPopup::OnShowing(std::shared_ptr<DailyWordWhizPopupInData> inData,
                                   std::shared_ptr<ICompletionAware> completionAware) {
    if (!inData || !inData->RewardData) {
        Engine::Debug::LogWarning(std::string("[") + DailyWordCalendarFeature::FeatureTag +
                                      "] DailyWordWhizPopup opened without passed reward!",
                                  this);
    } else {
        // Any period that is not a month page gets the week view.
        OpenView(std::dynamic_pointer_cast<DailyWordCalendarMonthPage>(inData->RewardData) != nullptr);
        const auto& reward = inData->RewardData->Reward();
        // A period without a reward yields an empty prize text. Both labels receive the same
        // string, and OpenView decides which one is visible.
        const std::string prize = reward ? DailyWordCalendarPrizeText(reward->Filtered()) : std::string();
        if (_giftText) {
            _giftText->SetText(prize);
        }
        if (_chestText) {
            _chestText->SetText(prize);
        }
    }
    // Comes last because it moves inData away, while the code above still reads it. It also runs
    // after the warning, so a popup without a reward is still shown.
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
}

void DailyWordWhizPopup::OpenView(bool month) {
    // All or nothing: one missing link leaves the whole view untouched, so gift and chest are
    // never half switched.
    if (!_giftText || !_chestText || !_commonText || !_weeklyText || !_monthlyText || !_gift || !_chest) {
        return;
    }
    _chestText->GetGameObject()->SetActive(month);
    _chest->SetActive(month);
    _giftText->GetGameObject()->SetActive(!month);
    _gift->SetActive(!month);
    _commonText->SetText(month ? MonthText : WeekText);
    _monthlyText->SetActive(month);
    _weeklyText->SetActive(!month);
}

void DailyWordWhizPopup::OnClaimClick() {
    const auto& data = Data();
    if (!data || !data->RewardData) {
        Engine::Debug::LogWarning(
            std::string("[") + DailyWordCalendarFeature::FeatureTag + "] DailyWordWhizPopup no reward to claim!", this);
        return;
    }
    DailyWordCalendarPopup* calendarPopup = data->CalendarPopup.Get();
    // A copy, because the services are still used after Hide. A missing calendar popup gives
    // default ones.
    const DailyWordCalendarScreenServices services =
        calendarPopup ? calendarPopup->Services() : DailyWordCalendarScreenServices{};
    std::shared_ptr<SkuBundle> granted;
    // The grant and its claimed flag are one change, written to the save file before the reward shows.
    const bool given =
        services.Calendar && services.Calendar->TryGiveReward(data->Funnel, *data->RewardData, granted) && granted;
    // data is a reference to the popup's own input, which another showing may replace; this shared
    // pointer keeps the claimed period's data alive past Hide.
    const std::shared_ptr<DailyWordWhizPopupInData> held = data;
    // Hidden first: the next pending reward shows in this same popup.
    Hide(true);
    if (!given) {
        return;
    }
    Engine::ObjectPtr<DailyWordCalendarPopup> calendar = held->CalendarPopup;
    // Captures the calendar pointer and not this popup, so it can run after the popup has closed,
    // and does nothing if the calendar is gone too.
    const auto next = [calendar] {
        if (DailyWordCalendarPopup* shown = calendar.Get()) {
            shown->ShowNextRewardPopup();
        }
    };
    if (services.ShowReward) {
        services.ShowReward(*granted, held->Funnel, next);
    } else {
        // With no reward display to wait for, the chain moves on at once.
        next();
    }
}

void DailyWordWhizPopup::OnHiding() {
    GenericPopup::OnHiding();
}

} // namespace Corvella::Tillora::Presentation
