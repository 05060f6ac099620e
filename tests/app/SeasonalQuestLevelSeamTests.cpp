// The seasonal quest as the level screen's widgets read it, over the real quest feature (a manual clock, a real
// player whose SeasonalQuest SKU the feature mirrors): by the quest's state (none, running, completed, expired) the
// reader's answers and the quest's dropdown element (shown with the kept and picked-up items against the current
// quest level's requirement, or hidden); a pickup in the level counts up on the element, an expiry in the level hides
// it, and a quest started later is followed with its own pickups.

#include "app/compose/SeasonalQuestInstallerLevel.h"

#include "events/seasonalquest/SeasonalQuestTestSupport.h"
#include "platform/ui/UITestSupport.h"

#include "events/dropdown/WordGameFeatureElement.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "wordgame/endlevel/UILooseProgressHint.h"
#include "wordgame/screen/QuestItemDropdownIconController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

using namespace std::chrono_literals;
using Tillora::CurrentSeasonalQuestState;
using Tillora::Presentation::DropdownValue;
using Tillora::Presentation::QuestItemDropdownIconController;
using Tillora::Presentation::SeasonalQuestState;

// What the quest's controller does to its element: the values in order ("~" marks an animated one) and the last
// visibility.
class QuestElementRecorder final : public Tillora::Presentation::WordGameFeatureElement {
public:
    void SetVisibleElement(bool shown) override { visible = shown; }
    void SetFeatureOffline(bool isOffline) override { offline = isOffline; }
    void UpdateIcon(const std::string& sprite) override { icon = sprite; }
    void UpdateWordGameDropdownInstantly(const DropdownValue& value) override { values.push_back(Text(value)); }
    void UpdateWordGameDropdownAnimated(const DropdownValue& value, float) override {
        values.push_back("~" + Text(value));
    }

    std::optional<bool> visible;
    bool offline = false;
    std::string icon;
    std::vector<std::string> values;

private:
    static std::string Text(const DropdownValue& value) {
        const auto* text = std::get_if<std::string>(&value);
        return text ? *text : std::string("<not a text>");
    }
};

// The level around the element: a game manager, no daily chase, the collectables on.
class QuestElementLevel final : public Tillora::Presentation::ISideWidgetsEnvironment {
public:
    std::string GameModeId() const override { return "in_level"; }
    std::string GameFunnelId() const override { return "game-1"; }
    bool GameManagerExists() const override { return true; }
    bool IsDailyChaseActive() const override { return false; }
    std::int32_t LastLevelWon() const override { return 1; }
    bool IsLevelCompleted() const override { return false; }
    bool InGameCollectableItemsEnabled() const override { return true; }
    void InvokePlacementIfNotBusy(const std::string& placementId, Tillora::Presentation::FunnelPtr) override {
        invoked.push_back(placementId);
    }
    void ShowNoInternetIfNotBusy(Tillora::Presentation::FunnelPtr) override {}

    std::vector<std::string> invoked;
};

// Quest 1: level 0 needs 2 items, level 1 needs 4; quest 2 (running a week longer): level 0 needs 3.
void ConfigureTwoQuests(Tillora::Testing::QuestFixture& world) {
    auto second = Tillora::Testing::TestQuest(2);
    second.end_ts += 7 * 86400;
    world.ConfigureQuests(
        {Tillora::Testing::TestQuest(1), second},
        {Tillora::Testing::TestLevel(0, 2), Tillora::Testing::TestLevel(1, 4), Tillora::Testing::TestLevel(0, 3, 2)});
}

// Ends quest 1's window: the feature's timer runs.
void EndTheFirstWindow(Tillora::Testing::QuestFixture& world, Tillora::SeasonalQuestFeature& feature) {
    world.clock->Advance(86401s);
    feature.Update();
}

class SeasonalQuestLevelSeamTest : public Engine::UI::Testing::UITest {
protected:
    // The element's controller over the reader, started, its level started on the messenger.
    QuestItemDropdownIconController* StartElement(const std::shared_ptr<LevelSeasonalQuestFeature>& reader,
                                                  const std::shared_ptr<QuestElementRecorder>& shown) {
        auto* controller =
            Engine::GameObject::Create("QuestElement", canvasObject)->AddComponent<QuestItemDropdownIconController>();
        controller->InitFeature(reader, shown, level, nullptr);
        controller->ListenToLevelStarts(messenger);
        Frame(0.02f);
        StartLevel();
        return controller;
    }
    void StartLevel() {
        Tillora::LevelStartedMessage started(2, "2");
        MessengerExtensions::Send(*messenger, started);
    }

    std::shared_ptr<QuestElementLevel> level = std::make_shared<QuestElementLevel>();
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
};

TEST_F(SeasonalQuestLevelSeamTest, TheReaderAndTheElementFollowTheQuestsState) {
    using World = Tillora::Testing::QuestFixture;
    struct Case {
        const char* name;
        // Brings the started feature (its quest running with 1 kept item and 1 picked up in the level) to the state.
        void (*make)(World&, Tillora::SeasonalQuestFeature&);
        bool hasQuest;
        SeasonalQuestState state;
        // The reader's "enabled", which shows the element.
        bool enabled;
        // The counter of the kept items alone, and the element's value.
        std::string kept;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"no quest: the only open quest was played", [](World&, Tillora::SeasonalQuestFeature&) {}, false,
         SeasonalQuestState::None, false, "", ""},
        {"running", [](World&, Tillora::SeasonalQuestFeature&) {}, true, SeasonalQuestState::Active, true, "1/2",
         "2/2"},
        {"completed",
         [](World&, Tillora::SeasonalQuestFeature& feature) {
             feature.CurrentSeasonalQuestRecord()->SetState(CurrentSeasonalQuestState::Done);
         },
         true, SeasonalQuestState::Done, false, "", ""},
        {"expired", [](World& world, Tillora::SeasonalQuestFeature& feature) { EndTheFirstWindow(world, feature); },
         true, SeasonalQuestState::Expired, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.ConfigureQuests({Tillora::Testing::TestQuest(1)},
                              {Tillora::Testing::TestLevel(0, 2), Tillora::Testing::TestLevel(1, 4)});
        if (!c.hasQuest) {
            world.host->used = {1};
        }
        const auto feature = world.StartFeature();
        if (const auto& record = feature->CurrentSeasonalQuestRecord()) {
            world.Keep(*record, 1);
            record->AddProgress(record->Required().item_id, 1);
        }
        c.make(world, *feature);

        const auto reader = std::make_shared<LevelSeasonalQuestFeature>(feature);
        EXPECT_TRUE(reader->IsInitialized());
        EXPECT_EQ(reader->IsEnabled(), c.enabled);
        const auto quest = reader->CurrentSeasonalQuest();
        ASSERT_EQ(quest != nullptr, c.hasQuest);
        EXPECT_EQ(QuestItemDropdownIconController::GetCollectableCounter(quest.get(), 0), c.kept);
        if (quest) {
            EXPECT_EQ(quest->CurrentState(), c.state);
            EXPECT_EQ(quest->RequiredItemId(), "1");
            EXPECT_EQ(quest->ItemsCollected().at("1"), 1) << "the kept item, as the SKU holds it";
            EXPECT_EQ(quest->CachedCollectableIds(), std::vector<std::string>{"1"}) << "the level's pickup";
            EXPECT_EQ(quest->CurrentLevelItemsRequired(), 2);
            EXPECT_EQ(reader->CurrentSeasonalQuest(), quest) << "one reader while the record stays";
        }

        const auto shown = std::make_shared<QuestElementRecorder>();
        QuestItemDropdownIconController* controller = StartElement(reader, shown);
        EXPECT_EQ(shown->visible, c.enabled);
        if (c.enabled) {
            ASSERT_FALSE(shown->values.empty());
            EXPECT_EQ(shown->values.back(), c.shown) << "kept and picked-up items against the level's need";
            EXPECT_EQ(shown->icon, "items/acorn.png");
            EXPECT_FALSE(shown->offline);
        }
        Engine::Object::DestroyImmediate(controller->GetGameObject());
    }
}

TEST_F(SeasonalQuestLevelSeamTest, APickupCountsUpAnExpiryHidesAndANewQuestIsFollowed) {
    Tillora::Testing::QuestFixture world;
    ConfigureTwoQuests(world);
    const auto feature = world.StartFeature();
    const auto reader = std::make_shared<LevelSeasonalQuestFeature>(feature);
    const auto shown = std::make_shared<QuestElementRecorder>();
    QuestItemDropdownIconController* controller = StartElement(reader, shown);
    ASSERT_EQ(shown->visible, true);
    EXPECT_EQ(shown->values.back(), "0/2");

    // The level's plugin reports the pickup to the record.
    feature->CurrentSeasonalQuestRecord()->AddProgress(1, 1);
    EXPECT_EQ(shown->values.back(), "~1/2");
    StartLevel();
    EXPECT_EQ(shown->values.back(), "1/2") << "a refresh in the level keeps the pickup";

    // The window ends during the level.
    EndTheFirstWindow(world, *feature);
    EXPECT_EQ(shown->visible, false);

    ASSERT_TRUE(feature->StartNewQuest());
    EXPECT_EQ(feature->CurrentSeasonalQuestRecord()->Quest()->id, 2);
    EXPECT_EQ(shown->values.back(), "0/3") << "the started quest's counter";
    StartLevel();
    EXPECT_EQ(shown->visible, true);
    feature->CurrentSeasonalQuestRecord()->AddProgress(1, 1);
    EXPECT_EQ(shown->values.back(), "~1/3") << "the new record's pickups reach the element";

    shown->FeatureClick().Raise();
    EXPECT_EQ(level->invoked, std::vector<std::string>{"SeasonalQuest"}) << "a click opens the quest";
    Engine::Object::DestroyImmediate(controller->GetGameObject());
    StartLevel();
    EXPECT_EQ(shown->visible, true) << "a level start after the controller went reaches nothing";
}

// The quit and level-failed popups' lose-progress badge over the reader, set up as each popup shows.
TEST_F(SeasonalQuestLevelSeamTest, TheQuitBadgeShowsTheItemsPickedUpInTheLevelWhileTheQuestRuns) {
    Tillora::Testing::QuestFixture world;
    ConfigureTwoQuests(world);
    const auto feature = world.StartFeature();
    const auto reader = std::make_shared<LevelSeasonalQuestFeature>(feature);
    Engine::GameObject* popup = Engine::GameObject::Create("QuitPopup", canvasObject);
    Engine::GameObject* holder =
        Engine::GameObject::Create(Tillora::Presentation::UILooseProgressHint::BadgeObjectName, popup);
    Engine::GameObject* badge = Engine::GameObject::Create("Badge", holder);
    badge->SetActive(false);
    auto* count = Engine::GameObject::Create("Count", badge)->AddComponent<Engine::UI::TextLabel>();
    auto* icon = Engine::GameObject::Create("Icon", badge)->AddComponent<Engine::UI::Image>();
    const auto show = [&] {
        Tillora::Presentation::UILooseProgressHint::SetupBadgeOf(
            *popup, [reader]() -> std::shared_ptr<Tillora::Presentation::SeasonalQuestFeature> { return reader; });
        return badge->ActiveSelf();
    };

    world.Keep(*feature->CurrentSeasonalQuestRecord(), 1);
    EXPECT_FALSE(show()) << "kept items are not lost";
    feature->CurrentSeasonalQuestRecord()->AddProgress(1, 1);
    feature->CurrentSeasonalQuestRecord()->AddProgress(1, 1);
    EXPECT_TRUE(show());
    EXPECT_EQ(count->Text(), "-2");
    EXPECT_EQ(icon->Sprite(), "items/acorn.png");
    EndTheFirstWindow(world, *feature);
    EXPECT_FALSE(show()) << "an expired quest loses nothing";
}

TEST_F(SeasonalQuestLevelSeamTest, TheReaderOutlivesTheFeatureAndAnswersNothing) {
    Tillora::Testing::QuestFixture world;
    ConfigureTwoQuests(world);
    auto feature = world.StartFeature();
    const auto reader = std::make_shared<LevelSeasonalQuestFeature>(feature);
    ASSERT_TRUE(reader->CurrentSeasonalQuest());
    feature.reset();
    EXPECT_FALSE(reader->IsInitialized());
    EXPECT_FALSE(reader->IsEnabled());
    EXPECT_FALSE(reader->IsPaused());
    EXPECT_FALSE(reader->CurrentSeasonalQuest());
    EXPECT_EQ(reader->CollectableIcon(), "");
}

} // namespace
} // namespace Corvella::App
