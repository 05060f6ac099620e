#pragma once

// The retry purchase popup of a calendar day's puzzle ("dailyword_calendar_purchase", 103): a retry bought in
// the store (its price), earned by a video ("Watch video", offered when one can be shown), or, during the
// calendar's first-time tutorial, given for free ("Free"). A granted retry plays the puzzle through the
// calendar. A store purchase's completion is seen through the calendar feature's Changed: it plays the puzzle
// once per showing and only while the popup shows (a completion after it closed leaves the retry to the
// tooltip). A retry that cannot be sold (no payment option) shows the store's error popup and keeps this one
// open. Main thread only.

#include "dailypuzzle/model/DailyWordItem.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <utility>

namespace Corvella::Tillora::Presentation {

class DailyWordCalendarPopup;

class DailyWordPurchasePopupInData : public Popups::IPopupData {
public:
    DailyWordPurchasePopupInData() = default;
    DailyWordPurchasePopupInData(std::shared_ptr<DailyWordItem> puzzle, Popups::FunnelPtr funnel,
                                 Engine::ObjectPtr<DailyWordCalendarPopup> calendarPopup)
        : SelectedDailyWord(std::move(puzzle)), WcPopup(std::move(calendarPopup)), Funnel(std::move(funnel)) {}

    std::shared_ptr<DailyWordItem> SelectedDailyWord;
    Engine::ObjectPtr<DailyWordCalendarPopup> WcPopup;
    Popups::FunnelPtr Funnel;
};

class DailyWordPurchasePopup final : public Popups::GenericPopup<DailyWordPurchasePopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* GetTryRV = "dailyword_calendar";
    static constexpr const char* Sender = "DailyWordPurchasePopup";
    static constexpr const char* FreeKey = "dailyword.purchase.free";
    static constexpr const char* FreeText = "Free";

    DailyWordPurchasePopup() = default;
    DailyWordPurchasePopup(const DailyWordPurchasePopup& other);

    // --- editor links
    Engine::ObjectPtr<Engine::UI::Button> _exitButton;
    Engine::ObjectPtr<Engine::UI::Button> _priceButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _priceLabel;
    Engine::ObjectPtr<Engine::UI::Button> _freeButton;
    Engine::ObjectPtr<Engine::UI::RectTransform> _woodBackground;
    Engine::ObjectPtr<Engine::GameObject> _tutorialGroup;

    void PriceClick();
    void FreeClick();
    void WCChanged();
    // Hides, marks the puzzle's cost ("free", "RV" or "purchase") and has the calendar play it.
    void PlaySelectedDailyWord(const std::string& cost);
    void UpdateConnectionStatus(bool available);
    void OnHiding() override;
    bool IsFreeOffered() const noexcept { return freeOffered_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<DailyWordPurchasePopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void AssignTutorialState();

    EventSubscription changed_;
    bool played_ = false;
    bool freeOffered_ = false;
};

} // namespace Corvella::Tillora::Presentation
