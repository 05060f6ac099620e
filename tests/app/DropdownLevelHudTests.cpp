// The level HUD's part of the feature dropdown: its showing scales the dropdown in (also when the HUD showed before
// the screen attached its dropdown), and a collected weekly bonus letter counts on the weekly element a second
// later with the item's amount as its letter id. The level screen's found items are aimed at the dropdown's main fly
// target, at the header's centre.

#include "app/compose/DropdownInstallerHud.h"

#include "events/dropdown/WordGameFeatureElement.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UITestSupport.h"
#include "player/skus/SkuItem.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/game/WordGameStandIns.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

using Tillora::Presentation::DropdownValue;
using Tillora::Presentation::WeeklyBonusDropdownIconController;
using Tillora::Presentation::WordGameFeatureDropdownView;

// The inner HUD: counts what reaches it.
class CountingLevelHud final : public Tillora::IWordGameHud {
public:
    bool HasHud() const override { return true; }
    void ShowHud() override { ++shown; }
    void HideHud() override {}
    void InitializeBoosterBar(Tillora::WordGame&) override {}
    void OnPreGameBoostersGameStarted() override {}
    void RunFlyingGift() override {}
    bool ShowExcellentWord(const std::string&) override { return false; }
    void CompleteLevelSkip() override {}
    void AddWeeklyBonusItem(const Tillora::SkuItem&) override { ++letters; }

    int shown = 0;
    int letters = 0;
};

// Five letters, the first received; no level saves.
class FiveLetterWeeklyBonus final : public Tillora::Presentation::IWeeklyBonusElementSource {
public:
    bool IsInitialized() const override { return true; }
    bool IsEnabled() const override { return true; }
    bool HasCurrentCampaign() const override { return true; }
    std::vector<std::int32_t> LetterIds() const override { return {11, 12, 13, 14, 15}; }
    bool IsLetterItemAvailable(std::int32_t id) const override { return received.count(id) > 0; }
    bool IsUsingSaves() const override { return false; }
    std::shared_ptr<const Funnel> SendIconClicked() override { return nullptr; }
    bool IsPlacementQueueBusy() const override { return false; }
    void InvokePlacement(const std::string&, std::shared_ptr<const Funnel>) override {}

    std::set<std::int32_t> received = {11};
};

// The weekly element's texts as its controller sets them.
class ShownTexts final : public Tillora::Presentation::WordGameFeatureElement {
public:
    void UpdateWordGameDropdownInstantly(const DropdownValue& value) override { Note(value); }
    void UpdateWordGameDropdownAnimated(const DropdownValue& value, float) override { Note(value); }
    void Note(const DropdownValue& value) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            texts.push_back(*text);
        }
    }
    std::vector<std::string> texts;
};

class DropdownLevelHudTest : public Engine::UI::Testing::UITest {
protected:
    WordGameFeatureDropdownView* MakeDropdown() {
        auto* made = Engine::GameObject::Create("Dropdown", canvasObject)->AddComponent<WordGameFeatureDropdownView>();
        Frame(0.02f);
        return made;
    }
    WeeklyBonusDropdownIconController* MakeWeekly() {
        auto* made =
            Engine::GameObject::Create("Weekly", canvasObject)->AddComponent<WeeklyBonusDropdownIconController>();
        made->InitFeature(weeklyBonus, weeklyTexts);
        Frame(0.02f);
        return made;
    }

    std::shared_ptr<CountingLevelHud> inner = std::make_shared<CountingLevelHud>();
    std::shared_ptr<DropdownOfScreen> screen = std::make_shared<DropdownOfScreen>();
    DropdownLevelHud hud{inner, screen};
    std::shared_ptr<FiveLetterWeeklyBonus> weeklyBonus = std::make_shared<FiveLetterWeeklyBonus>();
    std::shared_ptr<ShownTexts> weeklyTexts = std::make_shared<ShownTexts>();
};

TEST_F(DropdownLevelHudTest, TheHudsShowingScalesTheDropdownInAlsoWhenItShowedBeforeTheScreenAttachedIt) {
    for (const bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "shown before the attach" : "attached before the showing");
        auto shared = std::make_shared<DropdownOfScreen>();
        DropdownLevelHud levelHud{inner, shared};
        WordGameFeatureDropdownView* dropdown = MakeDropdown();
        if (shownFirst) {
            levelHud.ShowHud();
        }
        shared->Attach(dropdown, nullptr);
        Frames(30, 0.02f);
        EXPECT_FLOAT_EQ(dropdown->GetTransform()->LocalScale().x, shownFirst ? 1.0f : 0.0f)
            << "the attach alone leaves the dropdown out";
        levelHud.ShowHud();
        Frames(30, 0.02f);
        EXPECT_FLOAT_EQ(dropdown->GetTransform()->LocalScale().x, 1.0f);
    }
    EXPECT_EQ(inner->shown, 3) << "every showing reaches the HUD it wraps";
}

TEST_F(DropdownLevelHudTest, ALandedWeeklyLetterCountsOnTheElementASecondLaterByItsAmountAsLetterId) {
    WeeklyBonusDropdownIconController* weekly = MakeWeekly();
    screen->Attach(nullptr, weekly);
    ASSERT_EQ(weeklyTexts->texts, std::vector<std::string>{"1/5"});

    hud.AddWeeklyBonusItem(Tillora::SkuItem(7, 13));
    Frames(40, 0.02f);
    EXPECT_EQ(weeklyTexts->texts.size(), 1u) << "counted once it has flown, a second later";
    Frames(15, 0.02f);
    EXPECT_EQ(weeklyTexts->texts.back(), "2/5");

    // Letter 11 is received already: nothing more (an amount read as anything but the letter id would count it).
    hud.AddWeeklyBonusItem(Tillora::SkuItem(7, 11));
    Frames(60, 0.02f);
    EXPECT_EQ(weeklyTexts->texts.size(), 2u);
    EXPECT_EQ(inner->letters, 2) << "every letter reaches the HUD it wraps";
}

// Without the target the level's found items had nowhere to fly and stayed on their cells.
TEST_F(DropdownLevelHudTest, TheLevelsFoundItemsAreAimedAtTheHeadersCentreWhichStaysWhileTheHeaderHides) {
    Engine::GameObject* host = Rect("FeaturesDropdown", nullptr, {350, 850}, {140, 56})->GetGameObject();
    Engine::GameObject* header = Rect("Header", host, {0, 0}, {140, 56})->GetGameObject();
    auto* dropdown = host->AddComponent<WordGameFeatureDropdownView>();
    auto* level = Engine::GameObject::Create("Level", canvasObject)->AddComponent<Tillora::WordGame>();
    ASSERT_EQ(level->CollectableItemsTarget(), nullptr);

    Engine::UI::RectTransform* target = AimFoundItemsAtTheDropdown(*dropdown, *host, level);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(dropdown->MainFlyTarget(), target);
    EXPECT_EQ(level->CollectableItemsTarget(), target);
    EXPECT_EQ(level->CollectableItemsTransform(), target);
    Frame(0.02f);
    EXPECT_NEAR(target->Position().x, header->GetTransform()->Position().x, 0.5f);
    EXPECT_NEAR(target->Position().y, header->GetTransform()->Position().y, 0.5f);
    header->SetActive(false);
    EXPECT_TRUE(target->GetGameObject()->ActiveInHierarchy()) << "no element shows: the items still land there";
}

} // namespace
} // namespace Corvella::App
