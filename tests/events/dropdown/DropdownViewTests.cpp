// The level screen's feature dropdown on the UI stand-in: slot lookups, the order setting, heights, opening and
// closing (also by itself), visibility, header states, values, offline, fly items and tooltips.

#include "DropdownTestSupport.h"

#include "events/dropdown/DropdownOrder.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace Corvella::Tillora::Presentation::Testing {
namespace {

using Ids = std::vector<std::string>;

float FrameOf(const WordGameFeatureDropdownView& view) {
    return view.containerView->SizeDelta().y;
}

class DropdownView : public DropdownTest {};

// Neither slot has the id "Quest". The operations run one after another on the same dropdown, and
// after each one the visible count, the header, the text and the played clips must still be as
// they were after the wake.
TEST_F(DropdownView, AnIdNoSlotHasIsSlot999AndEveryOperationOnItDoesNothing) {
    Build({"WeeklyBonus", "LevelRush"});
    Wake();
    EXPECT_EQ(dropdown->FindSlotByID("Quest"), WordGameFeatureDropdownView::NoSlot);
    EXPECT_EQ(dropdown->FindSlotByID("LevelRush"), 1u);
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"SetVisible", [&] { dropdown->SetVisible("Quest", false); }},
        {"UpdateFeatureElement", [&] { dropdown->UpdateFeatureElement("Quest", std::string("9/9")); }},
        {"UpdateFeatureElementAnimated",
         [&] { dropdown->UpdateFeatureElementAnimated("Quest", std::string("9/9"), 0); }},
        {"AssignElementState", [&] { dropdown->AssignElementState("Quest", ElementState::MainIcon); }},
        {"FlyItem", [&] { dropdown->FlyItem("Quest", std::int32_t{1}); }},
        {"ElementTooltipShow", [&] { dropdown->ElementTooltipShow("Quest", 2); }},
    };
    for (const auto& [name, operation] : operations) {
        operation();
        // Two seconds give delayed or animated work the time to show up; the animated update has
        // delay 0, so its clip would have started by now.
        RunFor(2);
        EXPECT_EQ(dropdown->GetActiveChildCount(), 2) << name;
        // The header id is a slot index, and -1 stands for the default element.
        EXPECT_EQ(dropdown->CurrentHeaderId(), -1) << name;
        EXPECT_EQ(TextOf("WeeklyBonus"), "") << name;
        EXPECT_TRUE(dropdown->PlayedClips().empty()) << name;
    }
    EXPECT_EQ(dropdown->FindElementTooltip("Quest", 2), nullptr);
}

TEST(DropdownOrderSetting, MovesEveryListedSlotToItsPositionAndLeavesTheOthersWhereThePushesPutThem) {
    struct Case {
        const char* order;
        Ids expected;
    };
    const Ids slots = {"SeasonalQuest", "LevelRush", "Collections", "WeeklyBonus"};
    // Expected as if each listed id were taken out and put back at its place in the setting, one
    // after the other. For "WeeklyBonus,LevelRush" the bonus goes to 0, giving bonus, quest, rush,
    // collections, and then the rush to 1, giving bonus, rush, quest, collections. Unknown and
    // empty entries move nothing, case counts, and a place past the end, such as 6 for Collections
    // in the last case, means the end.
    const std::vector<Case> cases = {
        {"WeeklyBonus,LevelRush", {"WeeklyBonus", "LevelRush", "SeasonalQuest", "Collections"}},
        {"LevelRush,WeeklyBonus,SeasonalQuest", {"LevelRush", "WeeklyBonus", "SeasonalQuest", "Collections"}},
        {"Nothing,,Else", slots},
        {"weeklybonus", slots},
        {"A,B,C,D,E,F,Collections", {"SeasonalQuest", "LevelRush", "WeeklyBonus", "Collections"}},
    };
    for (const auto& c : cases) {
        Ids after;
        for (const std::size_t slot : DropdownOrder::Positions(slots, DropdownOrder::Parse(c.order))) {
            after.push_back(slots[slot]);
        }
        EXPECT_EQ(after, c.expected) << c.order;
    }
}

TEST_F(DropdownView, TheOrderSettingIsReadOnWakeAndMovesTheSlotsAmongTheirSiblings) {
    auto services = std::make_shared<WordGameFeatureDropdownServices>();
    // The setting must be in the services before the wake. The bonus moves from 2 to 0, which
    // pushes the rush to 1, where the setting wants it anyway.
    services->OrderSetting = [] { return std::string("WeeklyBonus,LevelRush"); };
    Build({"LevelRush", "SeasonalQuest", "WeeklyBonus"}, services);
    Wake();
    EXPECT_EQ(ChildOrder(), (Ids{"WeeklyBonus", "LevelRush", "SeasonalQuest"}));
}

TEST_F(DropdownView, WithoutTheSettingTheDefaultOrderPutsTheRushFirst) {
    // Build gets no services here. The ids are given in the reverse of the expected order, so a
    // wake that moved nothing would fail.
    Build({"SeasonalQuest", "WeeklyBonus", "LevelRush"});
    Wake();
    EXPECT_EQ(ChildOrder(), (Ids{"LevelRush", "WeeklyBonus", "SeasonalQuest"}));
}

TEST_F(DropdownView, HeightsGrowBySlotAndCapAtTheMinimumSlotCount) {
    struct Case {
        int visible;
        float height;
        float maxHeight;
    };
    // Each visible slot adds 100 to a base of 16, and maxHeight is 100 more than that: three slots
    // give 316 and 416. With ten the height stops at 600 instead of 1016, while maxHeight still
    // grows to 1116.
    for (const Case c : {Case{0, 16, 116}, Case{1, 116, 216}, Case{3, 316, 416}, Case{10, 600, 1116}}) {
        Ids ids;
        for (int i = 0; i < 10; ++i) {
            ids.push_back("F" + std::to_string(i));
        }
        Build(ids);
        // The dropdown is not woken here, so its root is inactive; the slots count by their own
        // active flag and not by whether they could be seen.
        for (int i = c.visible; i < 10; ++i) {
            slots[static_cast<std::size_t>(i)]->GetGameObject()->SetActive(false);
        }
        float height = 0;
        float maxHeight = 0;
        dropdown->CalculateDropdownHeight(height, maxHeight);
        EXPECT_FLOAT_EQ(height, c.height) << c.visible;
        EXPECT_FLOAT_EQ(maxHeight, c.maxHeight) << c.visible;
        Engine::Object::DestroyImmediate(root);
    }
}

TEST_F(DropdownView, OpeningSettlesTheFrameAtTheHeightWithGapsAndItClosesItselfAfterThreeSeconds) {
    Build({"LevelRush", "WeeklyBonus", "SeasonalQuest"});
    Wake();
    button->Press();
    EXPECT_TRUE(dropdown->IsShown());
    // The list has its maxHeight for three slots at once, before a frame has run; the frame around
    // it gets its height over time.
    EXPECT_FLOAT_EQ(dropdown->container->SizeDelta().y, 416);
    RunFor(0.24f);
    EXPECT_NEAR(FrameOf(*dropdown), 428, 1) << "overshoots to maxHeight + 12";
    RunFor(0.2f);
    // By 0.44 s the overshoot is over. The resting height is the 316 of the slots, 100 more and
    // the topGap of 8 that Build sets, which is 424.
    EXPECT_NEAR(FrameOf(*dropdown), 316 + 100 + 8, 0.01);
    EXPECT_TRUE(dropdown->IsHideTimerArmed());
    EXPECT_FLOAT_EQ(dropdown->mainArrow->LocalScale().y, -1);

    // 3.34 s after the press the list is still open and by 3.54 s it has closed, which fits three
    // seconds counted from the settled frame rather than from the press.
    RunFor(2.9f);
    EXPECT_TRUE(dropdown->IsShown()) << "still open before the auto-hide time";
    RunFor(0.2f);
    EXPECT_FALSE(dropdown->IsShown());
    RunFor(0.5f);
    EXPECT_NEAR(FrameOf(*dropdown), 0, 0.01);
    EXPECT_FALSE(dropdown->IsHideTimerArmed());
    EXPECT_FLOAT_EQ(dropdown->mainArrow->LocalScale().y, 1);
    EXPECT_NEAR(dropdown->GetTransform()->LocalScale().x, 0.8f, 0.01);
}

TEST_F(DropdownView, TheMainButtonClosesAnOpenListAndTheTimerIsClearedSoALaterOpeningGetsItsFullTime) {
    Build({"LevelRush"});
    Wake();
    button->Press();
    // Two seconds in, about half of the first auto-hide time is used up. If the second opening
    // went on with the rest of it, the list would be closed well before the 3.3 s checked below.
    RunFor(2);
    button->Press();
    RunFor(0.5f);
    EXPECT_FALSE(dropdown->IsShown());
    button->Press();
    RunFor(3.3f);
    EXPECT_TRUE(dropdown->IsShown()) << "a fresh auto-hide time counted from the settled frame";
    RunFor(0.5f);
    EXPECT_FALSE(dropdown->IsShown());
}

TEST_F(DropdownView, ControllersConfirmingTheirElementsEverySecondNeitherResizeNorKeepTheListOpen) {
    Build({"LevelRush", "WeeklyBonus"});
    Wake();
    button->Press();
    const auto frameBefore = [&] { return FrameOf(*dropdown); };
    RunFor(0.1f);
    dropdown->SetVisible("WeeklyBonus", true);
    RunFor(0.4f);
    // A resize would have left 316, without the gap of 8, as the test of an element shown while
    // open expects; 324 means that the opening ran on undisturbed.
    EXPECT_NEAR(frameBefore(), 216 + 100 + 8, 0.01) << "a visible element shown again changes nothing";
    // The confirmations come 0.5, 1.5 and 2.5 s after the press. Were each to restart the three
    // seconds, the list would stay open until about 5.5 s; it must be closed at 3.5 s.
    for (int second = 0; second < 3; ++second) {
        dropdown->SetVisible("WeeklyBonus", true);
        dropdown->SetVisible("LevelRush", true);
        RunFor(1);
    }
    EXPECT_FALSE(dropdown->IsShown()) << "closed by itself";
}

TEST_F(DropdownView, AnElementShownWhileOpeningStillLetsTheListCloseByItself) {
    Build({"LevelRush", "WeeklyBonus"});
    Wake();
    dropdown->SetVisible("WeeklyBonus", false);
    button->Press();
    // The element appears 0.1 s into the opening, before the frame has settled. The change of
    // height in mid-movement must not cost the list its auto-hide time, which has to run out
    // within the following 3.5 s.
    RunFor(0.1f);
    dropdown->SetVisible("WeeklyBonus", true);
    RunFor(3.5f);
    EXPECT_FALSE(dropdown->IsShown());
}

TEST_F(DropdownView, HidingTheLastVisibleElementClosesTheListAndHidesTheButtonsAndTheHeader) {
    Build({"LevelRush", "WeeklyBonus"});
    Wake();
    button->Press();
    RunFor(0.5f);
    // With one element left the list stays open; hiding the second closes it. No frame runs
    // between the hide and the checks, so the button, the arrow and the header have to go in the
    // call itself and not after the closing movement.
    dropdown->SetVisible("LevelRush", false);
    EXPECT_TRUE(dropdown->IsShown());
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf());
    dropdown->SetVisible("WeeklyBonus", false);
    EXPECT_FALSE(dropdown->IsShown());
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(avatar->ActiveSelf());
    EXPECT_FALSE(dropdown->mainArrow->GetGameObject()->ActiveSelf());

    dropdown->SetVisible("WeeklyBonus", true);
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(avatar->ActiveSelf());
}

TEST_F(DropdownView, AnElementShownWhileOpenResizesTheFrame) {
    Build({"LevelRush", "WeeklyBonus"});
    Wake();
    dropdown->SetVisible("WeeklyBonus", false);
    button->Press();
    RunFor(0.5f);
    EXPECT_NEAR(FrameOf(*dropdown), 116 + 100 + 8, 0.01);
    dropdown->SetVisible("WeeklyBonus", true);
    RunFor(0.12f);
    // One slot settled at 116 + 100 + 8 = 224. Two slots make the height 216 and maxHeight 316,
    // and the open frame is at 316 within 0.12 s: a resize leaves out the gap of 8 that an opening
    // ends with.
    EXPECT_NEAR(FrameOf(*dropdown), 216 + 100, 0.01);
    EXPECT_FLOAT_EQ(dropdown->container->SizeDelta().y, 316);
}

TEST_F(DropdownView, HeaderStatesRaiseAnElementAndHidingItReturnsTheDefault) {
    Build({"LevelRush", "WeeklyBonus"});
    Wake();
    // The blinking starts in the call itself, while the 0.6 s that follow give the change of
    // header time to fade.
    dropdown->AssignElementState("LevelRush", ElementState::Alert);
    EXPECT_TRUE(slots[0]->IsAlerting());
    RunFor(0.6f);
    EXPECT_EQ(dropdown->CurrentHeaderId(), 0);
    EXPECT_EQ(dropdown->MainElement(), slots[0]);
    EXPECT_NEAR(header->Alpha(), 0, 0.01) << "the default element faded out";
    EXPECT_NEAR(dropdown->defaultHeaderGroup->Alpha(), 0, 0.01);

    dropdown->AssignElementState("LevelRush", ElementState::MainIcon);
    EXPECT_FALSE(slots[0]->IsAlerting()) << "a raised alert stops blinking";
    EXPECT_EQ(slots[0]->elementState, ElementState::MainIcon);

    // The slot being hidden is the current header, so the default element has to fade back in, and
    // the slot's own state must fall back to Default.
    dropdown->SetVisible("LevelRush", false);
    RunFor(0.6f);
    EXPECT_EQ(dropdown->CurrentHeaderId(), -1);
    EXPECT_EQ(dropdown->MainElement(), header);
    EXPECT_EQ(slots[0]->elementState, ElementState::Default);
    EXPECT_NEAR(header->Alpha(), 1, 0.01);
    EXPECT_NEAR(dropdown->defaultHeaderGroup->Alpha(), 1, 0.01);

    dropdown->AssignElementState(WordGameFeatureDropdownView::DefaultId, ElementState::Default);
    RunFor(0.6f);
    EXPECT_EQ(dropdown->MainElement(), header) << "the default header stays";
}

TEST_F(DropdownView, AnAnimatedValueShowsOverTheHeaderAfterItsDelayAndTheHeaderComesBack) {
    Build({"WeeklyBonus"});
    Wake();
    slots[0]->SetAlpha(0);
    dropdown->UpdateFeatureElementAnimated("WeeklyBonus", std::string("3/12"), 1);
    // The delay is 1 s: nothing has played at 0.9 s, the clip has by 1.1 s, the text is in by 1.42
    // s and the header is back by 3.02 s.
    RunFor(0.9f);
    EXPECT_TRUE(dropdown->PlayedClips().empty());
    RunFor(0.2f);
    EXPECT_EQ(dropdown->PlayedClips(), Ids{"receive"});
    EXPECT_EQ(dropdown->CurrentElement(), slots[0]);
    RunFor(0.32f);
    EXPECT_EQ(TextOf("WeeklyBonus"), "3/12");
    RunFor(1.6f);
    EXPECT_EQ(dropdown->CurrentElement(), header);
    EXPECT_NEAR(slots[0]->Alpha(), 0, 0.01);
    EXPECT_NEAR(header->Alpha(), 1, 0.01);
}

TEST_F(DropdownView, ATextToTheCollectionsViewOrToAFlyItemIsRefusedWithItsLine) {
    Build({"Collections"});
    // The template has to be in place before the wake, which already sends items on warm-up
    // flights.
    Engine::GameObject* fly = Rect("Fly", root, {0, 0}, {50, 50})->GetGameObject();
    auto* item = fly->AddComponent<WordGameFeatureElementFlyItem>();
    item->text.Reset(fly->AddComponent<Engine::UI::TextLabel>());
    slots[0]->flyItemTemplate.Reset(item);
    Wake();
    dropdown->UpdateFeatureElement("Collections", IntProgress(3, 5));
    EXPECT_EQ(TextOf("Collections"), "3/5");
    // The text looks like a progress, but the type decides: a string is refused, a warning is
    // logged and the label keeps its "3/5".
    dropdown->UpdateFeatureElement("Collections", std::string("7/9"));
    EXPECT_EQ(TextOf("Collections"), "3/5");
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "This View can draw only IntProgress"));
    dropdown->FlyItem("Collections", std::string("1"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "This FlyItems only accepts int data"));
}

TEST_F(DropdownView, FlyItemsComeFromAPoolOfEightThatGrowsOnDemandAndEachReturnsOnce) {
    Build({"Collections"});
    Engine::GameObject* fly = Rect("Fly", root, {0, 0}, {50, 50})->GetGameObject();
    fly->SetActive(false);
    auto* item = fly->AddComponent<WordGameFeatureElementFlyItem>();
    item->text.Reset(fly->AddComponent<Engine::UI::TextLabel>());
    slots[0]->flyItemTemplate.Reset(item);
    Wake();
    // The wake's warm-up flights of 0.
    EXPECT_EQ(slots[0]->FlightsUnderWay(), 8u);
    // One second is enough for the flights to land and the items to join the pool. The next part
    // needs all eight back, since nine flights from a full pool make just one new item.
    RunFor(1);
    EXPECT_EQ(slots[0]->availableFlyItems.size(), 8u);
    EXPECT_EQ(slots[0]->FlightsUnderWay(), 0u);

    for (int i = 0; i < 9; ++i) {
        dropdown->FlyItem("Collections", std::int32_t{2});
    }
    EXPECT_TRUE(slots[0]->availableFlyItems.empty());
    EXPECT_EQ(slots[0]->FlightsUnderWay(), 9u);
    RunFor(1);
    EXPECT_EQ(slots[0]->availableFlyItems.size(), 9u) << "the ninth was made and joined the pool";
    // Each of the nine flew with 2, so none may still show the warm-up's text or be left active.
    for (const auto& pooled : slots[0]->availableFlyItems) {
        EXPECT_FALSE(pooled->GetGameObject()->ActiveSelf());
        EXPECT_EQ(pooled->text->Text(), "+2");
    }

    dropdown->SetVisible("Collections", false);
    dropdown->FlyItem("Collections", std::int32_t{1});
    EXPECT_EQ(slots[0]->FlightsUnderWay(), 0u) << "an inactive slot flies nothing";
}

TEST_F(DropdownView, TheLevelStartShowsTheOnlineOrOfflineHeaderWhenAnElementIsVisible) {
    struct Case {
        bool connected;
        bool visible;
        bool avatarShown;
        bool offlineShown;
    };
    // With the only element hidden neither picture shows, whatever the connection is; with it
    // visible the connection picks one of the two.
    for (const Case c : {Case{true, true, true, false}, Case{false, true, false, true},
                         Case{false, false, false, false}, Case{true, false, false, false}}) {
        auto services = std::make_shared<WordGameFeatureDropdownServices>();
        services->IsConnected = [connected = c.connected] { return connected; };
        Build({"LevelRush"}, services);
        Wake();
        dropdown->SetVisible("LevelRush", c.visible);
        dropdown->OnLevelStarted();
        EXPECT_EQ(avatar->ActiveSelf(), c.avatarShown) << c.connected << c.visible;
        EXPECT_EQ(offline->ActiveSelf(), c.offlineShown) << c.connected << c.visible;
        Engine::Object::DestroyImmediate(root);
    }
}

TEST_F(DropdownView, EnablingScalesTheDropdownInOnceAndDisablingOut) {
    Build({"LevelRush"});
    Wake();
    EXPECT_FLOAT_EQ(dropdown->GetTransform()->LocalScale().x, 0) << "created hidden";
    dropdown->EnableDropdown(true);
    RunFor(0.4f);
    EXPECT_NEAR(dropdown->GetTransform()->LocalScale().x, 1, 0.01);
    dropdown->EnableDropdown(true);
    RunFor(0.1f);
    EXPECT_NEAR(dropdown->GetTransform()->LocalScale().x, 1, 0.01) << "unchanged: nothing plays";
    dropdown->EnableDropdown(false);
    RunFor(0.4f);
    EXPECT_NEAR(dropdown->GetTransform()->LocalScale().x, 0, 0.01);
}

TEST_F(DropdownView, TheHandleForwardsWithItsIdAndRelaysTheSlotsClickOnce) {
    Build({"LevelRush", "WeeklyBonus"});
    Engine::GameObject* press = Rect("Press", SlotObject("WeeklyBonus"), {0, 0}, {50, 50})->GetGameObject();
    // The slot's button has to be there before the wake, because buttons are bound then.
    slots[1]->featureButton.Reset(press->AddComponent<Engine::UI::Button>());
    Wake();
    WordGameFeatureElement element("WeeklyBonus", dropdown);
    EXPECT_EQ(element.ElementID(), "WeeklyBonus");
    EXPECT_EQ(element.MainDropdown(), dropdown);
    int clicks = 0;
    auto subscription = element.FeatureClick().Subscribe([&] { ++clicks; });
    slots[1]->featureButton->Press();
    EXPECT_EQ(clicks, 1);
    element.UpdateWordGameDropdownInstantly(std::string("2/5"));
    EXPECT_EQ(TextOf("WeeklyBonus"), "2/5");
    EXPECT_EQ(TextOf("LevelRush"), "");
    element.SetVisibleElement(false);
    EXPECT_FALSE(SlotObject("WeeklyBonus")->ActiveSelf());
    element.SetElementState(ElementState::Alert);
    EXPECT_EQ(element.CurrentState(), ElementState::Alert);

    WordGameFeatureElement unknown("Quest", dropdown);
    unknown.SetVisibleElement(false);
    // The one left is LevelRush; WeeklyBonus was hidden above through the other handle.
    EXPECT_EQ(dropdown->GetActiveChildCount(), 1);
}

TEST_F(DropdownView, ActiveIdsFollowTheSlotsWithNoneFirstWhenAsked) {
    Build({"LevelRush", "WeeklyBonus", "Collections"});
    Wake();
    dropdown->SetVisible("WeeklyBonus", false);
    EXPECT_EQ(dropdown->DropdownActiveFeaturesID(false), (Ids{"LevelRush", "Collections"}));
    EXPECT_EQ(dropdown->DropdownActiveFeaturesID(true), (Ids{"none", "LevelRush", "Collections"}));
}

// Tests that make a tooltip by itself do not call Build, so dropdown and list are null in them and
// the lookups by id must not be used there.
class DropdownTooltips : public DropdownTest {};

TEST_F(DropdownTooltips, TheTimesUpTooltipCountsFiveSecondsDownAndAutoClosesBelowMinusOne) {
    Engine::GameObject* go = Rect("TimesUp", nullptr, {0, 0}, {200, 100})->GetGameObject();
    auto* tooltip = go->AddComponent<WGFE_LRTimesUpTooltipView>();
    Engine::GameObject* seconds = Rect("Seconds", go, {0, 0}, {50, 50})->GetGameObject();
    tooltip->secondsText.Reset(seconds->AddComponent<Engine::UI::TextLabel>());
    int closed = 0;
    auto subscription = tooltip->AutoClose().Subscribe([&] { ++closed; });
    EXPECT_FLOAT_EQ(tooltip->AutoCloseTime(), 5);
    tooltip->ShowTooltip();
    Ids shown;
    // Seventy steps make 7 s, enough for the 5 s countdown and the further second below zero
    // before the close.
    for (int i = 0; i < 70; ++i) {
        tooltip->Advance(0.1f);
        const std::string text = tooltip->secondsText->Text();
        // Keeps a text only when it changes. The list ends with "1s", so the label shows neither
        // "0s" nor an empty text while the tooltip waits to close.
        if (shown.empty() || shown.back() != text) {
            shown.push_back(text);
        }
    }
    EXPECT_EQ(shown, (Ids{"5s", "4s", "3s", "2s", "1s"}));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(tooltip->IsAutoClosing());
    tooltip->Advance(1);
    EXPECT_EQ(closed, 1);

    tooltip->ShowTooltip();
    tooltip->Advance(1);
    // Switched off after 1 s, the countdown must not raise AutoClose even 10 s later, and the
    // label is emptied, unlike after a countdown that ran out.
    tooltip->DisableAutoClose();
    tooltip->Advance(10);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(tooltip->secondsText->Text(), "");
}

TEST_F(DropdownTooltips, TheGiveSecondsTextsTakeTheReceivedSeconds) {
    Engine::GameObject* go = Rect("TimesUp", nullptr, {0, 0}, {200, 100})->GetGameObject();
    auto* tooltip = go->AddComponent<WGFE_LRTimesUpTooltipView>();
    for (const char* name : {"Give1", "Give2"}) {
        tooltip->giveSecondsTexts.emplace_back(
            Rect(name, go, {0, 0}, {50, 50})->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
    }
    tooltip->SetReceivedSeconds(45);
    EXPECT_EQ(tooltip->giveSecondsTexts[0]->Text(), "Get 45s MORE!");
    EXPECT_EQ(tooltip->giveSecondsTexts[1]->Text(), "Get 45s MORE!");
    // Until this function is set the texts come out in the built-in English wording. The seconds
    // replace {0} in the pattern it returns, so 30 gives "+30 s".
    tooltip->localized = [](const std::string&, const std::string&) { return std::string("+{0} s"); };
    tooltip->SetReceivedSeconds(30);
    EXPECT_EQ(tooltip->giveSecondsTexts[0]->Text(), "+30 s");
}

TEST_F(DropdownTooltips, TheRushSlotShowsOneTooltipByStatusAndAHiddenOneDeactivatesAfterItsDelay) {
    Build({"LevelRush"});
    // The cast holds because Build makes a level rush view for this id.
    auto* rush = static_cast<WordGameFeatureElementLevelRushView*>(slots[0]);
    auto* tutorial = Rect("Tutorial", SlotObject("LevelRush"), {0, 0}, {50, 50})
                         ->GetGameObject()
                         ->AddComponent<WordGameFeatureElementTooltipView>();
    auto* timesUp = Rect("TimesUp", SlotObject("LevelRush"), {0, 0}, {50, 50})
                        ->GetGameObject()
                        ->AddComponent<WGFE_LRTimesUpTooltipView>();
    tutorial->GetGameObject()->SetActive(false);
    timesUp->GetGameObject()->SetActive(false);
    rush->tutorialTooltip.Reset(tutorial);
    rush->timesUpTooltip.Reset(timesUp);
    Wake();

    dropdown->ElementTooltipShow("LevelRush", 2);
    EXPECT_TRUE(timesUp->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(timesUp->IsAutoClosing());
    EXPECT_EQ(dropdown->FindElementTooltip("LevelRush", 2), timesUp);
    EXPECT_EQ(dropdown->FindElementTooltip("LevelRush", 0), nullptr);
    // 7 is no tooltip's number, so the one on show stays; 0 stands for none and hides it.
    dropdown->ElementTooltipShow("LevelRush", 7);
    EXPECT_EQ(rush->tooltipStatus, WordGameFeatureElementLevelRushView::ElementTooltip::TimesUp) << "not a tooltip";

    dropdown->ElementTooltipShow("LevelRush", 0);
    EXPECT_EQ(rush->tooltipStatus, WordGameFeatureElementLevelRushView::ElementTooltip::None);
    EXPECT_TRUE(timesUp->IsDisabling());
    // Without an animation controller the tooltip goes at the next late frame.
    Frame(0.02f);
    EXPECT_FALSE(timesUp->GetGameObject()->ActiveSelf());
}

TEST_F(DropdownTooltips, AHidingTooltipWithAnAnimationPlaysOutWaitsOneSecondAndAShowPlaysInAgain) {
    Engine::GameObject* go = Rect("Tip", nullptr, {0, 0}, {200, 100})->GetGameObject();
    auto* tooltip = go->AddComponent<WordGameFeatureElementTooltipView>();
    std::vector<std::string> clips;
    tooltip->inAnimation.Reset(
        Rect("In", go, {0, 0}, {1, 1})->GetGameObject()->AddComponent<Effects::Testing::ProbeEffect>(&clips, "in"));
    tooltip->outAnimation.Reset(
        Rect("Out", go, {0, 0}, {1, 1})->GetGameObject()->AddComponent<Effects::Testing::ProbeEffect>(&clips, "out"));
    tooltip->HideTooltip();
    EXPECT_FLOAT_EQ(tooltip->DisableTimer(), 1);
    tooltip->AdvanceLate(0.5f);
    EXPECT_TRUE(go->ActiveSelf());
    tooltip->ShowTooltip();
    EXPECT_FALSE(tooltip->IsDisabling());
    // With the 0.5 s before, this passes the one second of the first hide, so a timer left running
    // would have deactivated the object here.
    tooltip->AdvanceLate(1);
    EXPECT_TRUE(go->ActiveSelf()) << "shown again: nothing runs down";
    tooltip->HideTooltip();
    tooltip->AdvanceLate(1.01f);
    EXPECT_FALSE(go->ActiveSelf());
    // Asserted, because the lines below index into the list. They compare just the start of each
    // entry, which tells the clip and that it was played.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0].substr(0, 8), "out:Play");
    EXPECT_EQ(clips[1].substr(0, 7), "in:Play");
    EXPECT_EQ(clips[2].substr(0, 8), "out:Play");
}

} // namespace
} // namespace Corvella::Tillora::Presentation::Testing
