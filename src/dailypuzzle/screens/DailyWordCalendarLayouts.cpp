/*
 * Teaches the layout loader to build the calendar's screens from JSON. Register stores one builder
 * per component name; when a template uses that name, the builder adds the component to the object
 * and fills its members from the keys. Links to other objects go through `later`, while texts and
 * numbers are read directly. Rows and days are gathered from the children of a named parent, so
 * the template's child order becomes the order of the calendar's rows and days. The calendar popup
 * is also handed its services here.
 */
#include "dailypuzzle/screens/DailyWordCalendarLayouts.h"

#include "dailypuzzle/screens/DailyWordCalendarInfoPopup.h"
#include "dailypuzzle/screens/DailyWordCalendarPopup.h"
#include "dailypuzzle/screens/DailyWordPurchasePopup.h"
#include "dailypuzzle/screens/DailyWordScreensLayouts.h"
#include "dailypuzzle/screens/DailyWordTooltipPopup.h"
#include "dailypuzzle/screens/DailyWordWhizPopup.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "platform/engine/Transform.h"
#include "platform/ui/LayoutReaders.h"

namespace Corvella::Tillora::Presentation {

using Popups::PopupLayouts;

namespace {

// The target is written from inside the callback alone, so the component's default stays whenever
// the reader doesn't call it.
void Text(const nlohmann::json& c, const char* key, const char* what, std::string& target) {
    Engine::UI::LayoutReaders::IfText(c, key, what, [&target](std::string text) { target = std::move(text); });
}

// The callback takes whatever numeric type the reader passes and narrows it to float.
void Number(const nlohmann::json& c, const char* key, const char* what, float& target) {
    Engine::UI::LayoutReaders::IfNumber(c, key, what, [&target](auto v) { target = static_cast<float>(v); });
}

// The components T of the children of the object `key` names, in order.
template <typename T>
void Children(Engine::GameObject& go, const nlohmann::json& c, const char* key, const PopupLayouts::Later& later,
              std::vector<Engine::ObjectPtr<T>>& target) {
    // The callback holds a reference to the target list, so the list must still exist when it
    // runs. Here the lists are members of components on the objects being built.
    PopupLayouts::Object(go, c, key, later, [&target](Engine::GameObject& parent) {
        // Starting from an empty list means the children replace earlier entries and are not added
        // to them.
        target.clear();
        Engine::Transform* transform = parent.GetTransform();
        for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
            // Looks at direct children and skips those without the component, so list positions
            // can differ from child positions. If the first and third of three children have it,
            // the third is entry 1 of the list. The component must already be on the child by the
            // time this runs.
            if (T* found = transform->GetChild(i)->GetGameObject()->template GetComponent<T>()) {
                target.emplace_back(found);
            }
        }
    });
}

// Fills the view's public members, with JSON keys spelled like the members. Renaming a key here
// means renaming it in the templates too.
void ReadView(DailyWordCalendarPopupView& v, Engine::GameObject& go, const nlohmann::json& c,
              const PopupLayouts::Later& later) {
    PopupLayouts::Reference(go, c, "_sharedAnimator", later, v._sharedAnimator);
    // The exception to the naming: the key names the parent object, and the rows found under it go
    // into _rows.
    Children(go, c, "_rowsParent", later, v._rows);
    PopupLayouts::Reference(go, c, "_progressLabel", later, v._progressLabel);
    PopupLayouts::Reference(go, c, "_progressBar", later, v._progressBar);
    PopupLayouts::Reference(go, c, "_closedChest", later, v._closedChest);
    PopupLayouts::Reference(go, c, "_openedChest", later, v._openedChest);
    PopupLayouts::Reference(go, c, "_selectedDayOutline", later, v._selectedDayOutline);
    PopupLayouts::Reference(go, c, "_scrollDot", later, v._scrollDot);
    ReferenceLayoutObject(go, c, "_Dot_0", later, v._Dot_0);
    ReferenceLayoutObject(go, c, "_Dot_1", later, v._Dot_1);
    ReferenceLayoutObject(go, c, "_Dot_2", later, v._Dot_2);
    PopupLayouts::Reference(go, c, "_monthLabel", later, v._monthLabel);
    PopupLayouts::Reference(go, c, "_nextMonthButton", later, v._nextMonthButton);
    PopupLayouts::Reference(go, c, "_previousMonthButton", later, v._previousMonthButton);
    PopupLayouts::Reference(go, c, "_closeButton", later, v._closeButton);
    PopupLayouts::Reference(go, c, "_infoButton", later, v._infoButton);
    PopupLayouts::Reference(go, c, "_tooltipButton", later, v._tooltipButton);
    PopupLayouts::Reference(go, c, "_prizeTooltip", later, v._prizeTooltip);
    ReferenceLayoutObject(go, c, "_grid", later, v._grid);
    // The view has no component name of its own in the templates. Its values stand in the popup's
    // JSON, which is why the popup's name is given here.
    Text(c, "_goldStarSprite", "DailyWordCalendarPopup", v._goldStarSprite);
    Text(c, "_greenStarSprite", "DailyWordCalendarPopup", v._greenStarSprite);
    Number(c, "_pageSwitchSeconds", "DailyWordCalendarPopup", v._pageSwitchSeconds);
}

} // namespace

// The names registered here are the ones the templates use, so the two have to change together.
// `services` may be an empty function.
void DailyWordCalendarLayouts::Register(Engine::UI::UILayoutLoader& loader,
                                        std::function<DailyWordCalendarScreenServices()> services) {
    loader.RegisterComponent("DailyWordCalendarSharedAnimator",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 // The component is added first because the links below are
                                 // written straight into its members, possibly after this builder
                                 // has returned.
                                 auto* shared = go.AddComponent<DailyWordCalendarSharedAnimator>();
                                 PopupLayouts::Reference(go, c, "LockToolTip", later, shared->LockToolTip);
                                 PopupLayouts::Reference(go, c, "LockToolTipCenter", later, shared->LockToolTipCenter);
                                 PopupLayouts::Reference(go, c, "TutorialGroup", later, shared->TutorialGroup);
                                 Number(c, "_clipSeconds", "DailyWordCalendarSharedAnimator", shared->_clipSeconds);
                             });
    loader.RegisterComponent(
        "DailyWordCalendarDay", [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            // _dayHolderButton and _sharedAnimator are not read from the JSON. The day takes its
            // button from its own object in Awake, and the animator has to be handed over through
            // SetSharedAnimatorScript.
            auto* day = go.AddComponent<DailyWordCalendarDayContainer>();
            PopupLayouts::Reference(go, c, "_dayNumber", later, day->_dayNumber);
            PopupLayouts::Reference(go, c, "_star_one", later, day->_star_one);
            PopupLayouts::Reference(go, c, "_star_two", later, day->_star_two);
            PopupLayouts::Reference(go, c, "_dayLock", later, day->_dayLock);
            // _dayShadow is a link to a whole game object, not to a component on it, so it takes
            // ReferenceLayoutObject where the members above take Reference.
            ReferenceLayoutObject(go, c, "_dayShadow", later, day->_dayShadow);
            Text(c, "_currentMothButtonSprite", "DailyWordCalendarDay", day->_currentMothButtonSprite);
            Text(c, "_passedMonthButtonSprite", "DailyWordCalendarDay", day->_passedMonthButtonSprite);
        });
    loader.RegisterComponent(
        "DailyWordCalendarRow", [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            auto* row = go.AddComponent<DailyWordCalendarRowContainer>();
            // Only children with a day component count, so a decoration placed among the days
            // doesn't shift their numbering.
            Children(go, c, "_daysParent", later, row->_dailyWordCalendarDays);
            ReferenceLayoutObject(go, c, "_giftContainer", later, row->_giftContainer);
            PopupLayouts::Reference(go, c, "_giftContainerLabel", later, row->_giftContainerLabel);
            PopupLayouts::Reference(go, c, "_giftContainerChecker", later, row->_giftContainerChecker);
            PopupLayouts::Reference(go, c, "_closedGiftBox", later, row->_closedGiftBox);
            PopupLayouts::Reference(go, c, "_openedGiftBox", later, row->_openedGiftBox);
        });
    // The builder keeps its own copy of `services`, since it runs long after Register has
    // returned.
    PopupLayouts::Register<DailyWordCalendarPopup>(loader, "DailyWordCalendarPopup",
                                                   [services](DailyWordCalendarPopup& p, Engine::GameObject& go,
                                                              const nlohmann::json& c,
                                                              const PopupLayouts::Later& later) {
                                                       // The view sits on the same object as the popup and
                                                       // reads the same JSON node, so one template entry
                                                       // sets up both.
                                                       auto* view = go.AddComponent<DailyWordCalendarPopupView>();
                                                       ReadView(*view, go, c, later);
                                                       // Calling an empty std::function throws, so without
                                                       // a provider the popup is built with no services
                                                       // set. With one, each popup built gets the result of
                                                       // a fresh call.
                                                       if (services) {
                                                           p.SetServices(services());
                                                       }
                                                   });
    PopupLayouts::Register<DailyWordTooltipPopup>(
        loader, "DailyWordTooltipPopup",
        [](DailyWordTooltipPopup& p, Engine::GameObject& go, const nlohmann::json& c,
           const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_exitButton", later, p._exitButton);
            PopupLayouts::Reference(go, c, "_playButtonOne", later, p._playButtonOne);
            PopupLayouts::Reference(go, c, "_playButtonTwo", later, p._playButtonTwo);
            PopupLayouts::Reference(go, c, "_timerButton", later, p._timerButton);
            PopupLayouts::Reference(go, c, "_timerLabel", later, p._timerLabel);
            PopupLayouts::Reference(go, c, "_starOne", later, p._starOne);
            PopupLayouts::Reference(go, c, "_starTwo", later, p._starTwo);
            ReferenceLayoutObject(go, c, "_wordOneLetters", later, p._wordOneLetters);
            ReferenceLayoutObject(go, c, "_wordTwoLetters", later, p._wordTwoLetters);
            // Builds the numbered keys for both words in step: pass 0 links "_wordOneLetter0" and
            // "_wordTwoLetter0", pass 1 the next pair. A change to Letters therefore needs
            // matching keys in the template.
            for (std::size_t i = 0; i < DailyWordTooltipPopup::Letters; ++i) {
                const std::string one = "_wordOneLetter" + std::to_string(i);
                const std::string two = "_wordTwoLetter" + std::to_string(i);
                // The key text lives for this pass of the loop only, so the pointer must not be
                // kept beyond it.
                PopupLayouts::Reference(go, c, one.c_str(), later, p._wordOneLetter[i]);
                PopupLayouts::Reference(go, c, two.c_str(), later, p._wordTwoLetter[i]);
            }
            PopupLayouts::Reference(go, c, "_tutorialGroup", later, p._tutorialGroup);
            ReferenceLayoutObject(go, c, "_firstWord", later, p._firstWord);
            ReferenceLayoutObject(go, c, "_secondWord", later, p._secondWord);
        });
    PopupLayouts::Register<DailyWordPurchasePopup>(
        loader, "DailyWordPurchasePopup",
        [](DailyWordPurchasePopup& p, Engine::GameObject& go, const nlohmann::json& c,
           const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_exitButton", later, p._exitButton);
            PopupLayouts::Reference(go, c, "_priceButton", later, p._priceButton);
            PopupLayouts::Reference(go, c, "_priceLabel", later, p._priceLabel);
            PopupLayouts::Reference(go, c, "_freeButton", later, p._freeButton);
            PopupLayouts::Reference(go, c, "_woodBackground", later, p._woodBackground);
            // Linked as a whole object here, while the tooltip's member of the same name is linked
            // as a component. The reader has to match the member's type.
            ReferenceLayoutObject(go, c, "_tutorialGroup", later, p._tutorialGroup);
        });
    // Has no reader of its own, as the popup declares no linked members. The calendar it reports
    // to arrives with the data it is shown with.
    PopupLayouts::Register<DailyWordCalendarInfoPopup>(loader, "DailyWordCalendarInfoPopup");
    PopupLayouts::Register<DailyWordWhizPopup>(
        loader, "DailyWordWhizPopup",
        [](DailyWordWhizPopup& p, Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_giftText", later, p._giftText);
            PopupLayouts::Reference(go, c, "_chestText", later, p._chestText);
            PopupLayouts::Reference(go, c, "_commonText", later, p._commonText);
            // The weekly and monthly texts, the gift and the chest are linked as whole objects,
            // whereas the three texts above and the button are linked as components.
            ReferenceLayoutObject(go, c, "_weeklyText", later, p._weeklyText);
            ReferenceLayoutObject(go, c, "_monthlyText", later, p._monthlyText);
            ReferenceLayoutObject(go, c, "_gift", later, p._gift);
            ReferenceLayoutObject(go, c, "_chest", later, p._chest);
            PopupLayouts::Reference(go, c, "_claimButton", later, p._claimButton);
        });
}

} // namespace Corvella::Tillora::Presentation
