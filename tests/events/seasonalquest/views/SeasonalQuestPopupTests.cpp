// The seasonal quest's popup from its shipped template over a quest feature on a manual clock: the rows and the item
// progress it shows for a quest, the level-up of the lock bar when the held items reach the next levels, each box's
// claim paid once, the tooltips of boxes that cannot be claimed, and the placements that open it.

#include "events/seasonalquest/views/SeasonalQuestAction.h"
#include "events/seasonalquest/views/SeasonalQuestInfoPopup.h"
#include "events/seasonalquest/views/SeasonalQuestPopup.h"

#include "backend/localization/LocalizationProvider.h"
#include "backend/localization/LocalizationTestSupport.h"
#include "events/seasonalquest/SeasonalQuestTestSupport.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "placements/PlacementArgs.h"
#include "platform/frontend/ScreenReader.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::SeasonalQuestBlockerView;
using Presentation::SeasonalQuestInfoPopup;
using Presentation::SeasonalQuestLevelController;
using Presentation::SeasonalQuestPopup;
using Presentation::SeasonalQuestPopupServices;
using Presentation::SeasonalQuestRewardItemView;
using Presentation::SeasonalQuestTooltipState;
using Type = SeasonalQuestLevelRewardType;

// The console's errors.
class QuestPopupErrorLog final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType type, const Engine::Object*, std::string_view format,
                   std::span<const std::string> args) override {
        if (type == Engine::LogType::Error) {
            errors.push_back(Engine::Debug::Format(format, args));
        }
    }
    void LogException(std::exception_ptr, const Engine::Object*) override {}
    std::vector<std::string> errors;
};

class SeasonalQuestPopupTest : public Popups::Testing::PopupTest, public QuestFixture {
protected:
    SeasonalQuestPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        SeasonalQuestPopup::RegisterLayout(*loader);
        SeasonalQuestInfoPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::seasonalQuest, "seasonal_quest_popup.json");
        ShippedTemplate(Popups::PopupID::seasonal_quest_info_popup, "seasonal_quest_info_popup.json");
    }
    ~SeasonalQuestPopupTest() override {
        SeasonalQuestPopupServices::Current() = {};
        ReleaseScene();
    }

    // A quest whose levels need these items each; `held` items kept and `completed` levels done before the popup.
    // `ids`: the levels' ids in the order the configuration lists them (0, 1, ... by default).
    void Start(const std::vector<std::int32_t>& required, std::int32_t held = 0, std::int32_t completed = 0,
               const std::vector<std::int32_t>& ids = {}) {
        std::vector<SeasonalQuestLevelDto> levels;
        for (std::size_t i = 0; i < required.size(); ++i) {
            levels.push_back(TestLevel(i < ids.size() ? ids[i] : static_cast<std::int32_t>(i), required[i]));
        }
        SeasonalQuestDto record = TestQuest(1);
        if (editRecord) {
            editRecord(record);
        }
        ConfigureQuests({record}, levels);
        AddBundles(static_cast<std::int32_t>(required.size()));
        feature = StartFeature();
        quest = feature->CurrentSeasonalQuestRecord();
        ASSERT_TRUE(quest);
        Keep(*quest, held);
        for (std::int32_t i = 0; i < completed; ++i) {
            ASSERT_TRUE(quest->TryCompleteCurrentLevel());
        }
        auto& services = SeasonalQuestPopupServices::Current();
        services.Feature = feature;
        services.FindBundle = [this](std::int32_t id) { return host->FindBundle(id); };
        services.HasPassOffer = [] { return true; };
        services.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s"; };
        services.ShowPassPopup = [this] { ++passPopups; };
    }
    void GivePass() {
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::BramwellPass), 1),
                                SkuTransactionContext("Gift", "test", nullptr));
    }

    SeasonalQuestPopup* Open(double seconds = 0.5) {
        EXPECT_TRUE(manager->Show(Popups::PopupID::seasonalQuest, std::make_shared<Popups::DummyPopupData>()));
        Run(seconds);
        popup.Reset(dynamic_cast<SeasonalQuestPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::seasonalQuest)));
        return popup.Get();
    }

    // The screen as the player's terminal reads it.
    std::string ScreenText() const {
        std::string text;
        for (const auto& line : Engine::Frontend::ScreenReader::Read(*ui).lines) {
            text += line + "\n";
        }
        return text;
    }

    SeasonalQuestLevelController& Row(std::size_t index) const { return *popup->Rows().at(index); }
    SeasonalQuestRewardItemView& Box(std::size_t row, Type type) const {
        auto& view = *Row(row).view;
        return type == Type::Free ? *view._freeView : type == Type::BramwellPass ? *view._bramwellsView : *view._rvView;
    }
    static bool Shown(const Engine::ObjectPtr<Engine::GameObject>& object) { return object && object->ActiveSelf(); }
    std::string Text(const Engine::ObjectPtr<Engine::UI::TextLabel>& label) const { return label->Text(); }

    // Changes the quest's record before Start configures it.
    std::function<void(SeasonalQuestDto&)> editRecord;
    std::shared_ptr<SeasonalQuestFeature> feature;
    std::shared_ptr<CurrentSeasonalQuest> quest;
    Engine::ObjectPtr<SeasonalQuestPopup> popup;
    std::shared_ptr<QuestPopupErrorLog> errors = std::make_shared<QuestPopupErrorLog>();
    Engine::LogHandlerScope errorScope{errors};
    int passPopups = 0;
};

// Five levels with two completed: the rows of ids 0 and 1 reached at 224, the row of id 2 (the current one) reached at
// 308, ids 3 and 4 unreached; the bar on the row of id 2; the progress toward id 2 and its number.
TEST_F(SeasonalQuestPopupTest, TheRowsShowTheReachedLevelsTheCurrentOneAndTheBarOnIt) {
    Start({2, 2, 4, 4, 4}, 5, 2);
    ASSERT_TRUE(Open());
    ASSERT_EQ(popup->Rows().size(), 5u);
    const struct {
        bool reached;
        float height;
        bool freeLocked;
    } expected[] = {{true, 224, false}, {true, 224, false}, {true, 308, true}, {false, 224, true}, {false, 224, true}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Row(i).view->IsReached(), expected[i].reached) << i;
        EXPECT_EQ(Row(i).view->Height(), expected[i].height) << i;
        EXPECT_EQ(Text(Row(i).view->_levelText), std::to_string(i + 1));
        EXPECT_EQ(Box(i, Type::Free).Locked(), expected[i].freeLocked) << i;
        EXPECT_EQ(Shown(Box(i, Type::Free)._claimBubble), !expected[i].freeLocked) << i;
        EXPECT_EQ(Shown(Box(i, Type::Free)._lockMark), expected[i].freeLocked) << i;
        EXPECT_TRUE(Box(i, Type::BramwellPass).Locked()) << "no pass: " << i;
        EXPECT_EQ(Box(i, Type::Free).ContentText(), "50 Coins");
    }
    EXPECT_EQ(Text(popup->_progressText), "1/4");
    EXPECT_EQ(Text(popup->_nextLevelText), "3");
    EXPECT_EQ(Text(popup->_headerText), "HARVEST");
    EXPECT_EQ(popup->_blocker->Position().y, popup->RowY(2));
    // Between the rows: the last completed level's row ends where the current one begins, and the bar lies there.
    const auto* above = Row(1).GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    const auto* current = Row(2).GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    const float boundary = above->AnchoredPosition().y - above->SizeDelta().y * above->Pivot().y;
    EXPECT_EQ(current->AnchoredPosition().y + current->SizeDelta().y * (1 - current->Pivot().y), boundary);
    EXPECT_EQ(popup->_blocker->Position().y, boundary);
    EXPECT_FALSE(popup->IsInputBlocked());
    EXPECT_FALSE(popup->IsLevelUpAnimating());
    EXPECT_EQ(popup->ListPosition(), 2 * 224.0f) << "two scroll steps";
    EXPECT_TRUE(Shown(popup->_passInactiveIcon));
    EXPECT_FALSE(Shown(popup->_passActiveIcon));
}

// A quest configured out of id order: the rows go by id, and the quest's own list, into which its current level
// points, stays as it was (sorting it moved the current level to another one).
TEST_F(SeasonalQuestPopupTest, TheRowsGoByIdWhileTheQuestKeepsItsOwnOrderOfLevels) {
    Start({4, 4, 4}, 4, 1, {2, 0, 1});
    const ClientSeasonalQuestLevel* current = quest->CurrentLevel();
    ASSERT_NE(current, nullptr);
    const std::int32_t currentId = current->id;
    ASSERT_TRUE(Open());
    ASSERT_EQ(popup->Rows().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Text(Row(i).view->_levelText), std::to_string(i + 1)) << i;
    }
    ASSERT_NE(quest->CurrentLevel(), nullptr);
    EXPECT_EQ(quest->CurrentLevel()->id, currentId);
    const std::vector<std::int32_t> order = {quest->Levels()[0].id, quest->Levels()[1].id, quest->Levels()[2].id};
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 0, 1}));
}

// The rows as the player reads them: each box's kind, contents and mark.
TEST_F(SeasonalQuestPopupTest, TheRowsReadOnTheScreenWithTheirBoxes) {
    Start({2, 2, 4}, 3, 1);
    ASSERT_TRUE(Open(2.5));
    const std::string screen = ScreenText();
    for (const char* line : {"] Free 50 Coins Claim\n", "] Pass 70 Coins Locked\n", "] Video 30 Coins Claim\n",
                             "] Free 50 Coins Locked\n", "1/2\n", "HARVEST\n", "] Close\n"}) {
        EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
    }
}

// The typed scroll moves the list one step at a time between the first row and the last row's step, and is not
// taken where it would not move it or while a level-up blocks the list.
TEST_F(SeasonalQuestPopupTest, TheTypedScrollMovesTheListBetweenItsEnds) {
    Start({2, 2, 4}, 3, 1);
    ASSERT_TRUE(Open(2.5));
    ASSERT_EQ(popup->ListPosition(), 224.0f) << "one level done: one step";
    const struct {
        const char* line;
        bool taken;
        float position;
    } steps[] = {{"scroll up", true, 0},     {"Scroll Up", false, 0},     {"scroll down", true, 224},
                 {"SCROLL DOWN", true, 448}, {"scroll down", false, 448}, {"scroll sideways", false, 448},
                 {"scroll up", true, 224}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        EXPECT_EQ(popup->TakesTextCommand(step.line), step.taken);
        EXPECT_EQ(popup->RunTextCommand(step.line), step.taken);
        EXPECT_EQ(popup->ListPosition(), step.position);
    }
}

TEST_F(SeasonalQuestPopupTest, TheTypedScrollWaitsForTheLevelUp) {
    Start({2, 2, 4}, 4, 0);
    ASSERT_TRUE(Open(0.25));
    ASSERT_TRUE(popup->IsInputBlocked()) << "a level-up is possible";
    const float before = popup->ListPosition();
    EXPECT_FALSE(popup->TakesTextCommand("scroll down"));
    EXPECT_FALSE(popup->RunTextCommand("scroll down"));
    EXPECT_EQ(popup->ListPosition(), before);
    Run(2.5);
    EXPECT_FALSE(popup->IsInputBlocked());
    EXPECT_TRUE(popup->RunTextCommand("scroll up")) << "after the level-up's scroll";
}

// The info button opens the quest's information popup over the quest; its close button hides it and the quest
// stays open.
TEST_F(SeasonalQuestPopupTest, TheInfoButtonOpensTheInformationPopupWhoseCloseHidesIt) {
    Start({2, 2, 4});
    ASSERT_TRUE(Open());
    popup->_infoButton->OnClick().Invoke();
    Run(0.5);
    auto* info = dynamic_cast<SeasonalQuestInfoPopup*>(
        manager->GetPopupByIdIfLoaded(Popups::PopupID::seasonal_quest_info_popup));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->GetGameObject()->ActiveInHierarchy());
    EXPECT_NE(ScreenText().find("How the quest works"), std::string::npos) << ScreenText();
    // The manager may release a hidden popup's object: held by the engine's handle.
    const Engine::ObjectPtr<SeasonalQuestInfoPopup> held(info);
    info->_close->OnClick().Invoke();
    Run(0.5);
    EXPECT_TRUE(!held || !held->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(ScreenText().find("How the quest works"), std::string::npos) << ScreenText();
    EXPECT_TRUE(popup->GetGameObject()->ActiveInHierarchy());
}

TEST_F(SeasonalQuestPopupTest, ANewQuestPutsTheBarOnTheFirstRow) {
    Start({2, 2, 4});
    ASSERT_TRUE(Open());
    EXPECT_EQ(popup->_blocker->Position().y, popup->RowY(0));
    EXPECT_EQ(Text(popup->_progressText), "0/2");
    EXPECT_EQ(Text(popup->_nextLevelText), "1");
    EXPECT_EQ(popup->Rows()[0]->view->Height(), 308.0f);
}

// Items for two more levels: ids 2 and 3 complete one after the other as the popup opens (the items spent), the bar
// is placed on row 2 and animates once; end id 4 is the last row, so it ends 20 units below that row.
TEST_F(SeasonalQuestPopupTest, OpeningCompletesTheReachedLevelsAndMovesTheBarOnce) {
    Start({2, 2, 4, 4, 4}, 4 + 8, 2);
    host->placements.clear();
    ASSERT_TRUE(Open(0.25));
    EXPECT_TRUE(popup->IsInputBlocked()) << "a level-up is possible";
    Run(0.2);
    EXPECT_EQ(quest->CurrentLevelNumber(), 4);
    EXPECT_EQ(quest->LastCollectedLevelID(), 3);
    EXPECT_EQ(ItemsHeld(), 0) << "both levels' items spent";
    EXPECT_TRUE(popup->IsLevelUpAnimating());
    EXPECT_EQ(popup->BlockerStartId(), 1);
    EXPECT_EQ(popup->BlockerEndId(), 4);
    EXPECT_TRUE(Row(3).view->IsReached());
    EXPECT_EQ(Row(4).view->Height(), 308.0f) << "the row after the last completed level";
    EXPECT_EQ(popup->_blocker->TargetY(), popup->RowY(4) - 20);
    EXPECT_TRUE(popup->IsInputBlocked()) << "until the bar's move ends";
    Run(1.6);
    EXPECT_FALSE(popup->_blocker->IsMoving());
    EXPECT_EQ(popup->_blocker->Position().y, popup->RowY(4) - 20);
    EXPECT_FALSE(popup->IsInputBlocked());
    EXPECT_EQ(popup->ListTarget(), 5 * 224.0f) << "scrolled to min(levels done + 1, rows) steps";
    EXPECT_EQ(std::count(host->placements.begin(), host->placements.end(), "QuestLevelCollected"), 2);
}

// Where the list heads while the popup opens, for frames of every length (a loaded machine's included): one place
// once the showing has put the last completed level's row at the top, and a single scroll one row on after a
// level-up; nothing moves the list before the showing or a second time, and the list's input opens at the end.
struct QuestOpeningCase {
    const char* name;
    std::int32_t held;
    std::int32_t completed;
    std::vector<float> targets;
};

const QuestOpeningCase QuestOpeningCases[] = {
    {"a level completed before, none to complete", 3, 1, {0, 224}},
    {"the first level completed at the opening", 2, 0, {0, 448}},
};

class SeasonalQuestPopupOpeningTest : public SeasonalQuestPopupTest,
                                      public ::testing::WithParamInterface<std::tuple<std::size_t, float>> {};

TEST_P(SeasonalQuestPopupOpeningTest, TheListHeadsOnlyWhereTheOpeningAndItsLevelUpSendIt) {
    const QuestOpeningCase& c = QuestOpeningCases[std::get<0>(GetParam())];
    const float frame = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(c.name) + ", frames of " + std::to_string(frame) + " s");
    Start({2, 2, 4}, c.held, c.completed);
    ASSERT_TRUE(manager->Show(Popups::PopupID::seasonalQuest, std::make_shared<Popups::DummyPopupData>()));
    std::vector<float> targets;
    for (float elapsed = 0; elapsed < 3; elapsed += frame) {
        Frame(frame);
        popup.Reset(dynamic_cast<SeasonalQuestPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::seasonalQuest)));
        ASSERT_TRUE(popup);
        if (targets.empty() || targets.back() != popup->ListTarget()) {
            targets.push_back(popup->ListTarget());
        }
    }
    EXPECT_EQ(targets, c.targets);
    EXPECT_EQ(popup->ListPosition(), c.targets.back());
    EXPECT_FALSE(popup->IsInputBlocked());
    EXPECT_FALSE(popup->_blocker->IsMoving());
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, SeasonalQuestPopupOpeningTest,
                         ::testing::Combine(::testing::Values(std::size_t{0}, std::size_t{1}),
                                            ::testing::Values(1.0f / 60, 0.05f, 0.1f, 0.24f, 1.0f / 3)));

// The header's three pictures come through the game's picture loader under their image ids; one that does not load
// keeps the layout's picture (with a warning), and the header text is the campaign's name in capitals.
TEST_F(SeasonalQuestPopupTest, TheHeaderPicturesComeThroughTheLoaderAndOneThatFailsKeepsTheLayoutsPicture) {
    editRecord = [](SeasonalQuestDto& record) {
        record.header_img = "quest/harvest_header.png";
        record.header_foreground_img = "quest/harvest_fg.png";
        record.header_ribbon_img = "quest/harvest_ribbon.png";
    };
    Start({2, 2, 4});
    std::vector<std::pair<std::string, std::string>> asked;
    SeasonalQuestPopupServices::Current().LoadPicture = [&asked](const std::string& imageId,
                                                                 const std::string& address) {
        asked.emplace_back(imageId, address);
        return imageId == SeasonalQuestPopup::HeaderRibbonImageId ? std::nullopt
                                                                  : std::optional<std::string>("loaded/" + address);
    };
    const SeasonalQuestDto& record = *quest->Quest();
    ASSERT_TRUE(record.header_img && record.header_foreground_img && record.header_ribbon_img);
    ASSERT_TRUE(Open());
    const std::vector<std::pair<std::string, std::string>> expected{
        {"seasonal_quest_header", *record.header_img},
        {"seasonal_quest_header_foreground", *record.header_foreground_img},
        {"seasonal_quest_header_ribbon", *record.header_ribbon_img}};
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(popup->_headerImage->Sprite(), "loaded/" + *record.header_img);
    EXPECT_EQ(popup->_headerForegroundImage->Sprite(), "loaded/" + *record.header_foreground_img);
    EXPECT_NE(popup->_headerRibbonImage->Sprite(), *record.header_ribbon_img) << "the layout's picture";
    EXPECT_NE(popup->_headerRibbonImage->Sprite(), "loaded/" + *record.header_ribbon_img);
    EXPECT_EQ(Text(popup->_headerText), "HARVEST");
}

// The timer is laid out right to left while the language is written so, and left to right otherwise.
TEST_F(SeasonalQuestPopupTest, TheTimerIsLaidOutRightToLeftInARightToLeftLanguage) {
    Start({2, 2, 4});
    const struct {
        const char* culture;
        const char* text;
        bool rightToLeft;
    } cases[] = {{"he", "\xD7\xA0\xD7\x95\xD7\xAA\xD7\xA8\xD7\x95 5", true}, {"en", "5s", false}};
    ASSERT_TRUE(Open());
    using Localization::LocalizationProvider;
    const auto before = LocalizationProvider::Shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.culture);
        LocalizationProvider::ResetShared();
        LocalizationProvider::SetShared(Localization::Testing::Provider(Globalization::Culture::Get(c.culture), {}));
        const std::string text = c.text;
        SeasonalQuestPopupServices::Current().TimerText = [text](std::chrono::seconds) { return text; };
        popup->UpdateTimer();
        EXPECT_EQ(popup->_timerText->IsRightToLeftText(), c.rightToLeft);
    }
    LocalizationProvider::ResetShared();
    if (before) {
        LocalizationProvider::SetShared(before);
    }
}

TEST_F(SeasonalQuestPopupTest, TheLastLevelCompletedShowsAFullBarAndCompleted) {
    Start({2, 2}, 4, 0);
    ASSERT_TRUE(Open(2.5));
    EXPECT_EQ(quest->CurrentLevelNumber(), 2);
    EXPECT_EQ(Text(popup->_progressText), "COMPLETED");
    EXPECT_EQ(Text(popup->_nextLevelText), "");
    EXPECT_EQ(popup->_progressBar->Value(), 1.0f);
    EXPECT_EQ(popup->_progressBar->MaxValue(), 1.0f);
    EXPECT_FALSE(popup->IsInputBlocked());
}

// Each kind of box of a reached level pays its bundle once however often it is pressed: the goods, the stored flag
// and the check mark come with the first press; the pass box needs the pass.
TEST_F(SeasonalQuestPopupTest, EachReachedBoxPaysOnceAndShowsItsCheckMark) {
    const struct {
        Type type;
        std::int64_t coins;
    } cases[] = {{Type::Free, 50}, {Type::BramwellPass, 70}, {Type::RewardedVideo, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A quest of its own each time.
        host->saved = Json::JsonValue();
        host->used.clear();
        Start({2, 2}, 2, 1);
        GivePass();
        ASSERT_TRUE(Open(2.5));
        const std::int64_t before = CoinsHeld();
        for (int press = 0; press < 3; ++press) {
            Box(0, c.type)._claimButton->OnClick().Invoke();
            Run(0.1);
        }
        EXPECT_EQ(CoinsHeld(), before + c.coins);
        EXPECT_TRUE(host->StoredClaim(0, c.type));
        EXPECT_TRUE(Box(0, c.type).Collected());
        EXPECT_TRUE(Shown(Box(0, c.type)._checkMark));
        EXPECT_FALSE(Shown(Box(0, c.type)._claimBubble));
        EXPECT_FALSE(Box(0, c.type)._tooltipView->IsShown()) << "a claimed box opens no tooltip";
        EXPECT_EQ(host->videos.size(), c.type == Type::RewardedVideo ? 1u : 0u);
        popup->Hide(true);
        Run(0.5);
        host->videos.clear();
    }
}

// A box that cannot be claimed now tells why in its tooltip (a reached free or video box opens none); the popup's
// global close button hides it again.
TEST_F(SeasonalQuestPopupTest, ABoxThatCannotBeClaimedOpensTheTooltipOfWhatIsMissing) {
    Start({2, 2, 4}, 2, 1);
    // Level 1's pass box is a chest.
    host->bundles.erase(21);
    host->bundles.emplace(21, SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 100),
                                        SkuItem(static_cast<std::uint16_t>(SkuId::Moves), 1)});
    ASSERT_TRUE(Open(2.5));
    using State = SeasonalQuestTooltipState;
    const struct {
        std::size_t row;
        Type type;
        std::optional<State> state;
    } cases[] = {
        {0, Type::BramwellPass, State::item_get_pass_to_unlock},
        {1, Type::BramwellPass, State::chest_collect_more_to_unlock},
        {1, Type::Free, State::item_collect_more_to_unlock},
        {2, Type::RewardedVideo, State::item_collect_more_to_unlock},
    };
    const std::int64_t before = CoinsHeld();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(static_cast<int>(c.type)));
        Box(c.row, c.type)._claimButton->OnClick().Invoke();
        Run(0.1);
        EXPECT_EQ(Box(c.row, c.type)._tooltipView->ShownState(), c.state);
        EXPECT_TRUE(Shown(Engine::ObjectPtr<Engine::GameObject>(popup->_globalCloseTooltipButton->GetGameObject())));
        popup->_globalCloseTooltipButton->OnClick().Invoke();
        EXPECT_FALSE(Box(c.row, c.type)._tooltipView->IsShown());
        EXPECT_FALSE(popup->_globalCloseTooltipButton->GetGameObject()->ActiveSelf());
    }
    EXPECT_EQ(CoinsHeld(), before) << "nothing paid";
    EXPECT_FALSE(host->StoredClaim(0, Type::BramwellPass));

    // With the pass, a pass chest of an unreached level asks for more items.
    GivePass();
    Box(1, Type::BramwellPass)._claimButton->OnClick().Invoke();
    EXPECT_EQ(Box(1, Type::BramwellPass)._tooltipView->ShownState(), State::chest_collect_more_to_unlock);
}

TEST_F(SeasonalQuestPopupTest, ABoxWithoutItsBundleLogsItAndKeepsTheMarksOfItsFlags) {
    Start({2, 2}, 0, 0);
    host->bundles.erase(10);
    ASSERT_TRUE(Open(1.0));
    EXPECT_NE(std::find(errors->errors.begin(), errors->errors.end(),
                        "[SeasonalQuestRewardItemView] BOX BUNDLE WITH BUNDLE ID 10 NOT FOUND!"),
              errors->errors.end());
    EXPECT_EQ(Box(0, Type::Free).ContentText(), "");
    EXPECT_TRUE(Shown(Box(0, Type::Free)._lockMark));
    EXPECT_FALSE(Shown(Box(0, Type::Free)._checkMark));
}

// A quest action queue of its own: what the placements' listeners add.
class QuestActionQueue final : public IUiActionQueue {
public:
    void Add(UiActionPtr action, std::int32_t priority) override {
        if (action) {
            added.emplace_back(std::move(action), priority);
        }
    }
    void Add(const std::vector<UiActionPtr>& actions) override {
        for (const auto& action : actions) {
            Add(action, 0);
        }
    }
    void AddFirst(UiActionPtr action) override { Add(std::move(action), 0); }
    void Remove(const ActionType&) override {}
    bool Contains(const ActionType&) const override { return false; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(added.size()); }
    bool IsReadOnly() const override { return false; }
    void Add(UiActionPtr action) override { Add(std::move(action), 0); }
    void Clear() override { added.clear(); }
    bool Contains(const UiActionPtr&) const override { return false; }
    void CopyTo(std::span<UiActionPtr>, std::int32_t) const override {}
    bool Remove(const UiActionPtr&) override { return false; }
    std::vector<UiActionPtr> ToArray() const override { return {}; }

    std::vector<std::pair<UiActionPtr, std::int32_t>> added;
};

// "SeasonalQuest" queues the popup at priority 1000 while a quest runs; "BackToLobby" without a running quest starts
// a new one and queues nothing; Create makes none while the feature is off.
TEST_F(SeasonalQuestPopupTest, ThePlacementsOpenThePopupAndRenewTheQuest) {
    Start({2, 2});
    PlacementCollection placements;
    SeasonalQuestAction::RegisterPlacements(nullptr, placements, feature);
    QuestActionQueue queue;
    const auto raise = [&](const char* id) {
        PlacementArgs args(Funnel::Create("Vistara", "icon_clicked", "seasonal_quest"));
        placements[id]->Invoke(queue, args, *logger);
    };

    raise("SeasonalQuest");
    ASSERT_EQ(queue.added.size(), 1u);
    const auto* action = dynamic_cast<const SeasonalQuestAction*>(queue.added[0].first.get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(queue.added[0].second, 1000);
    EXPECT_EQ(action->PopupId(), Popups::PopupID::seasonalQuest);
    raise("BackToLobby");
    EXPECT_EQ(queue.added.size(), 1u) << "a running quest is kept";
    EXPECT_EQ(quest, feature->CurrentSeasonalQuestRecord());
    EXPECT_NE(SeasonalQuestAction::Create(feature, nullptr, nullptr), nullptr);

    quest->SetState(CurrentSeasonalQuestState::Expired);
    ASSERT_FALSE(feature->IsInitializedAndEnabled());
    EXPECT_EQ(SeasonalQuestAction::Create(feature, nullptr, nullptr), nullptr);
    EXPECT_EQ(SeasonalQuestAction::Create(nullptr, nullptr, nullptr), nullptr);
    raise("SeasonalQuest");
    EXPECT_EQ(queue.added.size(), 1u) << "no popup without a running quest";
    host->used.clear();
    raise("BackToLobby");
    EXPECT_EQ(queue.added.size(), 1u);
    ASSERT_TRUE(feature->CurrentSeasonalQuestRecord());
    EXPECT_NE(feature->CurrentSeasonalQuestRecord(), quest) << "a new quest";
    EXPECT_TRUE(feature->IsInitializedAndEnabled());
}

// The pass button: offline or before the store is ready only their messages; otherwise the store source and the
// pass popup.
TEST_F(SeasonalQuestPopupTest, ThePassButtonOpensThePassPopupOnlyWhenTheStoreIsReady) {
    Start({2, 2});
    ASSERT_TRUE(Open(1.0));
    network->reachable = false;
    popup->_passButton->OnClick().Invoke();
    purchasing->initialized = false;
    network->reachable = true;
    popup->_passButton->OnClick().Invoke();
    EXPECT_EQ(passPopups, 0);
    EXPECT_EQ(purchasing->source, "");
    purchasing->initialized = true;
    popup->_passButton->OnClick().Invoke();
    EXPECT_EQ(passPopups, 1);
    EXPECT_EQ(purchasing->source, "bramwells_pass");
}

} // namespace
} // namespace Corvella::Tillora::Testing
