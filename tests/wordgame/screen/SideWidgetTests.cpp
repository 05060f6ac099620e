/*
 * Tests three widgets shown around a level: the coins counter, the seasonal quest's counter and
 * the language button. The coins counter watches a test player's inventory, while the other two
 * receive fakes through `InitFeature`. The fakes' public fields are the inputs and their lists of
 * calls the outputs. Changing a field raises no event, so a test either calls `UpdateState` or
 * lets about a second of frame time pass for the widget's own refresh. Events are raised on
 * purpose by `Collect` and `Click`.
 */
#include "ScreenTestSupport.h"

#include "player/state/PlayerTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"

#include "wordgame/screen/ChangeLanguageButtonController.h"
#include "wordgame/screen/QuestItemDropdownIconController.h"
#include "wordgame/screen/WordGameCoinsCounter.h"

#include <gtest/gtest.h>

#include <functional>

namespace Corvella::Tillora::Presentation {
namespace {

using Testing::ScreenTest;

class CoinsCounterTest : public ScreenTest {
protected:
    // Built inactive so that the label, the effect and the player are set before the counter
    // wakes. `effect` refers to the counter made last, so destroy one counter before making the
    // next.
    WordGameCoinsCounter* MakeCounter() {
        Engine::GameObject* go = Rect("Coins", nullptr, {0, 0}, {200, 80})->GetGameObject();
        go->SetActive(false);
        auto* counter = go->AddComponent<WordGameCoinsCounter>();
        effect = go->AddComponent<Effects::UITextCounterEffect>();
        effect->labelText.Reset(go->AddComponent<Engine::UI::TextLabel>());
        counter->_coinsTextAnimated.Reset(effect);
        counter->SetPlayer(player);
        go->SetActive(true);
        Frame(0.01f);
        return counter;
    }
    // Goes through the inventory as a gain in play would, and so adds to the balance, unlike
    // `SetBalance`, which is given the total.
    void AddCoins(std::int64_t amount) {
        player->Inventory().Add(SkuBundle{Tillora::Testing::Item(SkuId::Coins, amount)}, "Test", "Tests", nullptr,
                                SkuTransactionFlags::None, 0);
    }
    std::shared_ptr<Player2> player = Tillora::Testing::MakeTestPlayer(clock);
    Effects::UITextCounterEffect* effect = nullptr;
};

TEST_F(CoinsCounterTest, CountsFromTheShownBalanceAndHoldsStillWhilePaused) {
    Tillora::Testing::SetBalance(*player, SkuId::Coins, 100);
    WordGameCoinsCounter* counter = MakeCounter();
    EXPECT_EQ(WordGameCoinsCounter::Instance(), counter);
    EXPECT_TRUE(counter->PauseUpdate()) << "paused until a level starts";
    counter->SetPauseUpdate(false);
    counter->UpdateCoinsText(true);
    EXPECT_EQ(effect->labelText->Text(), "100");

    // The effect counts from `oldValue` by `addValue`: 100 and 50 end at 150. The 2 s of frames
    // that follow are enough for the count to finish.
    AddCoins(50);
    EXPECT_EQ(effect->oldValue, 100);
    EXPECT_EQ(effect->addValue, 50);
    Frames(20, 0.1f);
    EXPECT_EQ(effect->labelText->Text(), "150");
    AddCoins(20);
    EXPECT_EQ(effect->oldValue, 150) << "the next count starts where the last one ended";
    EXPECT_EQ(effect->addValue, 20);
    Frames(20, 0.1f);

    // `Pause` and `Resume` are static and act on the current instance. While paused, the balance
    // goes from 170 to 400 and the label stays.
    WordGameCoinsCounter::Pause();
    AddCoins(230);
    EXPECT_EQ(effect->labelText->Text(), "170") << "a change while paused does not move the counter";
    Tillora::Testing::SetBalance(*player, SkuId::Shovel, 3);
    EXPECT_EQ(effect->labelText->Text(), "170");
    // The missed change is made up for in one count: from the 170 still shown by 230 to 400, not
    // from the balance at the moment of resuming.
    WordGameCoinsCounter::Resume(true);
    EXPECT_EQ(effect->oldValue, 170);
    EXPECT_EQ(effect->addValue, 230);
    EXPECT_TRUE(effect->IsCounting());
    Frames(20, 0.1f);
    EXPECT_EQ(effect->labelText->Text(), "400");

    counter->SetPauseUpdate(false);
    // The previous count has finished, so a count running after this could only come from the
    // shovels.
    Tillora::Testing::SetBalance(*player, SkuId::Shovel, 5);
    EXPECT_FALSE(effect->IsCounting()) << "other SKUs leave the counter alone";
    Engine::Object::DestroyImmediate(counter->GetGameObject());
    // Destroying the counter must clear the static instance, or the `Resume` below would reach a
    // dead object.
    EXPECT_EQ(WordGameCoinsCounter::Instance(), nullptr);
    WordGameCoinsCounter::Resume(true); // nothing to resume
}

// A balance beyond what 32 bits or a float hold shows as it is stored, shown at once and at the end of a count.
TEST_F(CoinsCounterTest, ShowsTheStoredBalanceWhateverItsSize) {
    // The edges of the number types. INT64_MAX has nothing added, as any coin would overflow;
    // INT64_MAX - 5 plus 5 lands exactly on it. 16,777,216 is 2^24, from where a float cannot hold
    // the next integer, and 2,147,483,647 is the largest 32-bit integer.
    const struct {
        std::int64_t start;
        std::int64_t added;
    } cases[] = {{INT64_MAX, 0}, {INT64_MAX - 5, 5}, {16'777'216, 1}, {2'147'483'647, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // Set before the counter exists, so the start value is the balance it finds and not a
        // change it counts.
        Tillora::Testing::SetBalance(*player, SkuId::Coins, c.start);
        WordGameCoinsCounter* counter = MakeCounter();
        counter->SetPauseUpdate(false);
        counter->UpdateCoinsText(false);
        EXPECT_EQ(effect->labelText->Text(), std::to_string(c.start));
        if (c.added != 0) {
            AddCoins(c.added);
            Frames(20, 0.1f);
            EXPECT_EQ(effect->labelText->Text(), std::to_string(c.start + c.added));
        }
        Engine::Object::DestroyImmediate(counter->GetGameObject());
    }
}

// `Collect` only raises the event and leaves `collected` as it is, while writing to `collected`
// raises nothing. Tests can therefore tell an update driven by the event from one read at a
// refresh.
class FakeQuest final : public ICurrentSeasonalQuest {
public:
    SeasonalQuestState state = SeasonalQuestState::Active;
    std::map<std::string, std::int32_t> collected{{"acorn", 7}};
    std::optional<std::int32_t> required = 20;
    std::vector<std::string> cached;
    SeasonalQuestState CurrentState() const override { return state; }
    std::string RequiredItemId() const override { return "acorn"; }
    const std::map<std::string, std::int32_t>& ItemsCollected() const override { return collected; }
    std::optional<std::int32_t> CurrentLevelItemsRequired() const override { return required; }
    const std::vector<std::string>& CachedCollectableIds() const override { return cached; }
    void Collect(const std::string& id, std::int32_t count) { itemCollected_.Raise(id, count); }
};

// Hands out the same quest object on each call, so a test can change the quest after the
// controller has been given the feature.
class FakeQuestFeature final : public SeasonalQuestFeature {
public:
    std::shared_ptr<FakeQuest> quest = std::make_shared<FakeQuest>();
    bool paused = false;
    bool IsInitialized() const override { return true; }
    bool IsEnabled() const override { return true; }
    bool IsPaused() const override { return paused; }
    std::shared_ptr<ICurrentSeasonalQuest> CurrentSeasonalQuest() const override { return quest; }
    std::string CollectableIcon() const override { return "acorn.png"; }
};

// Records what the controller shows. Animated texts get a leading "~" to tell them from instant
// ones, `visible` stays empty until it is first set, and `visibilitySets` counts the calls, so a
// refresh is noticed even when the value does not change.
class FakeElement final : public WordGameFeatureElement {
public:
    std::vector<std::string> texts;
    std::optional<bool> visible;
    bool offline = false;
    std::int32_t visibilitySets = 0;
    std::string icon;
    void SetVisibleElement(bool v) override {
        visible = v;
        ++visibilitySets;
    }
    void UpdateWordGameDropdownInstantly(const DropdownValue& value) override { texts.push_back(TextOf(value)); }
    void UpdateWordGameDropdownAnimated(const DropdownValue& value, float) override {
        texts.push_back("~" + TextOf(value));
    }
    void SetFeatureOffline(bool o) override { offline = o; }
    void UpdateIcon(const std::string& i) override { icon = i; }
    void Click() { featureClick_.Raise(); }

private:
    static std::string TextOf(const DropdownValue& value) {
        const auto* text = std::get_if<std::string>(&value);
        // A value of another kind becomes a marker text, so the test fails on a readable
        // comparison instead of an exception.
        return text ? *text : std::string("<not a text>");
    }
};

// The defaults describe an ordinary running level: not a daily chase and not completed. Calls are
// kept as text with the funnel's parts joined by colons, and a part that is not set leaves an
// empty place between them.
class FakeEnvironment final : public ISideWidgetsEnvironment {
public:
    std::int32_t lastLevelWon = 1;
    bool dailyChase = false;
    bool levelCompleted = false;
    std::vector<std::string> invoked;
    std::int32_t noInternet = 0;
    // The no-connection popups' funnels: "source:trigger:type".
    std::vector<std::string> offlineFunnels;
    std::string GameModeId() const override { return "in_level"; }
    std::string GameFunnelId() const override { return "game-1"; }
    bool GameManagerExists() const override { return true; }
    bool IsDailyChaseActive() const override { return dailyChase; }
    std::int32_t LastLevelWon() const override { return lastLevelWon; }
    bool IsLevelCompleted() const override { return levelCompleted; }
    bool InGameCollectableItemsEnabled() const override { return true; }
    // Recorded as placement id, source and type. The funnel is required here, whereas the offline
    // popup below also accepts none and notes that.
    void InvokePlacementIfNotBusy(const std::string& id, FunnelPtr funnel) override {
        invoked.push_back(id + ":" + funnel->Source().value_or("") + ":" + funnel->Type().value_or(""));
    }
    void ShowNoInternetIfNotBusy(FunnelPtr funnel) override {
        ++noInternet;
        offlineFunnels.push_back(funnel ? funnel->Source().value_or("") + ":" + funnel->Trigger().value_or("") + ":" +
                                              funnel->Type().value_or("")
                                        : std::string("<no funnel>"));
    }
};

TEST(QuestItemDropdownCounter, ReadsCollectedOverRequiredOnlyForAnActiveQuestWithTheItem) {
    FakeQuest quest;
    EXPECT_EQ(QuestItemDropdownIconController::GetCollectableCounter(&quest, 0), "7/20");
    // The second argument is added to the collected count: 7 + 2 gives 9 of 20.
    EXPECT_EQ(QuestItemDropdownIconController::GetCollectableCounter(&quest, 2), "9/20");
    // Without a required count only the number collected is shown, with no slash.
    quest.required.reset();
    EXPECT_EQ(QuestItemDropdownIconController::GetCollectableCounter(&quest, 0), "7");
    for (SeasonalQuestState state : {SeasonalQuestState::Done, SeasonalQuestState::Expired}) {
        quest.state = state;
        EXPECT_EQ(QuestItemDropdownIconController::GetCollectableCounter(&quest, 0), "");
    }
    quest.state = SeasonalQuestState::Active;
    // An item missing from the map gives an empty text, not "0/20"; a null quest below does the
    // same.
    quest.collected.clear();
    EXPECT_EQ(QuestItemDropdownIconController::GetCollectableCounter(&quest, 0), "");
    EXPECT_EQ(QuestItemDropdownIconController::GetCollectableCounter(nullptr, 0), "");
}

TEST_F(ScreenTest, TheQuestCounterCountsCollectedItemsAndAClickOpensTheQuestOrTheOfflinePopup) {
    auto feature = std::make_shared<FakeQuestFeature>();
    auto element = std::make_shared<FakeElement>();
    auto environment = std::make_shared<FakeEnvironment>();
    auto analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    auto* controller =
        Engine::GameObject::Create("Quest", canvasObject)->AddComponent<QuestItemDropdownIconController>();
    controller->InitFeature(feature, element, environment, analytics);
    Frame(0.01f);
    controller->OnLevelStarted();
    EXPECT_EQ(element->visible, true);
    EXPECT_EQ(element->icon, "acorn.png");
    // The event alone carries the 2: the map still says 7, so the text is 7 + 2 over 20, and the
    // "~" shows that it was animated.
    feature->quest->Collect("acorn", 2);
    EXPECT_EQ(element->texts.back(), "~9/20");

    element->Click();
    EXPECT_EQ(environment->invoked, std::vector<std::string>{"SeasonalQuest:in_level:seasonal_quest"});
    EXPECT_EQ(analytics->EventNames(), std::vector<std::string>{"icon_clicked"});
    // The same click now takes the other path: the offline popup with its own funnel, while the
    // list of placements stays at one entry.
    feature->paused = true;
    element->Click();
    EXPECT_EQ(environment->noInternet, 1);
    EXPECT_EQ(environment->offlineFunnels, std::vector<std::string>{"in_level:icon_clicked:seasonal_quest"});
    EXPECT_EQ(environment->invoked.size(), 1u);

    environment->dailyChase = true;
    controller->UpdateState();
    EXPECT_EQ(element->visible, false);
}

// What raises no event (the feature's pause, a daily chase level, the quest's count changed elsewhere) reaches the
// counter with the next refresh: a second of frame time after the last one, not before.
TEST_F(ScreenTest, TheQuestCounterRefreshesEverySecondOfFrameTime) {
    // One change that raises no event, with the check of what the element must show after the next
    // refresh.
    struct RefreshCase {
        const char* name;
        std::function<void(FakeQuestFeature&, FakeEnvironment&)> change;
        std::function<void(const FakeElement&)> expect;
    };
    const RefreshCase cases[] = {
        {"the feature paused", [](FakeQuestFeature& f, FakeEnvironment&) { f.paused = true; },
         [](const FakeElement& e) {
             EXPECT_TRUE(e.offline);
             EXPECT_EQ(e.visible, true);
         }},
        {"a daily chase level", [](FakeQuestFeature&, FakeEnvironment& env) { env.dailyChase = true; },
         [](const FakeElement& e) { EXPECT_EQ(e.visible, false); }},
        {"an item kept elsewhere", [](FakeQuestFeature& f, FakeEnvironment&) { f.quest->collected["acorn"] = 8; },
         [](const FakeElement& e) { EXPECT_EQ(e.texts.back(), "8/20"); }},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto feature = std::make_shared<FakeQuestFeature>();
        auto element = std::make_shared<FakeElement>();
        auto environment = std::make_shared<FakeEnvironment>();
        auto* controller =
            Engine::GameObject::Create("Quest", canvasObject)->AddComponent<QuestItemDropdownIconController>();
        // No analytics are passed, as nothing is clicked here.
        controller->InitFeature(feature, element, environment, nullptr);
        Frame(0.01f);
        // Up to a refresh, then the change.
        const std::int32_t started = element->visibilitySets;
        // Finds the moment of a refresh by its visibility call, so the waits below are counted
        // from there and not from the creation. 60 frames of 0.02 s give it 1.2 s, longer than one
        // period.
        for (int frame = 0; frame < 60 && element->visibilitySets == started; ++frame) {
            Frame(0.02f);
        }
        ASSERT_GT(element->visibilitySets, started) << "no refresh within a second";
        c.change(*feature, *environment);
        const std::size_t shownTexts = element->texts.size();
        // 45 frames are 0.9 s, still within the period; six more make 1.02 s, just past it. The
        // number of texts is compared too, so an early refresh that repeats the old text is also
        // caught.
        Frames(45, 0.02f);
        EXPECT_EQ(element->visible, true) << "nothing before the second is up";
        EXPECT_FALSE(element->offline);
        EXPECT_EQ(element->texts.size(), shownTexts);
        Frames(6, 0.02f);
        c.expect(*element);
        // Takes the controller out of the scene, so that it does not go on refreshing during the
        // next case.
        Engine::Object::DestroyImmediate(controller->GetGameObject());
    }
}

// Offers two languages by default, because the button is hidden when there is only one to choose
// from.
class FakeLocalization final : public LocalizationFeature {
public:
    std::vector<std::string> languages{"en", "de"};
    bool IsInitializedAndEnabled() const override { return true; }
    std::string Language() const override { return "en"; }
    std::vector<std::string> SupportedLanguages() const override { return languages; }
    std::string Tag() const override { return "localization"; }
    std::string GetSystemLanguage() const override { return "en"; }
    Task<> UpdateVistaraLocalizationProviderAsync(const std::string&, CancellationToken) override {
        return Task<>::CompletedTask();
    }
};

// Keeps each request as language code, trigger and type, and opens nothing.
class RecordingSelectLanguage final : public SelectLanguageAction {
public:
    std::vector<std::string> invoked;
    void Invoke(const LanguageSettingsInData& inData, FunnelPtr funnel) override {
        invoked.push_back(inData.languageCode + ":" + funnel->Trigger().value_or("") + ":" +
                          funnel->Type().value_or(""));
    }
};

// Records the requested mode without switching to it, so a test that needs the new mode sets
// `mode` itself. Each transition must be unforced and let in-app steps run.
class FakeGameManager final : public IGameModeTransition {
public:
    GameMode mode = GameMode::Word;
    std::vector<GameMode> transitions;
    GameMode CurrentGameMode() const override { return mode; }
    void GameModeTransition(GameMode to, bool force, bool runInApps) override {
        EXPECT_FALSE(force);
        EXPECT_TRUE(runInApps);
        transitions.push_back(to);
    }
};

// The members below have initialisers, which run before the constructor's body, so the fakes
// already exist when `InitFeature` receives them.
class LanguageButtonTest : public ScreenTest {
protected:
    LanguageButtonTest() {
        Engine::GameObject* go = Rect("Language", nullptr, {0, 0}, {100, 100})->GetGameObject();
        view = go->AddComponent<ChangeLanguageButtonView>();
        view->_root.Reset(Rect("Root", go, {0, 0}, {100, 100})->GetGameObject());
        controller = go->AddComponent<ChangeLanguageButtonController>();
        controller->SetView(view);
        controller->InitFeature(localization, environment, configuration, select, manager);
    }
    ChangeLanguageButtonView* view = nullptr;
    ChangeLanguageButtonController* controller = nullptr;
    std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
    std::shared_ptr<FakeEnvironment> environment = std::make_shared<FakeEnvironment>();
    std::shared_ptr<Testing::MapConfiguration> configuration = std::make_shared<Testing::MapConfiguration>();
    std::shared_ptr<RecordingSelectLanguage> select = std::make_shared<RecordingSelectLanguage>();
    std::shared_ptr<FakeGameManager> manager = std::make_shared<FakeGameManager>();
};

TEST_F(LanguageButtonTest, TheButtonShowsForNextLevelsTwoToTheConfiguredLevel) {
    // The next level is the last one won plus 1. With no configured value the button shows from
    // level 2 up to and including level 5.
    const std::vector<std::pair<std::int32_t, bool>> byNextLevel = {{1, false}, {2, true}, {3, true},
                                                                    {4, true},  {5, true}, {6, false}};
    for (const auto& [next, shown] : byNextLevel) {
        environment->lastLevelWon = next - 1;
        controller->UpdateState();
        EXPECT_EQ(view->IsShown(), shown) << "next level " << next;
    }
    // Raises the limit to 7, which makes next level 6 visible although it was hidden above. No
    // `UpdateState` is called: the 1.1 s of frames must bring the refresh.
    configuration->values["language_button_visible_until_level"] = "7";
    environment->lastLevelWon = 5;
    Frames(11, 0.1f);
    EXPECT_TRUE(view->IsShown()) << "refreshed within a second";

    // Next level 3 is within the range, so only the daily chase can hide the button. It is
    // switched off again before the single-language case for the same reason.
    environment->lastLevelWon = 2;
    environment->dailyChase = true;
    controller->UpdateState();
    EXPECT_FALSE(view->IsShown());
    environment->dailyChase = false;
    localization->languages = {"en"};
    controller->UpdateState();
    EXPECT_FALSE(view->IsShown());
}

TEST_F(LanguageButtonTest, APressQueuesTheLanguageChoiceExceptOnACompletedLevelAndAChangeLeavesForTheFarm) {
    controller->OnButtonPressed();
    // The parts are the current language, the trigger and the localization feature's tag.
    EXPECT_EQ(select->invoked, std::vector<std::string>{"en:button_clicked:localization"});
    environment->levelCompleted = true;
    controller->OnButtonPressed();
    EXPECT_EQ(select->invoked.size(), 1u);

    controller->OnLanguageChanged();
    EXPECT_EQ(manager->transitions, std::vector<GameMode>{GameMode::Vistara});
    // Already in the target mode, a language change must not ask for the transition a second time.
    // The fake does not switch by itself, hence the assignment.
    manager->mode = GameMode::Vistara;
    controller->OnLanguageChanged();
    EXPECT_EQ(manager->transitions.size(), 1u);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
