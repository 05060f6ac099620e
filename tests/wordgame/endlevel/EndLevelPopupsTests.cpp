// The bonus popup and the background transition popup, shown through a popup manager in a UI runtime.

#include "wordgame/endlevel/EndLevelPopupLayouts.h"
#include "wordgame/endlevel/LevelTransitionPopup.h"
#include "wordgame/endlevel/UIBonusPopup.h"
#include "wordgame/endlevel/UILooseProgressHint.h"
#include "wordgame/popups/LevelFailedPopupLayouts.h"
#include "wordgame/popups/QuitPopupLayouts.h"

#include "EndLevelViewTestSupport.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "player/state/SkuDtoExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {
namespace {

using Engine::LogType;
using Popups::PopupID;

// Base for the fixtures below. MakeBonusPopup builds the popup by hand and ShowBonus shows it
// through the manager, so a test calls them in that order. The derived fixtures put other popups
// into the same runtime and reuse what they need from here, such as the coin balance.
class EndLevelPopupsTest : public Popups::Testing::PopupTest {
protected:
    // Hands the label back through the reference parameter, so a test can read the text the
    // counter writes. With a duration of 1, running 1.5 after the count starts is enough to see
    // its final value.
    Effects::UITextCounterEffect* Counter(const std::string& name, Engine::GameObject* parent,
                                          Engine::UI::TextLabel*& label) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        label = go->AddComponent<Engine::UI::TextLabel>();
        auto* counter = go->AddComponent<Effects::UITextCounterEffect>();
        counter->labelText.Reset(label);
        counter->duration = 1;
        return counter;
    }

    // The bonus popup with one entry, a collect button, the balance and amount counters.
    UIBonusPopup* MakeBonusPopup() {
        bonus = ScenePopup<UIBonusPopup>(PopupID::bonuses);
        Engine::GameObject* go = bonus->GetGameObject();
        entry = Engine::GameObject::Create("Bonus", go)->AddComponent<UIBonus>();
        sku = Engine::GameObject::Create("Sku", entry->GetGameObject())->AddComponent<GenericUISkuItem>();
        ribbon = Engine::GameObject::Create("Ribbon", entry->GetGameObject());
        entry->_uISkuItem.Reset(sku);
        entry->_ribbon.Reset(ribbon);
        // A fixed seed keeps the entry's random draws the same on each run.
        entry->SetRandom(std::make_shared<SeededRandom>(3));
        bonus->bonuses.emplace_back(entry);
        collect = Rect("Collect", go, {0, -200}, {200, 80})->GetGameObject()->AddComponent<Engine::UI::Button>();
        bonus->collectButton.Reset(collect);
        // The balance counter sits under this holder, so a test can tell from the holder's active
        // flag whether the balance is on view.
        balanceHolder = Engine::GameObject::Create("Balance", go);
        bonus->_fakeBalanceHandler.Reset(balanceHolder);
        bonus->_fakeBalance.Reset(Counter("BalanceCounter", balanceHolder, balanceLabel));
        bonus->_skuAmountText.Reset(Counter("AmountCounter", go, amountLabel));
        // The lambda reads the member when it is called, so the balance can still be changed after
        // the popup is built. It captures the fixture, which has to outlive the popup's use of it.
        bonus->SetCurrentCoins([this] { return coins; });
        return bonus;
    }
    // Returns void because the ASSERT macros need that. A failed assertion leaves this helper but
    // does not by itself end the calling test.
    void ShowBonus(std::shared_ptr<UIBonusPopupInData> data) {
        ASSERT_TRUE(manager->Show(PopupID::bonuses, data, Closed(), nullptr, nullptr, nullptr, nullptr));
        // Time for the show animation. The counters do not move during it: the coin test still
        // reads the starting values afterwards.
        Run(0.5);
        ASSERT_TRUE(bonus->IsShowing());
    }

    // These stay null until MakeBonusPopup runs. The tests for other popups and for the shipped
    // layouts never call it and must not touch them.
    UIBonusPopup* bonus = nullptr;
    UIBonus* entry = nullptr;
    GenericUISkuItem* sku = nullptr;
    Engine::GameObject* ribbon = nullptr;
    Engine::UI::Button* collect = nullptr;
    Engine::GameObject* balanceHolder = nullptr;
    Engine::UI::TextLabel* balanceLabel = nullptr;
    Engine::UI::TextLabel* amountLabel = nullptr;
    // The balance with the gift already in it: for a gift of 50 the popup starts its count at 1050
    // - 50 = 1000 and ends at 1050.
    std::int64_t coins = 1050;
};

TEST_F(EndLevelPopupsTest, CoinGiftCountsTheBalanceUpAndTheAmountDownThenHides) {
    MakeBonusPopup();
    // Chosen to fall between the two checks after collect: the popup is still up at 1.5, when the
    // counters are done, and gone at 1.5 + 1.0 = 2.5.
    bonus->_delayPlayAnimation = 2;
    ShowBonus(std::make_shared<UIBonusPopupInData>(true, SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50)));

    EXPECT_TRUE(bonus->IsCoins());
    EXPECT_TRUE(balanceHolder->ActiveSelf());
    EXPECT_EQ(balanceLabel->Text(), "1000");
    EXPECT_EQ(amountLabel->Text(), "50");
    EXPECT_EQ(sku->Sku(), SkuId::Coins);
    EXPECT_EQ(sku->Amount(), 50);
    EXPECT_TRUE(ribbon->ActiveSelf());

    // Fires the click handlers directly, with no pointer input. This starts both the counting and
    // the wait before hiding.
    collect->OnClick().Invoke();
    EXPECT_FALSE(collect->GetGameObject()->ActiveSelf());
    Run(1.5);
    EXPECT_EQ(balanceLabel->Text(), "1050");
    EXPECT_EQ(amountLabel->Text(), "0");
    EXPECT_TRUE(bonus->IsShowing()) << "the popup waits for the coin animation";
    Run(1.0);
    EXPECT_FALSE(bonus->IsShowing());
    // The balance source is only read. The count from 1000 to 1050 is display, since the gift was
    // part of the balance before the popup opened.
    EXPECT_EQ(coins, 1050) << "the popup adds nothing";
}

// The checks at 0.3 and 0.3 + 0.3 = 0.6 after collect bracket the half second. Unlike the coin
// test, this one leaves _delayPlayAnimation as it is, because a tile gift does not wait for coins.
TEST_F(EndLevelPopupsTest, TileGiftHasNoRibbonAndHidesHalfASecondAfterCollect) {
    MakeBonusPopup();
    ShowBonus(std::make_shared<UIBonusPopupInData>(true, SkuItem(static_cast<std::uint16_t>(SkuId::Tile), 3)));

    EXPECT_FALSE(bonus->IsCoins());
    EXPECT_FALSE(ribbon->ActiveSelf());
    EXPECT_FALSE(balanceHolder->ActiveSelf());
    collect->OnClick().Invoke();
    Run(0.3);
    EXPECT_TRUE(bonus->IsShowing());
    Run(0.3);
    EXPECT_FALSE(bonus->IsShowing());
}

// HasRibbon is static and depends on the SKU alone, so no popup is built. Coins and Shovel stand
// as samples of the SKUs that do have a ribbon.
TEST_F(EndLevelPopupsTest, RibbonIsLeftOutForTileWheelAndExclusiveItemOnly) {
    for (const SkuId noRibbon : {SkuId::Tile, SkuId::WheelOfFortune, SkuId::ExclusiveItem}) {
        EXPECT_FALSE(UIBonus::HasRibbon(noRibbon));
    }
    for (const SkuId withRibbon : {SkuId::Coins, SkuId::Shovel}) {
        EXPECT_TRUE(UIBonus::HasRibbon(withRibbon));
    }
}

// With default in-data the popup still opens, but the entry's item stays at SkuId::None and the
// balance stays hidden.
TEST_F(EndLevelPopupsTest, EmptyInDataSetsUpNoEntry) {
    MakeBonusPopup();
    ShowBonus(std::make_shared<UIBonusPopupInData>());

    EXPECT_FALSE(bonus->IsCoins());
    EXPECT_EQ(sku->Sku(), SkuId::None);
    EXPECT_FALSE(balanceHolder->ActiveSelf());
}

TEST_F(EndLevelPopupsTest, GiftWithoutSkuShowsADefaultBooster) {
    MakeBonusPopup();
    ShowBonus(std::make_shared<UIBonusPopupInData>(true, SkuItem(static_cast<std::uint16_t>(SkuId::None), 0)));

    const SkuItem shown = entry->Item();
    // Which booster gets drawn is left open: a match with one of the default hints will do, so a
    // new seed or a reordered list does not break the test. An empty list would fail it.
    bool isDefault = false;
    for (const SkuItem& hint : SkuDtoExtensions::DefaultHints()) {
        isDefault = isDefault || hint == shown;
    }
    EXPECT_TRUE(isDefault);
    // The drawn booster must also reach the item widget, not just the entry's own record.
    EXPECT_NE(sku->Sku(), SkuId::None);
}

// --- the background transition ---

class TransitionTest : public EndLevelPopupsTest {
protected:
    // Builds the popup in code and registers it with the manager. The default clips give 30 + 15 =
    // 45 frames at 30 per second, a delay of 1.5. Without an animator the popup gets neither
    // states nor clips.
    LevelTransitionPopup* MakeTransition(bool withAnimator, float transitionSeconds = 1, float outSeconds = 0.5f) {
        Engine::GameObject* go = Engine::GameObject::Create("Scene_switch_backgrounds_popup", container);
        go->AddComponent<Engine::UI::RectTransform>()->Stretch();
        go->SetActive(false);
        go->AddComponent<Engine::UI::CanvasGroup>();
        if (withAnimator) {
            auto* animator = go->AddComponent<Engine::AnimatorComponent>();
            // The same two clips go in twice, here as animator states and below as the popup's own
            // clip list. Keep both in step, or the computed delay no longer matches what the
            // animator plays.
            for (const Engine::AnimationClip& clip : {Engine::AnimationClip{"transition", 30, transitionSeconds},
                                                      Engine::AnimationClip{"out", 30, outSeconds}}) {
                animator->GetAnimator().AddState(clip);
            }
        }
        auto* popup = go->AddComponent<LevelTransitionPopup>();
        if (withAnimator) {
            popup->_controllerClips = {{"transition", 30, transitionSeconds}, {"out", 30, outSeconds}};
        }
        oldBG = Engine::GameObject::Create("Old", go)->AddComponent<Engine::UI::Image>();
        newBG = Engine::GameObject::Create("New", go)->AddComponent<Engine::UI::Image>();
        overlay = Engine::GameObject::Create("Colour", go)->AddComponent<Engine::UI::Image>();
        // A known starting picture lets the tests tell an old image that was kept from one that
        // was replaced.
        oldBG->SetSprite("forest");
        popup->_oldBG.Reset(oldBG);
        popup->_newBG.Reset(newBG);
        popup->_colorImage.Reset(overlay);
        popup->animType = Popups::AnimType::Fade;
        popup->animDuration = 0.2f;
        // This local entry hides the fixture's member of the same name. It files the popup under
        // the id that the Show calls ask for.
        Popups::PopupInfo& entry = manager->popupInfos.emplace_back();
        entry.popupId = PopupID::switch_backgrounds_popup;
        entry.popup.Reset(popup);
        popup->Initialize(PopupID::switch_backgrounds_popup);
        return popup;
    }

    Engine::UI::Image* oldBG = nullptr;
    Engine::UI::Image* newBG = nullptr;
    Engine::UI::Image* overlay = nullptr;
};

TEST_F(TransitionTest, DelayIsTheFramesOfTransitionAndOutAtTheTransitionRate) {
    LevelTransitionPopup* popup = MakeTransition(true);
    const auto data = std::make_shared<LevelTransitionPopupData>("", "desert", nullptr, Engine::Color{1, 0, 0, 1});
    ASSERT_TRUE(manager->Show(PopupID::switch_backgrounds_popup, data, Closed(), nullptr, nullptr, nullptr, nullptr));
    // (30 + 15) frames / 30 per second = 1.5. The rate is that of the "transition" clip, applied
    // to the frames of both clips.
    EXPECT_FLOAT_EQ(popup->TransitionDelay(), 1.5f);
    EXPECT_EQ(oldBG->Sprite(), "forest") << "without an old background the old image keeps its picture";
    EXPECT_EQ(newBG->Sprite(), "desert");
    EXPECT_FLOAT_EQ(overlay->GetColor().r, 1.0f);
    // Red alone would also pass for a white overlay; the zero green shows that the given colour
    // was applied.
    EXPECT_FLOAT_EQ(overlay->GetColor().g, 0.0f);
    // 1.4 is just short of the 1.5 delay, and the next step brings the total to 1.6, just past it.
    Run(1.4);
    EXPECT_TRUE(popup->IsShowing());
    Run(0.2);
    EXPECT_FALSE(popup->IsShowing());
}

// The old image starts as "forest", so "meadow" can only come from the data. No time runs between
// Show and the check: the pictures are set while showing.
TEST_F(TransitionTest, OldBackgroundIsShownWhenGiven) {
    MakeTransition(true);
    Frame(0.01f);
    const auto data = std::make_shared<LevelTransitionPopupData>("meadow", "desert", nullptr, Engine::Color{});
    ASSERT_TRUE(manager->Show(PopupID::switch_backgrounds_popup, data, Closed(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(oldBG->Sprite(), "meadow");
}

// Show still returns true here. The popup hides within that call, with no frame run in between, so
// a caller cannot take the result to mean that the popup is on screen.
TEST_F(TransitionTest, WithoutAnimatorTheErrorIsLoggedAndThePopupHidesAtOnce) {
    LevelTransitionPopup* popup = MakeTransition(false);
    const auto data = std::make_shared<LevelTransitionPopupData>("", "desert", nullptr, Engine::Color{});
    ASSERT_TRUE(manager->Show(PopupID::switch_backgrounds_popup, data, Closed(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(log->Contains(LogType::Error, "Animator or its RuntimeAnimatorController is null."));
    EXPECT_FLOAT_EQ(popup->TransitionDelay(), 0.0f);
    EXPECT_FALSE(popup->IsShowing());
}

// Frames are rate times length, rounded. Case "c" gives 1.5 and must become 2, which rules out
// cutting off. Case "d" gives 2.5 and must become 2, which rules out rounding halves up. Case "e"
// gives 2.4 and rounds down as usual.
TEST(LevelTransitionPopup, FramesRoundHalvesToEvenAndAMissingClipCountsNone) {
    const std::vector<std::pair<Engine::AnimationClip, std::int32_t>> cases{{{"a", 30, 1.0f}, 30},
                                                                            {{"b", 30, 0.5f}, 15},
                                                                            {{"c", 30, 0.05f}, 2},
                                                                            {{"d", 20, 0.125f}, 2},
                                                                            {{"e", 24, 0.1f}, 2}};
    for (const auto& [clip, frames] : cases) {
        EXPECT_EQ(LevelTransitionPopup::CountFrames(&clip), frames) << clip.name;
    }
    EXPECT_EQ(LevelTransitionPopup::CountFrames(nullptr), 0);
    // 45 / 30 must be divided as floating point; integer division would give 1.
    EXPECT_FLOAT_EQ(LevelTransitionPopup::GetTimeInSeconds(45, 30), 1.5f);
}

// --- the shipped layouts ---

class ShippedEndLevelPopupsTest : public EndLevelPopupsTest {
protected:
    // The order matters: the loader must know the end-level components and be set on the manager
    // before the templates are read from the layout files.
    ShippedEndLevelPopupsTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        EndLevelPopupLayouts::Register(*loader, {[this] { return coins; }, std::make_shared<SeededRandom>(5)});
        manager->SetLayoutLoader(loader);
        ShippedTemplate(PopupID::bonuses, "bonuses_popup.json");
        ShippedTemplate(PopupID::switch_backgrounds_popup, "switch_backgrounds_popup.json");
    }
    // Shows the popup and returns the active one of type T, or null if none is active after 0.3.
    // It uses EXPECT because ASSERT cannot be used in a function that returns a value, so callers
    // check for null themselves.
    template <typename T> T* Shown(PopupID id, Popups::PopupDataPtr data) {
        EXPECT_TRUE(manager->Show(id, std::move(data), Closed(), nullptr, nullptr, nullptr, nullptr));
        Run(0.3);
        for (Popups::APopup* popup : manager->ActivePopups()) {
            if (auto* typed = dynamic_cast<T*>(popup)) {
                return typed;
            }
        }
        return nullptr;
    }
};

TEST_F(ShippedEndLevelPopupsTest, BonusPopupCountsTheCoinsOfItsLayout) {
    coins = 1050;
    auto* popup = Shown<UIBonusPopup>(
        PopupID::bonuses,
        std::make_shared<UIBonusPopupInData>(true, SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50)));
    ASSERT_NE(popup, nullptr);
    // The counter comes from the layout file, so its reference is checked before the lines below
    // follow it.
    ASSERT_TRUE(popup->_fakeBalance);
    EXPECT_EQ(popup->_fakeBalance->labelText->Text(), "1000");
    EXPECT_EQ(popup->_skuAmountText->labelText->Text(), "50");
    popup->collectButton->OnClick().Invoke();
    Run(1.5);
    EXPECT_EQ(popup->_fakeBalance->labelText->Text(), "1050");
    // Taken while the popup is still up, since the manager may release it during the next run. The
    // ObjectPtr can be tested for that afterwards, while the raw pointer cannot.
    const Engine::ObjectPtr<UIBonusPopup> held(popup);
    Run(1.0);
    // Hidden, and released by the manager once hidden.
    EXPECT_TRUE(!held || !held->IsShowing());
}

TEST_F(ShippedEndLevelPopupsTest, TransitionPopupOfItsLayoutHidesAfterItsClips) {
    auto* popup = Shown<LevelTransitionPopup>(
        PopupID::switch_backgrounds_popup,
        std::make_shared<LevelTransitionPopupData>("forest", "desert", nullptr, Engine::Color{0, 0, 0, 1}));
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->TransitionDelay(), 1.5f);
    EXPECT_EQ(popup->_newBG->Sprite(), "desert");
    EXPECT_TRUE(popup->_mainAnimator->GetAnimator().IsInState("transition"));
    // Shown has already used 0.3 of the 1.5 delay, so this brings the total to 1.6.
    Run(1.3);
    EXPECT_FALSE(popup->IsShowing());
}

// Covers a zero frame rate, which would leave nothing to divide the frames by, a negative length,
// a list element that is not an object, and an object in place of the list.
TEST_F(ShippedEndLevelPopupsTest, DamagedClipListFailsTheLayout) {
    auto loader = Popups::PopupLayouts::CreateLoader();
    // Empty services are enough, as the builds below are all expected to throw.
    EndLevelPopupLayouts::Register(*loader, {});
    for (const char* clips : {R"("clips": [{"name": "transition", "frameRate": 0, "length": 1}])",
                              R"("clips": [{"name": "transition", "frameRate": 30, "length": -1}])", R"("clips": [7])",
                              R"("clips": {"name": "transition"})"}) {
        // Adds the clip text to a failure message, so it is clear which of the cases failed.
        SCOPED_TRACE(clips);
        const std::string layout =
            std::string(R"({"name": "T", "components": [{"type": "LevelTransitionPopup", )") + clips + "}]}";
        // The exception type matters: text that is not valid JSON throws the parser's own
        // exception, so a typo in a case fails the test instead of passing as a damaged list.
        EXPECT_THROW(loader->Build(nlohmann::json::parse(layout), canvasObject), InvalidDataException);
    }
}

// --- the quit popups' lose-progress badge ---

struct BadgeLayoutCase {
    // Becomes the end of the test's name, so GoogleTest needs it to be unique among the cases and
    // made of letters, digits or underscores.
    const char* name;
    PopupID id;
    const char* file;
};

// Runs its test once for each popup layout. WithParamInterface adds the parameter to a fixture
// that already derives from the GoogleTest base, and makes GetParam usable in the constructor.
class QuitPopupBadgeTest : public EndLevelPopupsTest, public ::testing::WithParamInterface<BadgeLayoutCase> {
protected:
    QuitPopupBadgeTest() {
        // The quit popups' own layouts: their loader knows none of this folder's components.
        auto loader = Popups::PopupLayouts::CreateLoader();
        QuitPopupLayouts::Register(*loader, QuitPopupServices{});
        LevelFailedPopupLayouts::Register(*loader, [] { return LevelFailedPopupServices{}; });
        manager->SetLayoutLoader(loader);
        ShippedTemplate(GetParam().id, GetParam().file);
    }

    // The popup shown anew with its badge set up as the game sets it up; the badge, or null.
    Engine::GameObject* ShowBadge() {
        EXPECT_TRUE(manager->Show(GetParam().id, nullptr, Closed(), nullptr, nullptr, nullptr, nullptr));
        Run(0.3);
        Popups::APopup* shown = manager->ActivePopup();
        if (shown == nullptr) {
            ADD_FAILURE() << "nothing shown";
            return nullptr;
        }
        // The lambda returns the quest member as it stands when called, so a test can swap or
        // clear the quest between two shows.
        UILooseProgressHint* hint = UILooseProgressHint::SetupBadgeOf(
            *shown->GetGameObject(), [this]() -> std::shared_ptr<SeasonalQuestFeature> { return quest; });
        // One hint for the popup however often it shows.
        EXPECT_EQ(shown->GetGameObject()->GetComponentsInChildren<UILooseProgressHint>(true).size(), 1u);
        return hint != nullptr ? hint->_progressLooseRoot.Get() : nullptr;
    }
    void Close() {
        // The run after closing lets the popup finish hiding before the test shows it again.
        manager->ForceCloseAllPopups();
        Run(0.5);
    }

    std::shared_ptr<Testing::FakeQuestFeature> quest = std::make_shared<Testing::FakeQuestFeature>();
};

TEST_P(QuitPopupBadgeTest, ShowsTheCollectablesThatWouldBeLostEachTimeThePopupShows) {
    // Three cached collectables would be lost, so the label must read "-3".
    quest->quest->cached = {"a1", "a2", "a3"};
    Engine::GameObject* badge = ShowBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveInHierarchy());
    EXPECT_EQ(badge->FindChild("Count")->GetComponent<Engine::UI::TextLabel>()->Text(), "-3");
    EXPECT_EQ(badge->FindChild("Icon")->GetComponent<Engine::UI::Image>()->Sprite(), "acorn_icon");
    Close();

    // Empties the same quest object that the first show used. The badge must still be found but be
    // inactive, so null from ShowBadge means a failed setup, not an empty count.
    quest->quest->cached.clear();
    badge = ShowBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ActiveSelf()) << "nothing collected in this level";
    Close();

    // Comes last because nothing puts the quest back, and the steps above reach through this
    // pointer.
    quest = nullptr;
    badge = ShowBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ActiveSelf()) << "no seasonal quest";
    Close();
}

// To cover another popup, add a case here and make sure the fixture's constructor registers the
// components its layout uses.
INSTANTIATE_TEST_SUITE_P(
    Layouts, QuitPopupBadgeTest,
    ::testing::Values(BadgeLayoutCase{"QuitLevel", PopupID::quit_level, "quit_level_popup.json"},
                      BadgeLayoutCase{"AreYouSure", PopupID::are_you_sure_popup, "are_you_sure_popup.json"},
                      BadgeLayoutCase{"LevelFailed", PopupID::level_failed, "level_failed_popup.json"}),
    [](const ::testing::TestParamInfo<BadgeLayoutCase>& info) { return info.param.name; });

} // namespace
} // namespace Corvella::Tillora::Presentation
