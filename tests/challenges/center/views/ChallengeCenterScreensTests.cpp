// The challenge center's screens over a running feature: the lobby button's lock, badge and press, the popup
// built from the shipped layout (its rows, the stamp written at showing, a claim paid once), and the popups of a
// completed challenge (its note, closing by itself, and the button tutorial's two views).

#include "challenges/center/views/ChallengeCenterBadges.h"
#include "challenges/center/views/ChallengeMainPopup.h"
#include "challenges/center/views/ChallengeNotificationPopup.h"
#include "challenges/center/views/ChallengePopupOutState.h"
#include "challenges/center/views/ChallengeRewardItem.h"
#include "challenges/center/views/ChallengeRewardText.h"
#include "challenges/center/views/ChallengeTutorialPopup.h"
#include "challenges/center/views/ChallengesLevelButton.h"
#include "challenges/center/views/ChallengesLobbyButton.h"

#include "challenges/center/ChallengeCenterAnalytics.h"
#include "challenges/center/ChallengeCenterChallenges.h"
#include "challenges/center/ChallengeCenterEntries.h"
#include "challenges/center/ChallengeCenterFactory.h"
#include "challenges/center/ChallengeCenterTestSupport.h"
#include "features/framework/FrameworkTestSupport.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/json/FieldBasedJson.h"
#include "player/skus/SkuId.h"
#include "puzzle/game/WordGameMessages.h"

#include "support/AnalyticsEventLines.h"
#include "support/AnsweredImages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Corvella::Tillora {
namespace {

// One default campaign: three daily challenges of 10, 20 and 30 coins and a bar of 100 coins after three.
constexpr const char* ScreensTestConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"First days","st":1704067200,"et":2082758400,"dc":true,"dcaao":3,"dcmpd":3,"ardchc":3,
   "dcar":{"skus":[1,100]},"c":[
     {"id":"WinXLevels","gId":1,"w":1,"x":3,"r":{"skus":[1,10]}},
     {"id":"CompleteXWords","gId":1,"w":1,"x":15,"r":{"skus":[1,20]}},
     {"id":"FindXBonusWords","gId":1,"w":1,"x":2,"r":{"skus":[1,30]}}]}]})";

// The same campaign whose "Win 3 levels" leads to the next level.
constexpr const char* LinkedScreensTestConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"First days","st":1704067200,"et":2082758400,"dc":true,"dcaao":3,"dcmpd":3,"ardchc":3,
   "dcar":{"skus":[1,100]},"c":[
     {"id":"WinXLevels","gId":1,"w":1,"x":3,"r":{"skus":[1,10]},"bid":"cc_win",
      "ctaurl":"tillora://cta_type=PlayLevel&cta_value=next"},
     {"id":"CompleteXWords","gId":1,"w":1,"x":15,"r":{"skus":[1,20]}},
     {"id":"FindXBonusWords","gId":1,"w":1,"x":2,"r":{"skus":[1,30]}}]}]})";

// Four skippable daily kinds of which three show: a skipped one makes room for the fourth.
constexpr const char* SkippableScreensTestConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"First days","st":1704067200,"et":2082758400,"dc":true,"dcaao":3,"dcmpd":4,"ardchc":3,
   "dcar":{"skus":[1,100]},"c":[
     {"id":"WinXLevels","gId":1,"w":1,"x":3,"r":{"skus":[1,10]},"isskip":true},
     {"id":"CompleteXWords","gId":1,"w":1,"x":15,"r":{"skus":[1,20]},"isskip":true},
     {"id":"FindXBonusWords","gId":1,"w":1,"x":2,"r":{"skus":[1,30]},"isskip":true},
     {"id":"CompleteXTasks","gId":1,"w":1,"x":2,"r":{"skus":[1,40]},"isskip":true}]}]})";

// "Win 3 levels" and "Complete 15 words" to be done within 10 minutes.
constexpr const char* TimedScreensTestConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"First days","st":1704067200,"et":2082758400,"dc":true,"dcaao":3,"dcmpd":3,"ardchc":3,
   "dcar":{"skus":[1,100]},"c":[
     {"id":"WinXLevels","gId":1,"w":1,"x":3,"r":{"skus":[1,10]},"ttc":600},
     {"id":"CompleteXWords","gId":1,"w":1,"x":15,"r":{"skus":[1,20]},"ttc":600},
     {"id":"FindXBonusWords","gId":1,"w":1,"x":2,"r":{"skus":[1,30]}}]}]})";

// Three daily challenges and eight general ones below them: the last rows start out of view.
constexpr const char* LongScreensTestConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"First days","st":1704067200,"et":2082758400,"dc":true,"dcaao":3,"dcmpd":3,"ardchc":3,
   "gcaao":8,"dcar":{"skus":[1,100]},"c":[
     {"id":"WinXLevels","gId":1,"w":1,"x":3,"r":{"skus":[1,10]}},
     {"id":"CompleteXWords","gId":1,"w":1,"x":15,"r":{"skus":[1,20]}},
     {"id":"FindXBonusWords","gId":1,"w":1,"x":2,"r":{"skus":[1,30]}},
     {"id":"WinXLevels","gId":2,"x":5,"r":{"skus":[1,40]}},
     {"id":"WinXLevels","gId":2,"x":6,"r":{"skus":[1,40]}},
     {"id":"WinXLevels","gId":2,"x":7,"r":{"skus":[1,40]}},
     {"id":"WinXLevels","gId":2,"x":8,"r":{"skus":[1,40]}},
     {"id":"WinXLevels","gId":2,"x":9,"r":{"skus":[1,40]}},
     {"id":"WinXLevels","gId":2,"x":10,"r":{"skus":[1,40]}},
     {"id":"WinXLevels","gId":2,"x":11,"r":{"skus":[1,40]}},
     {"id":"WinXLevels","gId":2,"x":12,"r":{"skus":[1,40]}}]}]})";

constexpr const char* NoCampaignTestConfig = R"({"sg":1,"s":[0],"c":[]})";

struct ScreensChallengeWorld : Features::Testing::FrameworkFixture {
    explicit ScreensChallengeWorld(const char* config) {
        AddChallengeCenterChallenges(*factory, {});
        records->Set("ChallengeCenter", Json::FieldBased::FromJson<ChallengeCenterConfig>(config));
    }
    std::shared_ptr<ChallengeCenterFeature> Start() {
        ChallengeCenterFeatureServices services;
        services.Random = std::make_shared<SeededRandom>(11);
        auto analytics = std::make_shared<ChallengeCenterAnalytics>(events, [] { return std::string("s-1"); });
        auto feature =
            Features::AbstractFeature::Create<ChallengeCenterFeature>(Context(), factory, analytics, services);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }

    std::shared_ptr<ChallengeCenterFactory> factory = std::make_shared<ChallengeCenterFactory>(nullptr);
    // What the feature's analytics adapter sent, a line each.
    std::shared_ptr<Analytics::Testing::AnalyticsEventLines> events =
        std::make_shared<Analytics::Testing::AnalyticsEventLines>();
};

class ChallengeCenterScreensTest : public Popups::Testing::PopupTest, public ::testing::WithParamInterface<bool> {
protected:
    explicit ChallengeCenterScreensTest(const char* config = ScreensTestConfig) : world(config) {
        feature = world.Start();
    }

    // The running campaign; a test whose feature runs none stops here.
    ChallengeCenterFeature::CampaignPtr Campaign() const {
        ChallengeCenterFeature::CampaignPtr campaign;
        if (!feature->TryGetCampaign(campaign) || !campaign) {
            throw std::logic_error("the feature runs no campaign");
        }
        return campaign;
    }
    // The campaign's daily challenge `at`, completed: its reward waits.
    std::shared_ptr<Features::ChallengeCenterChallenge> CompletedDaily(std::size_t at = 0) const {
        const auto challenge = Campaign()->DailyChallenges()->at(at);
        if (!challenge->TrySetCompleted(true)) {
            throw std::logic_error("the daily challenge did not complete");
        }
        return challenge;
    }

    // What an entry button reads: the feature, the clock, the stamp, the queue, and the opening it records.
    ChallengesLobbyButtonServices EntryServices() {
        ChallengesLobbyButtonServices services;
        services.Feature = [this] { return feature; };
        services.Now = [this] { return world.clock->UtcNow(); };
        services.ReadStamp = [this] { return stamp; };
        services.WriteStamp = [this](float value) {
            stamp = value;
            ++stampWrites;
        };
        services.IsBusy = [this] { return busy; };
        services.Open = [this](std::shared_ptr<const Funnel> funnel) {
            ++opened;
            openedWith = std::move(funnel);
        };
        services.UnlockLevel = [] { return 12; };
        return services;
    }
    // The level's button over the feature, in a level that has it; its badge in `levelBadge`.
    ChallengesLevelButton* LevelButton(Engine::GameObject*& levelBadge) {
        Engine::GameObject* level = Engine::GameObject::Create("Level", canvasObject);
        Engine::GameObject* buttonObject = Engine::GameObject::Create("ChallengesButton", level);
        buttonObject->AddComponent<Engine::UI::RectTransform>();
        auto* button = buttonObject->AddComponent<Engine::UI::Button>();
        levelBadge = Engine::GameObject::Create("Badge", buttonObject);
        auto* controller = level->AddComponent<ChallengesLevelButton>();
        controller->Attach(button, buttonObject, levelBadge, EntryServices(), world.messenger);
        return controller;
    }

    // The lobby button over the feature, its stamp and its queue.
    ChallengesLobbyButton* LobbyButton() {
        Engine::GameObject* lobby = Engine::GameObject::Create("Lobby", canvasObject);
        Engine::GameObject* buttonObject = Engine::GameObject::Create("ChallengesButton", lobby);
        buttonObject->AddComponent<Engine::UI::RectTransform>();
        auto* button = buttonObject->AddComponent<Engine::UI::Button>();
        badge = Engine::GameObject::Create("Badge", lobby);
        Engine::GameObject* tooltipObject = Engine::GameObject::Create("Tooltip", lobby);
        tooltip = tooltipObject->AddComponent<Engine::UI::TextLabel>();
        auto* controller = lobby->AddComponent<ChallengesLobbyButton>();
        controller->Attach(button, badge, tooltip, EntryServices());
        return controller;
    }

    ScreensChallengeWorld world;
    std::shared_ptr<ChallengeCenterFeature> feature;
    Engine::GameObject* badge = nullptr;
    Engine::UI::TextLabel* tooltip = nullptr;
    std::optional<float> stamp;
    int stampWrites = 0;
    int opened = 0;
    std::shared_ptr<const Funnel> openedWith;
    bool busy = false;
};

class ChallengeCenterScreensWithoutCampaignTest : public ChallengeCenterScreensTest {
protected:
    ChallengeCenterScreensWithoutCampaignTest() : ChallengeCenterScreensTest(NoCampaignTestConfig) {}
};

TEST_F(ChallengeCenterScreensWithoutCampaignTest, TheLockedButtonTellsTheUnlockLevelAndOpensNothing) {
    ASSERT_TRUE(feature->IsInitializedAndEnabled() || !feature->ActiveCampaign());
    ChallengesLobbyButton* button = LobbyButton();
    EXPECT_TRUE(button->IsLocked());
    EXPECT_FALSE(badge->ActiveSelf());
    button->OnClick();
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(tooltip->GetGameObject()->ActiveSelf());
    EXPECT_EQ(tooltip->Text(), "Unlocks after level 12");
    Run(ChallengesLobbyButton::TooltipSeconds + 0.5);
    EXPECT_FALSE(tooltip->GetGameObject()->ActiveSelf()) << "the tooltip goes by itself";
}

TEST_F(ChallengeCenterScreensTest, TheDailyBadgeGoesWithTheFirstPressOfTheDayAndABusyQueueOpensNothing) {
    ASSERT_TRUE(feature->ActiveCampaign());
    ChallengesLobbyButton* button = LobbyButton();
    EXPECT_FALSE(button->IsLocked());
    EXPECT_TRUE(badge->ActiveSelf()) << "no stamp yet";
    busy = true;
    button->OnClick();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(stampWrites, 0);
    busy = false;
    button->OnClick();
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(stampWrites, 1);
    EXPECT_EQ(static_cast<std::int64_t>(*stamp), ChallengeCenterBadges::UtcDayStart(world.clock->UtcNow()));
    button->UpdateState();
    EXPECT_FALSE(badge->ActiveSelf());
    button->OnClick();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(stampWrites, 1) << "stamped today already";
    // The next UTC day brings the badge back.
    world.clock->Advance(std::chrono::hours{24});
    button->UpdateState();
    EXPECT_TRUE(badge->ActiveSelf());
}

TEST_F(ChallengeCenterScreensTest, TheLevelsButtonRestsFromTheCompletedBoardToTheNextLevelStart) {
    Engine::GameObject* levelBadge = nullptr;
    ChallengesLevelButton* controller = LevelButton(levelBadge);
    ASSERT_TRUE(controller->IsShown()) << "a campaign runs";
    EXPECT_FALSE(levelBadge->ActiveSelf()) << "no reward waits";

    BoardCompletedMessage completed;
    MessengerExtensions::Send(*world.messenger, completed);
    EXPECT_TRUE(controller->IsShown());
    EXPECT_FALSE(controller->IsPressable());
    controller->OnClick();
    EXPECT_EQ(opened, 0);

    // A part the level screen gains would be drawn over the button: the next start puts it above again.
    Engine::GameObject* buttonObject = levelBadge->GetTransform()->Parent()->GetGameObject();
    Engine::GameObject::Create("LaterPart", buttonObject->GetTransform()->Parent()->GetGameObject());
    LevelStartedMessage started(3, "3");
    MessengerExtensions::Send(*world.messenger, started);
    EXPECT_EQ(buttonObject->GetTransform()->GetSiblingIndex(),
              buttonObject->GetTransform()->Parent()->ChildCount() - 1);
    EXPECT_TRUE(controller->IsPressable());
    controller->OnClick();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(stampWrites, 1) << "the day's first visit";

    // A waiting reward shows its badge.
    CompletedDaily();
    controller->UpdateBadge();
    EXPECT_TRUE(levelBadge->ActiveSelf());
}

// The icon-click event of each entry button: sent with the funnel the challenge center opens with, never for a
// press that opens nothing.
TEST_F(ChallengeCenterScreensTest, EachEntryButtonSendsItsIconClickWithTheFunnelItOpensWith) {
    Engine::GameObject* levelBadge = nullptr;
    ChallengesLobbyButton* lobby = LobbyButton();
    ChallengesLevelButton* level = LevelButton(levelBadge);
    struct Case {
        const char* source;
        std::function<void()> press;
    };
    for (const Case& c :
         {Case{"LobbyIcon", [lobby] { lobby->OnClick(); }}, Case{"LevelIcon", [level] { level->OnClick(); }}}) {
        SCOPED_TRACE(c.source);
        world.events->sent.clear();
        openedWith.reset();
        busy = true;
        c.press();
        EXPECT_THAT(world.events->sent, ::testing::IsEmpty()) << "a busy queue opens nothing";
        busy = false;
        c.press();
        ASSERT_TRUE(openedWith);
        EXPECT_EQ(openedWith->Source(), std::optional<std::string>(c.source));
        EXPECT_EQ(openedWith->Trigger(), std::optional<std::string>("icon_clicked"));
        EXPECT_EQ(openedWith->Type(), std::optional<std::string>("ChallengeCenter"));
        ASSERT_EQ(world.events->sent.size(), 1u);
        EXPECT_THAT(world.events->sent.front(),
                    ::testing::StartsWith("icon_clicked purchase_funnel_id=" + openedWith->Id().value_or("")));
        EXPECT_THAT(world.events->sent.front(), ::testing::EndsWith(std::string("source=") + c.source +
                                                                    " trigger=icon_clicked type=ChallengeCenter"));
    }
}

// "Play for 10 minutes" counts down what is left to play, as the counter the challenge completes by moves.
TEST(ChallengeItemFaceTest, PlayTimeShowsWhatIsLeftToPlayUntilItIsDone) {
    std::int32_t counter = 500;
    const auto play = std::make_shared<ReachSessionTimeChallenge>(
        Features::ChallengeCenterChallengeDto{.id = "PlayForXMinutes", .x = 10}, nullptr,
        [&counter] { return counter; });
    ChallengeFeatureFake context;
    ChallengeCampaignFake owner;
    play->Initialize(&context, &owner);
    ASSERT_TRUE(play->TryStart());
    const auto faceAt = [&](std::int32_t seconds) {
        counter = 500 + seconds;
        return ChallengeItemFace::Of(ChallengesDataItem::Of(play), false, UtcTime{}).Progress;
    };
    EXPECT_EQ(faceAt(0), "10m");
    EXPECT_EQ(faceAt(150), "7m 30s");
    EXPECT_EQ(faceAt(599), "1s");
    counter = 500 + 600;
    play->Tick();
    ASSERT_TRUE(play->IsCompleted());
    EXPECT_EQ(faceAt(700), ChallengeItemFace::CompletedText);
}

class ChallengeCenterPopupTest : public ChallengeCenterScreensTest {
protected:
    explicit ChallengeCenterPopupTest(const char* config = ScreensTestConfig) : ChallengeCenterScreensTest(config) {
        auto services = std::make_shared<ChallengeMainPopupServices>();
        services->Feature = [this] { return feature; };
        services->WriteStamp = [this](float value) {
            stamp = value;
            ++stampWrites;
        };
        services->SaveNow = [this] {
            ++saves;
            savedCoins.push_back(world.Coins());
        };
        services->Coins = [this] { return world.Coins(); };
        services->SkuAssets =
            std::make_shared<SkuAssetData_SO>(std::vector<SkuAsset>{{SkuId::Coins, "sku_coins", "coins"},
                                                                    {SkuId::Hammer, "sku_hammer", "hammer"},
                                                                    {SkuId::AntUnlimited, "sku_ant", "ant"},
                                                                    {SkuId::Tile, "sku_tile", "tile"}},
                                              nullptr);
        services->CanShowVideo = [](const std::string&) { return false; };
        services->IsInWordLevel = [this] { return inWordLevel; };
        services->IsLevelUsingSaves = [this] { return levelUsesSaves; };
        services->RunLink = [this](const std::string& link, std::function<void()>, std::string& type,
                                   std::string& value) {
            links.push_back(link);
            type = "PlayLevel";
            value = "next";
            return linkRuns;
        };
        auto loader = Popups::PopupLayouts::CreateLoader();
        ChallengeMainPopup::Register(*loader, services);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::challenge_center_popup, "challenge_center_popup.json");
        serviceSet = services;
    }
    // The challenge center shown and its first frames run; a test whose popup does not show stops here.
    ChallengeMainPopup* Open() {
        if (!manager->Show(Popups::PopupID::challenge_center_popup)) {
            throw std::logic_error("the challenge center did not show");
        }
        Run(1.5);
        auto* popup =
            dynamic_cast<ChallengeMainPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::challenge_center_popup));
        if (popup == nullptr) {
            throw std::logic_error("the challenge center is not loaded");
        }
        return popup;
    }
    // The challenge center as it shows, before its first frame of time.
    ChallengeMainPopup* ShowNow() {
        if (!manager->Show(Popups::PopupID::challenge_center_popup)) {
            throw std::logic_error("the challenge center did not show");
        }
        for (int frame = 0; frame < 10; ++frame) {
            if (auto* popup = dynamic_cast<ChallengeMainPopup*>(
                    manager->GetPopupByIdIfLoaded(Popups::PopupID::challenge_center_popup))) {
                return popup;
            }
            Frame(0.0f);
        }
        throw std::logic_error("the challenge center is not loaded");
    }
    // Frames until no row counts its progress any more.
    void WaitForCounts(const ChallengeMainPopup& popup) {
        const auto counting = [&popup] {
            return std::any_of(popup.Rows().begin(), popup.Rows().end(),
                               [](const auto& row) { return row.Get() != nullptr && row->IsAnimatingProgress(); });
        };
        for (int frame = 0; frame < 200 && counting(); ++frame) {
            Frame(0.05f);
        }
        if (counting()) {
            throw std::logic_error("a row's count never ended");
        }
    }
    // The row that shows the record `id`, none when it is not shown.
    static const ChallengeItemView* RowOf(const ChallengeMainPopup& popup, std::int32_t id) {
        for (const ChallengesPoolRow& row : popup.List().Pool()) {
            if (row.Active && row.Id == id) {
                return popup.Rows()[row.Slot].Get();
            }
        }
        return nullptr;
    }
    // The faces of the rows shown, in list order.
    static std::vector<ChallengeItemFace> Shown(const ChallengeMainPopup& popup) {
        std::vector<ChallengeItemFace> faces;
        for (const ChallengesPoolRow& row : popup.List().Pool()) {
            if (row.Active) {
                faces.push_back(popup.Rows()[row.Slot]->Face());
            }
        }
        return faces;
    }

    // What the popup is given.
    std::shared_ptr<const ChallengeMainPopupServices> serviceSet;
    int saves = 0;
    // The player's coins at each save.
    std::vector<std::int64_t> savedCoins;
    bool inWordLevel = false;
    bool levelUsesSaves = false;
    // The links followed, and whether the resolver ran them.
    std::vector<std::string> links;
    bool linkRuns = true;
};

class ChallengeCenterLinkedPopupTest : public ChallengeCenterPopupTest {
protected:
    ChallengeCenterLinkedPopupTest() : ChallengeCenterPopupTest(LinkedScreensTestConfig) {}
};

// A row's link followed sends its action click (the link's type and value, the funnel "ChallengeCenter"/"CTA"),
// once per press; a link the resolver did not run, or a press during a word level, sends none.
TEST_F(ChallengeCenterLinkedPopupTest, OnlyAFollowedLinkSendsItsActionClick) {
    const auto campaign = Campaign();
    const auto& daily = *campaign->DailyChallenges();
    const auto linked =
        std::find_if(daily.begin(), daily.end(), [](const auto& c) { return !c->CtaDeeplink().empty(); });
    ASSERT_NE(linked, daily.end());
    ChallengeMainPopup* popup = Open();
    const auto actionClicks = [this] {
        return std::count_if(world.events->sent.begin(), world.events->sent.end(), [](const std::string& line) {
            return line.starts_with("challenge_action_button_clicked ");
        });
    };
    world.events->sent.clear();
    // During a word level a link runs only when the campaign allows it ("isctainw") and the level keeps its game.
    struct Case {
        const char* name;
        bool inLevel;
        const char* allowed;
        bool saves;
        bool runs;
        bool sent;
    };
    for (const Case& c :
         {Case{"followed", false, nullptr, false, true, true},
          Case{"the resolver did nothing", false, nullptr, false, false, false},
          Case{"during a word level", true, nullptr, true, true, false},
          Case{"during a word level that keeps its game, allowed", true, "True", true, true, true},
          Case{"during a word level that keeps its game, not allowed", true, "False", true, true, false},
          Case{"during a word level without its game kept, allowed", true, "true", false, true, false}}) {
        SCOPED_TRACE(c.name);
        world.events->sent.clear();
        inWordLevel = c.inLevel;
        levelUsesSaves = c.saves;
        campaign->Data().SetValue(ChallengeMainPopup::LinksInLevelKey,
                                  c.allowed ? std::optional<std::string>(c.allowed) : std::nullopt);
        linkRuns = c.runs;
        popup->OnChallengeClicked((*linked)->Index());
        ASSERT_EQ(actionClicks(), c.sent ? 1 : 0);
        if (c.sent) {
            const std::string& line = world.events->sent.back();
            EXPECT_THAT(line, ::testing::HasSubstr(" challenge_analytics_id=cc_win "));
            EXPECT_THAT(line, ::testing::HasSubstr(" button_leads_to=PlayLevel/next "));
            EXPECT_THAT(line, ::testing::EndsWith(" source=ChallengeCenter trigger=CTA"));
        }
    }
}

TEST_F(ChallengeCenterPopupTest, ShowingStampsTheDayAndListsTheDailyChallengesWithTheirCountsAndRewards) {
    ChallengeMainPopup* popup = Open();
    ASSERT_EQ(stampWrites, 1);
    EXPECT_EQ(static_cast<std::int64_t>(*stamp), ChallengeCenterBadges::UtcDayStart(world.clock->UtcNow()));
    const auto faces = Shown(*popup);
    ASSERT_EQ(faces.size(), 3u);
    std::vector<std::string> lines;
    for (const auto& face : faces) {
        lines.push_back(face.Description + " " + face.Progress + " " + face.Reward + " " + face.Caption);
    }
    // In the campaign's drawn order; without a localized description a row names its challenge's id.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"CompleteXWords 0/15 20 coins Reward", "FindXBonusWords 0/2 30 coins Reward",
                                        "WinXLevels 0/3 10 coins Reward"}));
    EXPECT_EQ(popup->_dailyText->Text(), "Daily 0/3");
    EXPECT_EQ(popup->_timerText->Text(), ChallengeMainPopup::RefreshText(world.clock->UtcNow()));
}

TEST_F(ChallengeCenterPopupTest, AClaimPaysOnceSavesAndTakesTheRowAway) {
    const auto done = CompletedDaily();
    ChallengeMainPopup* popup = Open();
    WaitForCounts(*popup);
    ASSERT_EQ(Shown(*popup).front().Caption, ChallengeItemFace::ClaimCaption);
    const std::int64_t before = world.Coins();
    const std::int64_t reward = done->Reward()->ElementAt(0).Amount;
    popup->OnChallengeClicked(done->Index());
    EXPECT_EQ(world.Coins(), before + reward);
    EXPECT_EQ(saves, 1);
    // A second press on what the row showed pays nothing more.
    popup->OnChallengeClicked(done->Index());
    EXPECT_EQ(world.Coins(), before + reward);
    EXPECT_EQ(saves, 1);
    // Once its reward has landed the row goes.
    Run(5.0);
    for (const auto& face : Shown(*popup)) {
        EXPECT_NE(face.Description, done->Id());
    }
    popup->OnChallengeClicked(done->Index());
    EXPECT_EQ(world.Coins(), before + reward);
    EXPECT_EQ(saves, 1);
}

// What one row showed frame by frame: its progress text and caption each time they changed, with the time.
struct ChallengeCountStep {
    float At = 0;
    std::string Progress;
    std::string Caption;
};

// A progress the player has not seen yet is counted up on its row: at the show the row tells the count last seen
// ("0/3"), the count starts once the rows have popped in (0.4 s + 0.16 s a pooled row, then 0.1 s) and runs for
// 1 s to "2/3"; from then on it counts as seen. A further win while the popup shows counts from there ("2/3" to
// "3/3") at the next check, and the completion is revealed only when the count has ended: the count shrinks and
// comes back as "Completed!" with "Claim", never a claim before. Shown again, the row tells its state at once.
TEST_F(ChallengeCenterPopupTest, AProgressNotYetSeenCountsUpOnItsRowAndRevealsTheClaimOnlyOnceCounted) {
    const auto& daily = *Campaign()->DailyChallenges();
    const auto found = std::find_if(daily.begin(), daily.end(), [](const auto& c) { return c->Id() == "WinXLevels"; });
    ASSERT_NE(found, daily.end());
    const auto win = *found;
    ASSERT_EQ(win->MaxProgress(), 3);
    ASSERT_TRUE(win->TrySetProgress(2));
    ASSERT_EQ(win->LastSeenProgress(), 0);
    ChallengeMainPopup* popup = ShowNow();
    // Frames of 0.05 s for `seconds`, the row's changes recorded; the least scale of its progress text.
    float clock = 0;
    float leastScale = 1;
    const auto watch = [&](float seconds) {
        std::vector<ChallengeCountStep> steps;
        for (float end = clock + seconds; clock < end; clock += 0.05f) {
            const ChallengeItemView* row = RowOf(*popup, win->Index());
            if (row != nullptr && (steps.empty() || steps.back().Progress != row->Face().Progress ||
                                   steps.back().Caption != row->Face().Caption)) {
                steps.push_back({clock, row->Face().Progress, row->Face().Caption});
            }
            if (row != nullptr) {
                leastScale = std::min(leastScale, row->_progressText->GetGameObject()->GetTransform()->LocalScale().x);
            }
            Frame(0.05f);
        }
        return steps;
    };
    const auto texts = [](const std::vector<ChallengeCountStep>& steps) {
        std::vector<std::string> shown;
        for (const ChallengeCountStep& step : steps) {
            shown.push_back(step.Progress + " " + step.Caption);
        }
        return shown;
    };

    const float start = ChallengesListLayout::StartUpDelay(static_cast<std::int32_t>(popup->List().Pool().size())) +
                        ChallengeItemView::CountStartSeconds;
    const auto counted = watch(start + ChallengeItemView::CountSeconds + 0.5f);
    EXPECT_EQ(texts(counted), (std::vector<std::string>{"0/3 Reward", "1/3 Reward", "2/3 Reward"}));
    ASSERT_EQ(counted.size(), 3u);
    EXPECT_EQ(counted[0].At, 0.0f) << "the last seen count shows at once";
    EXPECT_GE(counted[1].At, start) << "the count waits for the rows to pop in";
    EXPECT_LE(counted[2].At, start + ChallengeItemView::CountSeconds + 0.1f) << "and takes a second";
    EXPECT_EQ(win->LastSeenProgress(), 2);
    EXPECT_FLOAT_EQ(leastScale, 1.0f) << "no reveal without a completion";

    ASSERT_TRUE(win->TrySetProgress(3));
    ASSERT_TRUE(win->CanCollectReward());
    const auto revealed = watch(4.0f);
    EXPECT_EQ(texts(revealed), (std::vector<std::string>{"2/3 Reward", "3/3 Reward", "Completed! Claim"}));
    EXPECT_LT(leastScale, 0.2f) << "the count shrinks away before the completion shows";
    EXPECT_FLOAT_EQ(RowOf(*popup, win->Index())->_progressText->GetGameObject()->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(win->LastSeenProgress(), 3);

    popup->Hide(true);
    Run(1.0);
    popup = ShowNow();
    clock = 0;
    EXPECT_EQ(texts(watch(3.0f)), (std::vector<std::string>{"Completed! Claim"})) << "seen: nothing to count";
}

// The list's start-up: every row of the pool starts unseen (scale 0) and pops in 0.4 s + 0.16 s a row after the
// show, in the pool's order; the list does not scroll until 0.1 s after the rows' counts have begun, then it
// scrolls and tells it has started, once.
TEST_F(ChallengeCenterPopupTest, TheRowsPopInOneAfterTheOtherAndTheListScrollsOnlyOnceTheyHave) {
    ChallengeMainPopup* popup = ShowNow();
    int initialized = 0;
    popup->Initialized = [&initialized] { ++initialized; };
    std::vector<const ChallengeItemView*> rows;
    for (const ChallengesPoolRow& row : popup->List().Pool()) {
        if (row.Active) {
            rows.push_back(popup->Rows()[row.Slot].Get());
        }
    }
    ASSERT_EQ(rows.size(), 3u);
    const float unlock =
        ChallengesListLayout::ScrollUnlockDelay(static_cast<std::int32_t>(popup->List().Pool().size()));
    // When each row first grew, and when the list first scrolled and told it had started.
    std::vector<float> grew(rows.size(), -1.0f);
    float scrolls = -1;
    float told = -1;
    for (float clock = 0; clock < unlock + 1.0f; clock += 0.05f) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const float scale = rows[i]->GetGameObject()->GetTransform()->LocalScale().x;
            if (clock == 0.0f) {
                EXPECT_FLOAT_EQ(scale, 0.0f) << "row " << i << " starts unseen";
            }
            if (grew[i] < 0 && scale > 0.0f) {
                grew[i] = clock;
            }
        }
        if (scrolls < 0 && popup->_scrollRect->Vertical()) {
            scrolls = clock;
        }
        if (told < 0 && initialized > 0) {
            told = clock;
        }
        Frame(0.05f);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float delay = ChallengesListLayout::RowPopInDelay(static_cast<std::int32_t>(i));
        EXPECT_GE(grew[i], delay - 0.001f) << "row " << i;
        EXPECT_LE(grew[i], delay + 0.1f) << "row " << i;
        EXPECT_FLOAT_EQ(rows[i]->GetGameObject()->GetTransform()->LocalScale().x, 1.0f) << "row " << i;
    }
    EXPECT_GE(scrolls, unlock - 0.001f);
    EXPECT_LE(scrolls, unlock + 0.1f);
    EXPECT_EQ(told, scrolls);
    EXPECT_EQ(initialized, 1);
}

// How a row of the shipped layout looks at one moment.
struct ChallengeRowLook {
    bool Bound = false;
    float Y = 0;
    float Scale = 0;
    float Opacity = 0;
};

ChallengeRowLook LookOf(const ChallengeMainPopup& popup, std::int32_t id) {
    for (const ChallengesPoolRow& row : popup.List().Pool()) {
        if (row.Active && row.Id == id) {
            const ChallengeItemView& view = *popup.Rows()[row.Slot];
            const auto* rect = view.GetGameObject()->GetComponent<Engine::UI::RectTransform>();
            return {true, rect->AnchoredPosition().y, view.GetGameObject()->GetTransform()->LocalScale().x,
                    view.Opacity()};
        }
    }
    return {};
}

// A claimed row stays, whole, while its reward flies; once the reward has landed it shrinks and fades out, the
// rows below move up into its place (not a jump) and the list settles with each of them a slot higher. From the
// claim until then another row's claim pays nothing and the list does not scroll; afterwards it pays.
TEST_F(ChallengeCenterPopupTest, AClaimedRowGoesOnceItsRewardHasLandedAndTheRowsBelowMoveUpIntoItsPlace) {
    const auto first = CompletedDaily(0);
    const auto second = CompletedDaily(1);
    const auto third = Campaign()->DailyChallenges()->at(2);
    ChallengeMainPopup* popup = Open();
    const std::vector<std::int32_t> ids{first->Index(), second->Index(), third->Index()};
    std::vector<float> before;
    for (const std::int32_t id : ids) {
        ASSERT_TRUE(LookOf(*popup, id).Bound) << id;
        before.push_back(LookOf(*popup, id).Y);
    }
    ASSERT_LT(before[1], before[0]);
    ASSERT_LT(before[2], before[1]);
    const std::int64_t paid = world.Coins() + first->Reward()->ElementAt(0).Amount;
    popup->OnChallengeClicked(first->Index());
    ASSERT_EQ(world.Coins(), paid);

    // The flight, in frames of 0.05 s: the row still there and whole; another claim waits.
    int frames = 0;
    for (; popup->GoingRowId() != first->Index() && frames < 160; ++frames) {
        const ChallengeRowLook look = LookOf(*popup, first->Index());
        ASSERT_TRUE(look.Bound) << "frame " << frames << ": the row went before its reward landed";
        EXPECT_FLOAT_EQ(look.Opacity, 1.0f) << frames;
        popup->OnChallengeClicked(second->Index());
        Frame(0.05f);
    }
    ASSERT_EQ(popup->GoingRowId(), first->Index()) << "the row never went";
    EXPECT_GT(frames, 30) << "it goes after the reward's flight";
    EXPECT_FALSE(popup->_rewardView->IsLocked());

    // The row's going, in frames of 0.05 s.
    bool fading = false;
    bool shrinking = false;
    bool moving = false;
    float seconds = 0;
    while (popup->IsBusyWithARow() && seconds < 3) {
        EXPECT_FALSE(popup->_scrollRect->Vertical()) << seconds;
        popup->OnChallengeClicked(second->Index());
        EXPECT_EQ(world.Coins(), paid) << seconds;
        const ChallengeRowLook going = LookOf(*popup, first->Index());
        fading = fading || (going.Bound && going.Opacity > 0.0f && going.Opacity < 1.0f);
        shrinking = shrinking || (going.Bound && going.Scale > 0.05f && going.Scale < 0.95f);
        const ChallengeRowLook next = LookOf(*popup, second->Index());
        ASSERT_TRUE(next.Bound) << seconds;
        moving = moving || (next.Y > before[1] + 1 && next.Y < before[0] - 1);
        Frame(0.05f);
        seconds += 0.05f;
    }
    EXPECT_TRUE(fading) << "the row fades out while it is still there";
    EXPECT_TRUE(shrinking) << "and shrinks";
    EXPECT_TRUE(moving) << "the row below moves up, not jumps";
    EXPECT_GE(seconds, 0.75f);
    EXPECT_LE(seconds, 1.2f);
    ASSERT_FALSE(popup->IsBusyWithARow());

    EXPECT_FALSE(LookOf(*popup, first->Index()).Bound);
    const auto& records = popup->List().Records();
    EXPECT_TRUE(std::none_of(records.begin(), records.end(),
                             [&first](const ChallengesDataItem& record) { return record.Id == first->Index(); }));
    for (std::size_t i = 1; i < ids.size(); ++i) {
        const ChallengeRowLook look = LookOf(*popup, ids[i]);
        ASSERT_TRUE(look.Bound) << ids[i];
        EXPECT_FLOAT_EQ(look.Y, before[i - 1]) << "a slot higher: " << ids[i];
        EXPECT_FLOAT_EQ(look.Scale, 1.0f) << ids[i];
        EXPECT_FLOAT_EQ(look.Opacity, 1.0f) << ids[i];
    }
    EXPECT_TRUE(popup->_scrollRect->Vertical());
    EXPECT_EQ(saves, 1);
    Run(1.0);
    EXPECT_FLOAT_EQ(LookOf(*popup, second->Index()).Y, before[0]) << "and stays there";
    popup->OnChallengeClicked(second->Index());
    EXPECT_EQ(world.Coins(), paid + second->Reward()->ElementAt(0).Amount);
    EXPECT_EQ(saves, 2);
}

class ChallengeCenterSkippablePopupTest : public ChallengeCenterPopupTest {
protected:
    ChallengeCenterSkippablePopupTest() : ChallengeCenterPopupTest(SkippableScreensTestConfig) {}
};

// A skip is the video's reward: a video closed unpaid changes nothing and leaves the skip to try again; once a
// video has paid (its reward told twice skips once), the skipped row shrinks and fades out, and the challenge that
// the campaign drew in its place pops into the same row (growing and fading in, the rows below staying where they
// are); the skip is saved once.
TEST_F(ChallengeCenterSkippablePopupTest, ASkippedRowGivesItsPlaceToTheChallengeDrawnForIt) {
    std::function<void()> reward;
    std::function<void(bool)> closed;
    int videos = 0;
    auto services = std::make_shared<ChallengeMainPopupServices>(*serviceSet);
    services->CanShowVideo = [](const std::string&) { return true; };
    services->ShowVideo = [&](const std::string&, std::shared_ptr<const Funnel>, std::function<void()> onReward,
                              std::function<void(bool)> onClosed) {
        ++videos;
        reward = std::move(onReward);
        closed = std::move(onClosed);
    };
    ChallengeMainPopup* popup = Open();
    popup->SetServices(services);
    const auto daily = *Campaign()->DailyChallenges();
    ASSERT_EQ(daily.size(), 3u);
    const auto skipped = daily[0];
    const ChallengeRowLook place = LookOf(*popup, skipped->Index());
    const ChallengeRowLook below = LookOf(*popup, daily[1]->Index());
    ASSERT_TRUE(place.Bound);
    ASSERT_TRUE(below.Bound);

    popup->OnRefreshChallengeClicked(skipped->Index());
    ASSERT_EQ(videos, 1);
    popup->OnRefreshChallengeClicked(skipped->Index());
    EXPECT_EQ(videos, 1) << "a second press waits for the video";
    ASSERT_TRUE(closed);
    closed(false);
    Run(0.5);
    EXPECT_FALSE(popup->IsBusyWithARow()) << "a video closed unpaid takes nothing away";
    EXPECT_EQ(saves, 0);
    const auto now0 = *Campaign()->DailyChallenges();
    ASSERT_EQ(now0.size(), daily.size());
    for (std::size_t i = 0; i < daily.size(); ++i) {
        EXPECT_EQ(now0[i], daily[i]) << "the daily list as it was";
    }
    popup->OnRefreshChallengeClicked(skipped->Index());
    ASSERT_EQ(videos, 2) << "and the skip can be tried again";
    ASSERT_TRUE(reward);
    reward();
    reward();
    closed(true);
    EXPECT_EQ(saves, 1) << "the skip is saved at once, once";
    const auto now = *Campaign()->DailyChallenges();
    ASSERT_EQ(now.size(), 3u);
    const auto drawn = std::find_if(now.begin(), now.end(), [&daily](const auto& challenge) {
        return std::none_of(daily.begin(), daily.end(),
                            [&challenge](const auto& old) { return old->UniqueId() == challenge->UniqueId(); });
    });
    ASSERT_NE(drawn, now.end()) << "the campaign drew a new challenge";
    ASSERT_EQ(popup->GoingRowId(), skipped->Index());

    bool skippedFading = false;
    bool drawnGrowing = false;
    float seconds = 0;
    while (popup->IsBusyWithARow() && seconds < 3) {
        const ChallengeRowLook going = LookOf(*popup, skipped->Index());
        skippedFading = skippedFading || (going.Bound && going.Opacity > 0.0f && going.Opacity < 1.0f);
        const ChallengeRowLook coming = LookOf(*popup, (*drawn)->Index());
        EXPECT_FALSE(going.Bound && coming.Bound) << seconds;
        if (coming.Bound) {
            EXPECT_FLOAT_EQ(coming.Y, place.Y) << "in the skipped row's place";
            drawnGrowing = drawnGrowing || (coming.Scale > 0.05f && coming.Scale < 0.95f && coming.Opacity < 1.0f);
        }
        EXPECT_FLOAT_EQ(LookOf(*popup, daily[1]->Index()).Y, below.Y) << "the row below stays: " << seconds;
        Frame(0.05f);
        seconds += 0.05f;
    }
    EXPECT_TRUE(skippedFading);
    EXPECT_TRUE(drawnGrowing);
    EXPECT_GE(seconds, 0.9f) << "hidden, then shown";
    const ChallengeRowLook shown = LookOf(*popup, (*drawn)->Index());
    ASSERT_TRUE(shown.Bound);
    EXPECT_FLOAT_EQ(shown.Y, place.Y);
    EXPECT_FLOAT_EQ(shown.Scale, 1.0f);
    EXPECT_FLOAT_EQ(shown.Opacity, 1.0f);
    EXPECT_FALSE(LookOf(*popup, skipped->Index()).Bound);
    EXPECT_EQ(Shown(*popup).size(), 3u);
    EXPECT_EQ(saves, 1);
}

class ChallengeCenterTimedPopupTest : public ChallengeCenterPopupTest {
protected:
    ChallengeCenterTimedPopupTest() : ChallengeCenterPopupTest(TimedScreensTestConfig) {}
};

// A challenge whose time ran out before it was done goes from the list at the next second's check (the campaign
// drops it, then its row goes and the rows below move up); one whose reward waits stays, claimable.
TEST_F(ChallengeCenterTimedPopupTest, ATimedOutRowGoesAtTheNextCheckUnlessItsRewardWaits) {
    const auto daily = *Campaign()->DailyChallenges();
    const auto byId = [&daily](const char* id) {
        return *std::find_if(daily.begin(), daily.end(), [id](const auto& challenge) { return challenge->Id() == id; });
    };
    const auto late = byId("WinXLevels");
    const auto waiting = byId("CompleteXWords");
    const auto untimed = byId("FindXBonusWords");
    ASSERT_TRUE(waiting->TrySetCompleted(true));
    ChallengeMainPopup* popup = Open();
    Run(1.5);
    EXPECT_FALSE(popup->IsBusyWithARow()) << "nothing timed out yet";
    ASSERT_TRUE(LookOf(*popup, late->Index()).Bound);

    world.clock->Advance(std::chrono::seconds{601});
    bool went = false;
    for (int frame = 0; frame < 30 && !went; ++frame) {
        Run(0.1);
        went = popup->GoingRowId() == late->Index();
    }
    ASSERT_TRUE(went) << "the timed-out row goes within the second";
    Run(1.5);
    EXPECT_FALSE(popup->IsBusyWithARow());
    EXPECT_FALSE(LookOf(*popup, late->Index()).Bound);
    const auto now = *Campaign()->DailyChallenges();
    EXPECT_TRUE(std::none_of(now.begin(), now.end(), [&late](const auto& c) { return c == late; }))
        << "the campaign dropped it";
    for (const auto& stays : {waiting, untimed}) {
        EXPECT_TRUE(LookOf(*popup, stays->Index()).Bound) << stays->Id();
    }
    EXPECT_TRUE(waiting->CanCollectReward());
    const std::int64_t before = world.Coins();
    popup->OnChallengeClicked(waiting->Index());
    EXPECT_EQ(world.Coins(), before + 20);
}

class ChallengeCenterLongPopupTest : public ChallengeCenterPopupTest {
protected:
    ChallengeCenterLongPopupTest() : ChallengeCenterPopupTest(LongScreensTestConfig) {}
    // The center shown in tutorial mode on the challenge with the index, after one frame.
    ChallengeMainPopup* OpenOn(std::int32_t index) {
        auto inData = std::make_shared<ChallengeMainPopupInData>();
        inData->IsTutorial = true;
        inData->ChallengeIndex = index;
        if (!manager->Show(Popups::PopupID::challenge_center_popup, inData)) {
            throw std::logic_error("the challenge center did not show");
        }
        Run(0.1);
        auto* popup =
            dynamic_cast<ChallengeMainPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::challenge_center_popup));
        if (popup == nullptr) {
            throw std::logic_error("the challenge center is not loaded");
        }
        return popup;
    }
    float ContentY(const ChallengeMainPopup& popup) const { return popup._scrollRect->Content()->AnchoredPosition().y; }
    void WaitForStartUp(const ChallengeMainPopup& popup) {
        for (int frame = 0; frame < 100 && popup.IsStartingUp(); ++frame) {
            Frame(0.05f);
        }
        ASSERT_FALSE(popup.IsStartingUp());
    }
};

// Once the list has started up, the tutorial's challenge out of view is scrolled to over a second, easing out,
// and its row then lies wholly inside the viewport; one in view leaves the list where it is. The player cannot
// scroll the list until the tutorial's row is tapped.
TEST_F(ChallengeCenterLongPopupTest, TheTutorialScrollsToItsChallengeUnlessItsRowIsInView) {
    const auto general = *Campaign()->GeneralChallenges();
    ASSERT_EQ(general.size(), 8u);
    const auto last = general.back();
    ChallengeMainPopup* popup = OpenOn(last->Index());
    ASSERT_EQ(popup->List().Records().size(), 11u);
    EXPECT_FALSE(LookOf(*popup, last->Index()).Bound) << "out of view at first";
    EXPECT_FALSE(popup->_scrollRect->Vertical());
    const float still = ContentY(*popup);
    WaitForStartUp(*popup);
    EXPECT_FLOAT_EQ(still, 0.0f) << "the highlight waits for the list's start-up";
    Run(0.2);
    const float early = ContentY(*popup);
    Run(0.3);
    const float half = ContentY(*popup);
    Run(1.0);
    const float end = ContentY(*popup);
    EXPECT_GT(early, 0.0f);
    EXPECT_GT(half, early);
    EXPECT_LT(half, end);
    EXPECT_GT(half - 0.0f, end - half) << "easing out: most of the way in the first half";
    EXPECT_FALSE(popup->_scrollRect->Vertical()) << "no scrolling until the tutorial's row is tapped";
    const ChallengeRowLook row = LookOf(*popup, last->Index());
    ASSERT_TRUE(row.Bound) << "scrolled into view";
    const float viewport = popup->_scrollRect->Viewport()->GetRect().height;
    EXPECT_LE(-row.Y,
              end + viewport -
                  popup->_rowTemplate->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->GetRect().height +
                  0.5f);
    EXPECT_GE(-row.Y, end - 0.5f);
    popup->OnChallengeClicked(last->Index());
    Run(0.5);
    EXPECT_TRUE(popup->_scrollRect->Vertical()) << "the tap lets the list scroll";
    popup->Hide(true);
    Run(1.0);

    const auto first = Campaign()->DailyChallenges()->front();
    popup = OpenOn(first->Index());
    const float start = ContentY(*popup);
    WaitForStartUp(*popup);
    Run(1.5);
    EXPECT_FLOAT_EQ(ContentY(*popup), start) << "its row is in view already";
    EXPECT_EQ(popup->TutorialId(), first->Index());
    EXPECT_FALSE(popup->_scrollRect->Vertical());
    popup->OnChallengeClicked(first->Index());
    Run(0.5);
    EXPECT_TRUE(popup->_scrollRect->Vertical());
}

// The tutorial's highlight begins once the list has started up: the shade comes over the list, fading in over
// 0.33 s, with the tutorial's row drawn above it (the other rows below it). A tap on the row fades the shade out
// over 0.2 s and its mark over 0.24 s; then the shade goes and the tutorial is completed, once.
TEST_F(ChallengeCenterLongPopupTest, TheTutorialsShadeFadesInUnderItsRowAndOutAtTheTap) {
    const auto done = CompletedDaily(1);
    ChallengeMainPopup* popup = OpenOn(done->Index());
    Engine::GameObject* shade = popup->_tutorialShade.Get();
    ASSERT_NE(shade, nullptr);
    auto* group = shade->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    int initialized = 0;
    int completed = 0;
    popup->Initialized = [&initialized] { ++initialized; };
    popup->TutorialCompleted = [&completed] { ++completed; };
    while (initialized == 0 && popup->IsStartingUp()) {
        EXPECT_FALSE(shade->ActiveSelf()) << "no shade before the list has started up";
        EXPECT_EQ(popup->TutorialId(), ChallengeMainPopup::NoTutorial);
        Frame(0.05f);
    }
    ASSERT_EQ(initialized, 1);
    ASSERT_TRUE(shade->ActiveSelf());
    EXPECT_EQ(popup->TutorialId(), done->Index());
    float opaque = -1;
    for (float clock = 0; clock < 1 && opaque < 0; clock += 0.05f) {
        if (group->Alpha() >= 0.999f) {
            opaque = clock;
        }
        Frame(0.05f);
    }
    EXPECT_NEAR(opaque, ChallengeMainPopup::TutorialShadeInSeconds, 0.06f);
    // Drawn in sibling order: the tutorial's row right after the shade, every other row before it.
    const std::size_t shadeAt = shade->GetTransform()->GetSiblingIndex();
    for (const ChallengesPoolRow& row : popup->List().Pool()) {
        if (!row.Active) {
            continue;
        }
        const std::size_t at = popup->Rows()[row.Slot]->GetGameObject()->GetTransform()->GetSiblingIndex();
        if (row.Id == done->Index()) {
            EXPECT_EQ(at, shadeAt + 1);
        } else {
            EXPECT_LT(at, shadeAt) << row.Id;
        }
    }
    WaitForCounts(*popup);
    Run(0.6);
    Engine::GameObject* mark = popup->_tutorialMark.Get();
    ASSERT_TRUE(mark->ActiveSelf());

    popup->OnChallengeClicked(done->Index());
    Frame(0.1f);
    EXPECT_GT(group->Alpha(), 0.2f);
    EXPECT_LT(group->Alpha(), 0.8f) << "the shade fades out";
    EXPECT_TRUE(shade->ActiveSelf());
    EXPECT_LT(mark->GetComponent<Engine::UI::CanvasGroup>()->Alpha(), 0.8f) << "and the mark";
    EXPECT_EQ(completed, 0);
    Frame(0.15f);
    Frame(0.05f);
    EXPECT_FALSE(shade->ActiveSelf());
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_EQ(popup->TutorialId(), ChallengeMainPopup::NoTutorial);
    EXPECT_EQ(completed, 1);
    popup->OnChallengeClicked(done->Index());
    Run(0.5);
    EXPECT_EQ(completed, 1);
}

// The tutorial's mark on a row still counting waits for the count to end (the claim revealed), then fades in
// over half a second; the row's main button shows only once the mark has faded in, the other rows' buttons always.
TEST_F(ChallengeCenterLongPopupTest, TheTutorialsMarkFadesInOnceItsRowHasCountedToItsClaimThenItsButtonShows) {
    const auto done = CompletedDaily();
    ASSERT_LT(done->LastSeenProgress(), done->MaxProgress());
    ChallengeMainPopup* popup = OpenOn(done->Index());
    Engine::GameObject* mark = popup->_tutorialMark.Get();
    ASSERT_NE(mark, nullptr);
    auto* group = mark->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    float up = -1;
    float opaque = -1;
    float firstAlpha = -1;
    for (float clock = 0; clock < 6 && opaque < 0; clock += 0.05f) {
        const ChallengeItemView* row = RowOf(*popup, done->Index());
        ASSERT_NE(row, nullptr);
        const bool button = row->_mainButton->GetGameObject()->ActiveSelf();
        if (row->IsAnimatingProgress()) {
            EXPECT_FALSE(mark->ActiveSelf()) << clock << ": the mark waits for the count";
            EXPECT_FALSE(button) << clock << ": and so does the button";
        } else if (mark->ActiveSelf()) {
            EXPECT_EQ(button, group->Alpha() >= 1.0f) << clock << ": the button shows once the mark has faded in";
            if (up < 0) {
                up = clock;
                firstAlpha = group->Alpha();
                EXPECT_EQ(row->Face().Progress, ChallengeItemFace::CompletedText);
                EXPECT_EQ(row->Face().Caption, ChallengeItemFace::ClaimCaption);
            }
            if (group->Alpha() >= 1.0f) {
                opaque = clock;
            }
        }
        Frame(0.05f);
    }
    ASSERT_GT(up, 0.0f) << "the mark never came up";
    EXPECT_LT(firstAlpha, 0.2f);
    EXPECT_NEAR(opaque - up, ChallengeMainPopup::TutorialMarkFadeSeconds, 0.06f);
    for (const ChallengesPoolRow& row : popup->List().Pool()) {
        if (row.Active) {
            EXPECT_TRUE(popup->Rows()[row.Slot]->_mainButton->GetGameObject()->ActiveSelf()) << row.Id;
        }
    }
}

// A progress message while the center shows binds the rows shown afresh at once: the row counts from what the
// player last saw without waiting for the second's check, and a daily challenge the change completes moves the
// daily bar without the showing's delay. A hidden center hears no more messages.
TEST_F(ChallengeCenterPopupTest, AProgressMessageRebindsTheShownRowsAtOnceAndMovesTheBarOfACompletedDaily) {
    const auto campaign = Campaign();
    const auto& daily = *campaign->DailyChallenges();
    const auto found = std::find_if(daily.begin(), daily.end(), [](const auto& c) { return c->Id() == "WinXLevels"; });
    ASSERT_NE(found, daily.end());
    const auto win = *found;
    const std::shared_ptr<IMessenger> messenger = campaign->Messenger();
    ASSERT_NE(messenger, nullptr);
    ChallengeMainPopup* popup = Open();
    WaitForCounts(*popup);
    ChallengeProgressView* bar = popup->_progressView.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->Markers().empty());
    ASSERT_FALSE(bar->Markers()[0].View->IsItemCompleted());
    const auto send = [&](const std::shared_ptr<Features::ChallengeCenterChallenge>& challenge) {
        ChallengeCenterProgressChangedMessage changed(campaign.get(), challenge);
        MessengerExtensions::Send(*messenger, changed);
    };

    ASSERT_TRUE(win->TrySetProgress(1));
    send(win);
    const ChallengeItemView* row = RowOf(*popup, win->Index());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsAnimatingProgress()) << "the row counts at the message";
    EXPECT_EQ(row->Face().Progress, "0/3") << "from what the player last saw";
    EXPECT_EQ(win->LastSeenProgress(), 1);
    Run(1.3);
    EXPECT_EQ(RowOf(*popup, win->Index())->Face().Progress, "1/3");

    ASSERT_TRUE(win->TrySetProgress(3));
    ASSERT_TRUE(win->IsCompleted());
    send(win);
    Run(1.3);
    EXPECT_TRUE(bar->Markers()[0].View->IsItemCompleted()) << "the bar moved without the showing's delay";
    EXPECT_EQ(campaign->LastSeenAdditionalRewardProgress(), 1);
    EXPECT_EQ(popup->_dailyText->Text(), "Daily 1/3");
    Run(1.0);
    EXPECT_EQ(RowOf(*popup, win->Index())->Face().Caption, ChallengeItemFace::ClaimCaption) << "its claim revealed";

    // The popup may be released once hidden: its registration is looked up by the key it listened under.
    void* const listener = dynamic_cast<void*>(popup);
    popup->Hide(true);
    Run(1.0);
    EXPECT_FALSE(messenger->IsRegistered(std::type_index(typeid(ChallengeCenterProgressChangedMessage)), listener, {}));
    send(win);
}

// A row's reward drawn as its picture over the shipped row: the SKU asset's icon with the value the SKU view made
// ("30" for coins, "x2" for two hammers, a timed item's time without its infinity sign), the chest for two items,
// nothing without a reward; a tile keeps the picture it has. The SKU view only makes the value: it stays hidden.
TEST_F(ChallengeCenterPopupTest, ARowsRewardShowsItsIconWithItsValueOrTheChest) {
    const auto& daily = *Campaign()->DailyChallenges();
    const auto found = std::find_if(daily.begin(), daily.end(), [](const auto& c) { return c->Id() == "WinXLevels"; });
    ASSERT_NE(found, daily.end());
    ChallengeMainPopup* popup = Open();
    WaitForCounts(*popup);
    const ChallengeItemView* row = RowOf(*popup, (*found)->Index());
    ASSERT_NE(row, nullptr);
    ChallengeRewardItem* picture = row->_rewardItem.Get();
    ASSERT_NE(picture, nullptr) << "the shipped row draws its reward";
    ASSERT_NE(picture->_icon.Get(), nullptr);
    ASSERT_NE(picture->_valueText.Get(), nullptr);
    ASSERT_NE(picture->_chest.Get(), nullptr);
    EXPECT_TRUE(picture->_iconGroup->ActiveSelf());
    EXPECT_EQ(picture->_icon->Sprite(), "sku_coins");
    ASSERT_TRUE((*found)->Reward() && (*found)->Reward()->Count() == 1);
    EXPECT_EQ(picture->_valueText->Text(), std::to_string((*found)->Reward()->ElementAt(0).Amount));
    EXPECT_FALSE(picture->_chest->ActiveSelf());
    EXPECT_FALSE(picture->_skuView->GetGameObject()->ActiveSelf());

    const auto item = [](SkuId sku, std::int64_t amount) { return SkuItem(static_cast<std::uint16_t>(sku), amount); };
    struct Case {
        const char* what;
        SkuBundle bundle;
        bool icon;
        bool chest;
        std::string sprite;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"two hammers", SkuBundle{item(SkuId::Hammer, 2)}, true, false, "sku_hammer", "x2"},
        {"a tile keeps its picture", SkuBundle{item(SkuId::Tile, 3)}, true, false, "sku_hammer", ""},
        {"a timed booster", SkuBundle{item(SkuId::AntUnlimited, 15)}, true, false, "sku_ant", "15m"},
        {"coins and a hammer", SkuBundle{item(SkuId::Coins, 50), item(SkuId::Hammer, 1)}, false, true, "", ""},
        {"no reward", SkuBundle{}, false, false, "", ""},
    };
    for (const Case& c : cases) {
        picture->SetSkuBundle(&c.bundle);
        EXPECT_EQ(picture->_iconGroup->ActiveSelf(), c.icon) << c.what;
        EXPECT_EQ(picture->_chest->ActiveSelf(), c.chest) << c.what;
        EXPECT_FALSE(picture->_skuView->GetGameObject()->ActiveSelf()) << c.what;
        if (c.icon) {
            EXPECT_EQ(picture->_icon->Sprite(), c.sprite) << c.what;
            EXPECT_EQ(picture->_valueText->Text(), c.value) << c.what;
            EXPECT_FALSE(picture->_infinity->ActiveSelf()) << c.what;
        }
    }
}

// A claim is paid and saved at the press; only then does its reward fly: the coins pop up over the list (the
// rows locked), fly to the popup's counter, which counts them up on landing, and the locker lifts once they have.
TEST_F(ChallengeCenterPopupTest, AClaimedRewardFliesToTheCoinCounterWhichCountsItUpOnLanding) {
    const auto done = CompletedDaily();
    ChallengeMainPopup* popup = Open();
    ASSERT_NE(popup->_rewardView.Get(), nullptr);
    ASSERT_NE(popup->_coinsText.Get(), nullptr);
    const std::int64_t before = world.Coins();
    const std::int64_t reward = done->Reward()->ElementAt(0).Amount;
    EXPECT_EQ(popup->_coinsText->Text(), std::to_string(before));
    popup->OnChallengeClicked(done->Index());
    ASSERT_EQ(savedCoins, std::vector<std::int64_t>{before + reward}) << "paid and saved before anything flies";
    EXPECT_TRUE(popup->_rewardView->IsLocked());
    EXPECT_EQ(popup->_rewardView->UsedCount(), 1u);
    Run(1.0);
    EXPECT_EQ(popup->_coinsText->Text(), std::to_string(before)) << "still in its slot";
    Run(2.0);
    EXPECT_EQ(popup->_coinsText->Text(), std::to_string(before + reward)) << "landed and counted up";
    Run(1.0);
    EXPECT_FALSE(popup->_rewardView->IsLocked());
    EXPECT_EQ(world.Coins(), before + reward);
    EXPECT_EQ(saves, 1);
}

// The shipped reward view takes its slots from the reward grid by the bundle's size (the small row for 3 items, the
// big rows for 9) and its items fly along their arc: half way they are off the straight line to their target.
TEST_F(ChallengeCenterPopupTest, TheRewardGridTakesItsRowsByTheBundlesSizeAndTheItemsFlyAlongTheirArc) {
    ChallengeMainPopup* popup = Open();
    ChallengesRewardView* view = popup->_rewardView.Get();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->_grid.Get(), nullptr);
    const auto item = [](SkuId sku, std::int64_t amount) { return SkuItem(static_cast<std::uint16_t>(sku), amount); };
    const auto rowsOf = [view] {
        std::vector<std::string> rows;
        for (const auto* row : {view->_grid->smallLayout.Get(), view->_grid->bigLayoutLineOne.Get(),
                                view->_grid->bigLayoutLineThree.Get()}) {
            std::size_t filled = 0;
            for (std::size_t i = 0; i < row->ChildCount(); ++i) {
                filled +=
                    row->GetChild(i)->ChildCount() > 0 && row->GetChild(i)->GetChild(0)->GetGameObject()->ActiveSelf();
            }
            rows.push_back(std::to_string(filled));
        }
        return rows;
    };
    const SkuBundle three{item(SkuId::Coins, 10), item(SkuId::Hammer, 1), item(SkuId::Hose, 1)};
    view->CollectRewardAnimation(1, three, false);
    Run(1.0);
    EXPECT_EQ(rowsOf(), (std::vector<std::string>{"3", "0", "0"}));
    // The coins fly first, at 2.15 s: half way through their 0.5 s they are off the line from the slot to the
    // counter.
    Run(1.4);
    ChallengesFlyItem* coins = nullptr;
    for (std::size_t i = 0; i < view->_grid->smallLayout->ChildCount(); ++i) {
        Engine::Transform* slot = view->_grid->smallLayout->GetChild(i);
        for (std::size_t j = 0; j < slot->ChildCount(); ++j) {
            if (auto* fly = slot->GetChild(j)->GetGameObject()->GetComponent<ChallengesFlyItem>();
                fly != nullptr && fly->SkuItemData.Sku == static_cast<std::uint16_t>(SkuId::Coins)) {
                coins = fly;
            }
        }
    }
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(coins->FX.Get(), nullptr);
    const Engine::Vector3 from = coins->GetGameObject()->GetTransform()->Parent()->Position();
    const Engine::Vector3 to = view->_coinTarget->GetTransform()->Position();
    const Engine::Vector3 at = coins->GetGameObject()->GetTransform()->Position();
    // The distance of `at` from the line through from and to.
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float off = std::abs(dy * (at.x - from.x) - dx * (at.y - from.y)) / std::sqrt(dx * dx + dy * dy);
    EXPECT_GT(off, 20.0f) << "on its arc, not the straight line";
    Run(4.0);
    EXPECT_FALSE(view->IsLocked());
    EXPECT_EQ(view->AvailableCount(), 3u);

    SkuBundle nine;
    for (SkuId sku : {SkuId::Coins, SkuId::Moves, SkuId::Hammer, SkuId::BombH, SkuId::BombV, SkuId::Hose,
                      SkuId::Fireworks, SkuId::Goose, SkuId::Ant}) {
        nine.Add(item(sku, 1));
    }
    ASSERT_EQ(nine.Count(), 9);
    view->CollectRewardAnimation(2, nine, false);
    Run(1.0);
    EXPECT_EQ(rowsOf(), (std::vector<std::string>{"0", "4", "1"})) << "the big rows: 4, 4, then 1";
    Run(6.0);
    EXPECT_FALSE(view->IsLocked());
    EXPECT_EQ(view->AvailableCount(), 9u);
}

// The full daily bar is no longer paid the moment the popup shows: the bar first moves from what the player last
// saw to the count done (1.5 s after showing, for 1 s), then, 1 s after it settled, its reward is paid and saved
// once through the campaign; the bar shrinks away and its coins fly. Showing the popup again pays nothing more.
TEST_F(ChallengeCenterPopupTest, AFullDailyBarIsPaidOnceAfterItHasMovedAndSettledThenGoesAndItsCoinsFly) {
    const auto campaign = Campaign();
    for (const auto& challenge : *campaign->DailyChallenges()) {
        ASSERT_TRUE(challenge->TrySetCompleted(true));
    }
    ASSERT_EQ(campaign->CompletedDailyChallengesCount(), 3);
    ASSERT_EQ(campaign->LastSeenAdditionalRewardProgress(), 0);
    const std::int64_t before = world.Coins();
    ChallengeMainPopup* popup = Open();
    ChallengeProgressView* bar = popup->_progressView.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Markers().size(), 3u);
    EXPECT_TRUE(popup->_dailyBar->ActiveSelf());
    EXPECT_EQ(world.Coins(), before) << "nothing paid at showing";
    EXPECT_FALSE(bar->Markers()[0].View->IsItemCompleted()) << "the bar starts from what the player saw";
    Run(1.2);
    for (const auto& marker : bar->Markers()) {
        EXPECT_TRUE(marker.View->IsItemCompleted());
    }
    EXPECT_EQ(campaign->LastSeenAdditionalRewardProgress(), 3) << "the player has seen the bar arrive";
    EXPECT_EQ(world.Coins(), before) << "not before the bar settled";
    EXPECT_TRUE(savedCoins.empty());
    Run(1.0);
    EXPECT_TRUE(campaign->IsAdditionalRewardCollected());
    EXPECT_EQ(savedCoins, std::vector<std::int64_t>{before + 100}) << "paid once, and saved at once";
    EXPECT_TRUE(popup->_rewardView->IsLocked()) << "its coins fly";
    Run(0.7);
    EXPECT_FALSE(popup->_dailyBar->ActiveSelf()) << "the collected bar has gone";
    Run(3.0);
    EXPECT_EQ(popup->_coinsText->Text(), std::to_string(before + 100));
    EXPECT_FALSE(popup->_rewardView->IsLocked());

    popup->Hide(true);
    Run(1.0);
    popup = Open();
    Run(4.0);
    EXPECT_EQ(world.Coins(), before + 100);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(popup->_dailyBar->ActiveSelf());
}

// The popups a completed challenge brings, over their shipped layouts.
class ChallengeCompletionPopupsTest : public ChallengeCenterScreensTest {
protected:
    ChallengeCompletionPopupsTest() {
        auto tutorialServices = std::make_shared<ChallengeTutorialPopupServices>();
        tutorialServices->IsInFarm = [this] { return inFarm; };
        auto noteServices = std::make_shared<ChallengeNotificationPopupServices>();
        noteServices->Images = [this] { return images; };
        auto loader = Popups::PopupLayouts::CreateLoader();
        ChallengeNotificationPopup::Register(*loader, noteServices);
        ChallengeTutorialPopup::Register(*loader, tutorialServices);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::challenge_center_notification_popup,
                        "challenge_center_notification_popup.json");
        ShippedTemplate(Popups::PopupID::challenge_center_tutorial_popup, "challenge_center_tutorial_popup.json");
    }
    Popups::PopupClosed Recorded() {
        return [this](bool cancelled, Popups::PopupDataPtr) { closes.push_back(cancelled); };
    }
    static bool Shown(const Engine::ObjectPtr<Engine::UI::TextLabel>& label, const std::string& text) {
        return label.Get() != nullptr && label->GetGameObject()->ActiveSelf() && label->Text() == text;
    }

    ChallengeNotificationPopup* ShownNote() {
        return dynamic_cast<ChallengeNotificationPopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::challenge_center_notification_popup));
    }
    // Frames, and the picture loads' continuations on the main thread's queue.
    void Settle() {
        for (int round = 0; round < 3; ++round) {
            world.queue.Pump();
            Run(0.05);
        }
    }
    static bool IconShows(ChallengeNotificationPopup& popup, const std::string& sprite) {
        return popup._icon.Get() != nullptr && popup._icon->GetGameObject()->ActiveSelf() &&
               popup._icon->Sprite() == sprite;
    }

    bool inFarm = true;
    std::vector<bool> closes;
    std::shared_ptr<Testing::AnsweredImages> images = std::make_shared<Testing::AnsweredImages>();
};

TEST_F(ChallengeCompletionPopupsTest, TheNotesIconShowsTheChallengesPictureOnceItArrivesAndNothingWithoutOne) {
    const auto campaign = Campaign();
    const auto pictured = campaign->DailyChallenges()->at(0);
    const auto plain = campaign->DailyChallenges()->at(1);
    pictured->SetCtaImagePath("cta/win.png");

    ASSERT_TRUE(manager->Show(Popups::PopupID::challenge_center_notification_popup,
                              std::make_shared<ChallengeNotificationPopupInData>(pictured), Recorded()));
    Run(0.5);
    ChallengeNotificationPopup* popup = ShownNote();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_icon.Get(), nullptr) << "the shipped layout has the icon";
    EXPECT_FALSE(popup->_icon->GetGameObject()->ActiveSelf()) << "hidden until the picture arrives";
    ASSERT_EQ(images->requests.size(), 1u);
    EXPECT_EQ(images->requests[0]->id.Url(), std::optional<std::string>("https://content.test/cta/win.png"));
    const auto reference = images->Answer(0, "win-picture");
    Settle();
    EXPECT_TRUE(IconShows(*popup, images->sprites.back()->CatalogName()));
    Run(ChallengeNotificationPopup::ShowSeconds);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(reference->disposals, 1) << "the picture is given back when the note hides";

    // A challenge without a picture asks for none and shows no icon.
    ASSERT_TRUE(manager->Show(Popups::PopupID::challenge_center_notification_popup,
                              std::make_shared<ChallengeNotificationPopupInData>(plain), Recorded()));
    Run(0.5);
    popup = ShownNote();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(images->requests.size(), 1u);
    EXPECT_FALSE(popup->_icon->GetGameObject()->ActiveSelf());
    Run(ChallengeNotificationPopup::ShowSeconds);

    // A picture that arrives after the note hid is given back at once and never shown.
    ASSERT_TRUE(manager->Show(Popups::PopupID::challenge_center_notification_popup,
                              std::make_shared<ChallengeNotificationPopupInData>(pictured), Recorded()));
    Run(ChallengeNotificationPopup::ShowSeconds + 0.5);
    ASSERT_EQ(closes.size(), 3u);
    ASSERT_EQ(images->requests.size(), 2u);
    const auto late = images->Answer(1, "late-picture");
    Settle();
    EXPECT_EQ(late->disposals, 1);
    if ((popup = ShownNote()) != nullptr) {
        EXPECT_FALSE(popup->_icon->GetGameObject()->ActiveSelf());
    }
}

TEST_F(ChallengeCompletionPopupsTest,
       TheNoteNamesTheChallengeAndItsRewardPaysNothingAndClosesByItselfAfterFourSeconds) {
    const auto done = CompletedDaily();
    const std::int64_t coins = world.Coins();
    ASSERT_TRUE(manager->Show(Popups::PopupID::challenge_center_notification_popup,
                              std::make_shared<ChallengeNotificationPopupInData>(done), Recorded()));
    Run(1.0);
    auto* popup = dynamic_cast<ChallengeNotificationPopup*>(
        manager->GetPopupByIdIfLoaded(Popups::PopupID::challenge_center_notification_popup));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Challenge(), done);
    EXPECT_TRUE(Shown(popup->_descriptionText,
                      ChallengeRewardText::Describe(done->Description(), done->Id(), done->MaxProgress())));
    EXPECT_TRUE(Shown(popup->_statusText, "Completed!"));
    EXPECT_TRUE(Shown(popup->_rewardText, ChallengeRewardText::Of(done->Reward().get())));
    EXPECT_TRUE(closes.empty()) << "still shown a second in";
    Run(ChallengeNotificationPopup::ShowSeconds);
    EXPECT_EQ(closes, std::vector<bool>{true}) << "it hides itself, cancelled";
    // The manager may release a hidden popup's object: asked again, not through the pointer held above.
    const auto* hidden = manager->GetPopupByIdIfLoaded(Popups::PopupID::challenge_center_notification_popup);
    EXPECT_TRUE(hidden == nullptr || !hidden->IsShowing());
    EXPECT_EQ(world.Coins(), coins) << "the reward waits for its claim";
    EXPECT_TRUE(done->CanCollectReward());

    // A second completion opens its own note, again for four seconds.
    ASSERT_TRUE(manager->Show(Popups::PopupID::challenge_center_notification_popup,
                              std::make_shared<ChallengeNotificationPopupInData>(done), Recorded()));
    Run(ChallengeNotificationPopup::ShowSeconds - 1.0);
    EXPECT_EQ(closes.size(), 1u);
    Run(1.5);
    EXPECT_EQ(closes, (std::vector<bool>{true, true}));
}

TEST_F(ChallengeCompletionPopupsTest, TheTutorialShowsTheViewOfWhereThePlayerIsAndItsButtonClosesItNotCancelled) {
    for (const bool farm : {true, false}) {
        SCOPED_TRACE(farm ? "in the farm" : "in a level");
        inFarm = farm;
        closes.clear();
        ASSERT_TRUE(manager->Show(Popups::PopupID::challenge_center_tutorial_popup, nullptr, Recorded()));
        Run(1.0);
        auto* popup = dynamic_cast<ChallengeTutorialPopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::challenge_center_tutorial_popup));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->_lobbyView.Get(), nullptr);
        ASSERT_NE(popup->_levelView.Get(), nullptr);
        EXPECT_EQ(popup->_lobbyView->ActiveSelf(), farm);
        EXPECT_EQ(popup->_levelView->ActiveSelf(), !farm);
        Run(10.0);
        EXPECT_TRUE(closes.empty()) << "it waits for the player";
        Engine::UI::Button* shown = farm ? popup->_lobbyButton.Get() : popup->_levelButton.Get();
        ASSERT_NE(shown, nullptr);
        shown->Press();
        Run(1.0);
        EXPECT_EQ(closes, std::vector<bool>{false});
    }
}

// What a row of the shipped layout draws besides its texts.
struct ChallengeRowPicture {
    bool Bar = false;
    float Share = 0;
    std::string State;
    bool Glow = false;
    float RewardX = 0;
    float RewardY = 0;
    float RewardScale = 0;
};

ChallengeRowPicture PictureOf(const ChallengeItemView& row) {
    const Engine::UI::RectTransform* holder = row._rewardHolder.Get();
    const Engine::UI::RectTransform* fill = row._progressFill.Get();
    if (holder == nullptr || fill == nullptr || row._progressBar.Get() == nullptr ||
        row._claimEffect.Get() == nullptr) {
        throw std::logic_error("the row's layout lacks its bar, reward holder or glow");
    }
    return {row._progressBar->ActiveSelf(),
            fill->AnchorMax().x,
            row.State(),
            row._claimEffect->ActiveSelf(),
            holder->AnchoredPosition().x,
            holder->AnchoredPosition().y,
            holder->GetGameObject()->GetTransform()->LocalScale().x};
}

// Five skippable kinds of which three show, with room for one more draw today: the skip button shows.
constexpr const char* RoomySkipScreensTestConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"First days","st":1704067200,"et":2082758400,"dc":true,"dcaao":3,"dcmpd":4,"ardchc":3,
   "dcar":{"skus":[1,100]},"c":[
     {"id":"WinXLevels","gId":1,"w":1,"x":3,"r":{"skus":[1,10]},"isskip":true},
     {"id":"CompleteXWords","gId":1,"w":1,"x":15,"r":{"skus":[1,20]},"isskip":true},
     {"id":"FindXBonusWords","gId":1,"w":1,"x":2,"r":{"skus":[1,30]},"isskip":true},
     {"id":"PassXLevelsWithoutMistakes","gId":1,"w":1,"x":2,"r":{"skus":[1,40]},"isskip":true},
     {"id":"WinXGeniusPoints","gId":1,"w":1,"x":5,"r":{"skus":[1,40]},"isskip":true}]}]})";

class ChallengeCenterRoomySkipPopupTest : public ChallengeCenterPopupTest {
protected:
    ChallengeCenterRoomySkipPopupTest() : ChallengeCenterPopupTest(RoomySkipScreensTestConfig) {}
};

// A row draws its state: the bar of a challenge that counts to more than 1, filled by the share done (also while
// it counts up); the glow of the "idle" state while a claim waits ("none" otherwise); the reward up and small
// beside a waiting claim or the skip button, lower and larger otherwise, moving as the skip button comes.
TEST_F(ChallengeCenterRoomySkipPopupTest, ARowsBarGlowAndRewardPlaceFollowItsProgressClaimAndSkip) {
    const auto daily = *Campaign()->DailyChallenges();
    ASSERT_EQ(daily.size(), 3u);
    const auto claim = CompletedDaily(0);
    claim->SetProgressViewed();
    // A count of 2 and more to go: the largest target of the other two.
    const auto counting = daily[1]->MaxProgress() >= daily[2]->MaxProgress() ? daily[1] : daily[2];
    const auto fresh = counting == daily[1] ? daily[2] : daily[1];
    ASSERT_GT(counting->MaxProgress(), 2);
    ASSERT_TRUE(counting->TrySetProgress(2));
    ASSERT_TRUE(Campaign()->IsNextChallengeAvailable(fresh.get()));
    ChallengeMainPopup* popup = ShowNow();
    const ChallengeItemView* countingRow = RowOf(*popup, counting->Index());
    ASSERT_NE(countingRow, nullptr);
    EXPECT_FLOAT_EQ(PictureOf(*countingRow).Share, 0.0f) << "the share last seen first";
    float between = -1;
    for (int frame = 0; frame < 80 && countingRow->IsAnimatingProgress(); ++frame) {
        const float share = PictureOf(*countingRow).Share;
        if (share > 0.0f && share < 2.0f / counting->MaxProgress() - 0.01f) {
            between = share;
        }
        Frame(0.05f);
    }
    EXPECT_GT(between, 0.0f) << "the bar fills as the count goes";
    WaitForCounts(*popup);

    const float share = 2.0f / static_cast<float>(counting->MaxProgress());
    struct Case {
        std::shared_ptr<Features::ChallengeCenterChallenge> challenge;
        bool skips;
        ChallengeRowPicture picture;
    };
    // The rule's places: (336, 64) at scale 1 beside the claim or the skip button, else (328, 20) at 1.2.
    const std::vector<Case> table = {
        {claim, false, {true, 1.0f, ChallengeItemView::IdleState, true, 336, 64, 1.0f}},
        {counting, false, {true, share, ChallengeItemView::NoneState, false, 328, 20, 1.2f}},
        {fresh, false, {true, 0.0f, ChallengeItemView::NoneState, false, 328, 20, 1.2f}},
        {claim, true, {true, 1.0f, ChallengeItemView::IdleState, true, 336, 64, 1.0f}},
        {counting, true, {true, share, ChallengeItemView::NoneState, false, 336, 64, 1.0f}},
        {fresh, true, {true, 0.0f, ChallengeItemView::NoneState, false, 336, 64, 1.0f}},
    };
    bool skipping = false;
    for (const Case& c : table) {
        if (c.skips && !skipping) {
            skipping = true;
            auto services = std::make_shared<ChallengeMainPopupServices>(*serviceSet);
            services->CanShowVideo = [](const std::string&) { return true; };
            popup->SetServices(services);
            Run(1.1);
        }
        const ChallengeItemView* row = RowOf(*popup, c.challenge->Index());
        ASSERT_NE(row, nullptr) << c.challenge->Id();
        EXPECT_EQ(row->Face().ShowSkip, c.skips && !c.challenge->CanCollectReward()) << c.challenge->Id();
        const ChallengeRowPicture seen = PictureOf(*row);
        const std::string name = c.challenge->Id() + (c.skips ? " with skips" : "");
        EXPECT_EQ(seen.Bar, c.picture.Bar) << name;
        EXPECT_NEAR(seen.Share, c.picture.Share, 1e-4f) << name;
        EXPECT_EQ(seen.State, c.picture.State) << name;
        EXPECT_EQ(seen.Glow, c.picture.Glow) << name;
        EXPECT_FLOAT_EQ(seen.RewardX, c.picture.RewardX) << name;
        EXPECT_FLOAT_EQ(seen.RewardY, c.picture.RewardY) << name;
        EXPECT_FLOAT_EQ(seen.RewardScale, c.picture.RewardScale) << name;
    }
}

// The glow of a waiting claim breathes while the row idles; a press on the claim puts the row to "none" (the glow
// goes) and sets off the burst, whose sparks fly out from the reward, for 2 s.
TEST_F(ChallengeCenterPopupTest, AClaimPressEndsTheIdleGlowAndSetsOffTheBurstForTwoSeconds) {
    const auto done = CompletedDaily();
    done->SetProgressViewed();
    ChallengeMainPopup* popup = Open();
    const ChallengeItemView* row = RowOf(*popup, done->Index());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->State(), ChallengeItemView::IdleState);
    float least = 10;
    float most = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const float scale = row->_claimEffect->GetTransform()->LocalScale().x;
        least = std::min(least, scale);
        most = std::max(most, scale);
        Frame(0.05f);
    }
    EXPECT_LT(least, 1.02f);
    EXPECT_GT(most, 1.08f) << "the glow breathes";
    Engine::GameObject* burst = row->_bigClaimEffect.Get();
    ASSERT_NE(burst, nullptr);
    ASSERT_FALSE(burst->ActiveSelf());
    ASSERT_GT(burst->GetTransform()->ChildCount(), 0u);
    auto* spark = burst->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    const Engine::Vector2 sparkHome = spark->AnchoredPosition();
    ASSERT_GT(std::abs(sparkHome.x) + std::abs(sparkHome.y), 1.0f);

    popup->OnChallengeClicked(done->Index());
    EXPECT_EQ(row->State(), ChallengeItemView::NoneState);
    EXPECT_FALSE(row->_claimEffect->ActiveSelf());
    EXPECT_TRUE(burst->ActiveSelf());
    EXPECT_LT(std::abs(spark->AnchoredPosition().x) + std::abs(spark->AnchoredPosition().y), 1.0f)
        << "the sparks start at the reward";
    Run(1.0);
    EXPECT_EQ(RowOf(*popup, done->Index()), row) << "the row waits for its reward to land";
    EXPECT_TRUE(burst->ActiveSelf());
    EXPECT_FLOAT_EQ(spark->AnchoredPosition().x, sparkHome.x) << "and have flown out";
    EXPECT_EQ(row->State(), ChallengeItemView::NoneState) << "no idle again while the reward flies";
    Run(1.1);
    EXPECT_FALSE(burst->ActiveSelf()) << "the burst goes after 2 s";
}

// The daily cover behind the daily rows is as tall as they are with their margins and follows their count over
// 0.4 s as claimed rows go; once none is left it shrinks to its completed height, shows its completed texts and
// takes the refresh timer into its own holder at (0, −20).
TEST_F(ChallengeCenterPopupTest, TheDailyCoverFollowsTheDailyRowsAndShowsItsCompletedTextsWithoutThem) {
    const auto daily = *Campaign()->DailyChallenges();
    ASSERT_EQ(daily.size(), 3u);
    for (std::size_t i = 0; i < daily.size(); ++i) {
        CompletedDaily(i)->SetProgressViewed();
    }
    ChallengeMainPopup* popup = Open();
    Engine::UI::RectTransform* cover = popup->_dailyCover.Get();
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(popup->_dailyCompleted.Get(), nullptr);
    const ChallengesListLayout& layout = popup->List().Layout();
    const auto timer = [popup] {
        return popup->_timerText->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    };
    EXPECT_FLOAT_EQ(cover->SizeDelta().y, layout.DailyCoverHeight(3));
    EXPECT_FALSE(popup->_dailyCompleted->ActiveSelf());
    EXPECT_EQ(timer()->GetGameObject()->GetTransform()->Parent(), popup->_timerHolder->GetGameObject()->GetTransform());

    for (std::int32_t left = 2; left >= 0; --left) {
        const float from = cover->SizeDelta().y;
        const float to = layout.DailyCoverHeight(left);
        popup->OnChallengeClicked(daily[static_cast<std::size_t>(2 - left)]->Index());
        bool between = false;
        // The reward's flight, the row's going and the list settling.
        for (int frame = 0; frame < 120; ++frame) {
            const float height = cover->SizeDelta().y;
            between = between || (height > std::min(from, to) + 1 && height < std::max(from, to) - 1);
            Frame(0.05f);
        }
        ASSERT_FALSE(popup->IsBusyWithARow()) << left;
        EXPECT_EQ(popup->List().DailyRows(), left);
        EXPECT_TRUE(between) << left << " daily rows left: the cover moves, not jumps";
        EXPECT_FLOAT_EQ(cover->SizeDelta().y, to) << left;
        EXPECT_FLOAT_EQ(cover->AnchoredPosition().y, 0.0f) << left;
        EXPECT_EQ(popup->_dailyCompleted->ActiveSelf(), left == 0) << left;
    }
    EXPECT_FLOAT_EQ(cover->SizeDelta().y, popup->_values.TopOffsetCompleted);
    EXPECT_EQ(timer()->GetGameObject()->GetTransform()->Parent(),
              popup->_completedTimerHolder->GetGameObject()->GetTransform());
    EXPECT_FLOAT_EQ(timer()->AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(timer()->AnchoredPosition().y, -20.0f);
    EXPECT_FLOAT_EQ(timer()->GetGameObject()->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(popup->_timerText->Text(), ChallengeMainPopup::RefreshText(world.clock->UtcNow()));
}

// The scale of what a popup's "out" state shrinks.
float OutPartScale(const Engine::UI::RectTransform* part) {
    if (part == nullptr) {
        throw std::logic_error("the popup has nothing to play its out state on");
    }
    return part->GetGameObject()->GetTransform()->LocalScale().x;
}

// The note and the tutorial play "out" as they hide: the part shown shrinks while the popup fades; shown again, it
// is whole.
TEST_F(ChallengeCompletionPopupsTest, TheNoteAndTheTutorialShrinkAsTheyHideAndShowWholeAgain) {
    const auto challenge = CompletedDaily();
    struct Case {
        Popups::PopupID id;
        std::function<Popups::PopupDataPtr()> inData;
        std::function<Engine::UI::RectTransform*(Popups::APopup&)> part;
    };
    const std::vector<Case> table = {
        {Popups::PopupID::challenge_center_notification_popup,
         [challenge] { return std::make_shared<ChallengeNotificationPopupInData>(challenge); },
         [](Popups::APopup& popup) { return popup.animContainer.Get(); }},
        {Popups::PopupID::challenge_center_tutorial_popup, [] { return Popups::PopupDataPtr(); },
         [](Popups::APopup& popup) {
             auto& tutorial = dynamic_cast<ChallengeTutorialPopup&>(popup);
             return tutorial._lobbyView->GetComponent<Engine::UI::RectTransform>();
         }},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(static_cast<int>(c.id));
        for (int showing = 0; showing < 2; ++showing) {
            ASSERT_TRUE(manager->Show(c.id, c.inData()));
            Run(0.5);
            Popups::APopup* popup = manager->GetPopupByIdIfLoaded(c.id);
            ASSERT_NE(popup, nullptr);
            EXPECT_FLOAT_EQ(OutPartScale(c.part(*popup)), 1.0f) << "whole at showing " << showing;
            const float seconds = ChallengePopupOutState::Seconds(*popup);
            ASSERT_GT(seconds, 0.05f);
            popup->Hide(true);
            Frame(seconds / 2);
            const float half = OutPartScale(c.part(*popup));
            EXPECT_LT(half, 0.999f) << "it shrinks as it hides";
            EXPECT_GT(half, ChallengePopupOutState::Scale);
            Run(1.0);
        }
    }
}

// The challenge center plays "out" as it hides: its window shrinks while it fades; opened again it zooms in whole.
TEST_F(ChallengeCenterPopupTest, TheCenterShrinksAsItHidesAndOpensWholeAgain) {
    for (int showing = 0; showing < 2; ++showing) {
        ChallengeMainPopup* popup = Open();
        EXPECT_FLOAT_EQ(OutPartScale(popup->animContainer.Get()), 1.0f) << showing;
        popup->Hide(true);
        Frame(ChallengePopupOutState::Seconds(*popup) / 2);
        const float half = OutPartScale(popup->animContainer.Get());
        EXPECT_LT(half, 0.999f) << showing;
        EXPECT_GT(half, ChallengePopupOutState::Scale) << showing;
        Run(1.0);
    }
}

// A press on a row's reward tells it in the list's tooltip, 100 below the row's top, until the tooltip's catcher is
// pressed; a row whose claim waits takes no such press. The daily bar's chest tells the bar's reward in its own
// tooltip, which any scroll of the list closes.
TEST_F(ChallengeCenterLongPopupTest, ARewardsTooltipTellsItUnderItsRowAndTheBarsChestTooltipClosesOnAScroll) {
    const auto claim = CompletedDaily(0);
    claim->SetProgressViewed();
    const auto plain = Campaign()->DailyChallenges()->at(1);
    ChallengeMainPopup* popup = Open();
    WaitForStartUp(*popup);
    ChallengePrizeTooltip* tooltip = popup->_prizeTooltip.Get();
    ASSERT_NE(tooltip, nullptr);
    ASSERT_NE(tooltip->_closeButton.Get(), nullptr);
    EXPECT_FALSE(tooltip->GetGameObject()->ActiveSelf());

    const ChallengeItemView* claimRow = RowOf(*popup, claim->Index());
    ASSERT_NE(claimRow, nullptr);
    ASSERT_NE(claimRow->_rewardButton.Get(), nullptr);
    claimRow->_rewardButton->Press();
    EXPECT_FALSE(tooltip->IsOpen()) << "a waiting claim is claimed, not told";

    const ChallengeItemView* row = RowOf(*popup, plain->Index());
    ASSERT_NE(row, nullptr);
    row->_rewardButton->Press();
    Run(0.3);
    ASSERT_TRUE(tooltip->IsOpen());
    EXPECT_TRUE(tooltip->GetGameObject()->ActiveSelf());
    EXPECT_EQ(tooltip->_text->Text(), ChallengeRewardText::Of(plain->Reward().get()));
    EXPECT_FLOAT_EQ(tooltip->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y,
                    row->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y -
                        ChallengeMainPopup::PrizeTooltipBelowRow);
    EXPECT_FLOAT_EQ(tooltip->GetGameObject()->GetTransform()->LocalScale().x, 1.0f);
    Run(5.0);
    EXPECT_TRUE(tooltip->IsOpen()) << "it does not close by itself";
    ASSERT_TRUE(tooltip->_closeButton->GetGameObject()->ActiveSelf());
    tooltip->_closeButton->Press();
    Run(0.3);
    EXPECT_FALSE(tooltip->IsOpen());
    EXPECT_FALSE(tooltip->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(tooltip->_closeButton->GetGameObject()->ActiveSelf());

    ChallengeProgressView* bar = popup->_progressView.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->_chestTooltipButton.Get(), nullptr);
    ChallengePrizeTooltip* chest = bar->_prizeTooltip.Get();
    ASSERT_NE(chest, nullptr);
    bar->_chestTooltipButton->Press();
    Run(0.3);
    ASSERT_TRUE(chest->IsOpen());
    EXPECT_EQ(chest->_text->Text(), ChallengeRewardText::Of(Campaign()->AdditionalReward().get()));
    Run(1.0);
    EXPECT_TRUE(chest->IsOpen()) << "open while the list stays";
    Engine::UI::RectTransform* content = popup->_scrollRect->Content();
    content->SetAnchoredPosition({content->AnchoredPosition().x, content->AnchoredPosition().y + 40});
    Run(0.3);
    EXPECT_FALSE(chest->IsOpen()) << "a scroll closes it";
    EXPECT_FALSE(chest->GetGameObject()->ActiveSelf());
}

// A row shows its challenge's call-to-action picture once it has arrived (hidden until then), asks for it once while
// it shows that challenge, and shows none for a challenge without a picture.
TEST_F(ChallengeCenterPopupTest, ARowShowsItsChallengesPictureOnceItArrives) {
    const auto daily = *Campaign()->DailyChallenges();
    const auto pictured = daily[0];
    const auto plain = daily[1];
    pictured->SetCtaImagePath("cta/win.png");
    auto images = std::make_shared<Testing::AnsweredImages>();
    auto services = std::make_shared<ChallengeMainPopupServices>(*serviceSet);
    services->Images = [images] { return images; };
    ChallengeMainPopup* popup = ShowNow();
    popup->SetServices(services);
    Run(1.1);
    const ChallengeItemView* row = RowOf(*popup, pictured->Index());
    const ChallengeItemView* other = RowOf(*popup, plain->Index());
    ASSERT_NE(row, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(row->_icon.Get(), nullptr) << "the shipped row has its icon";
    ASSERT_EQ(images->requests.size(), 1u);
    EXPECT_EQ(images->requests[0]->id.Url(), std::optional<std::string>("https://content.test/cta/win.png"));
    EXPECT_FALSE(row->_icon->GetGameObject()->ActiveSelf()) << "hidden until the picture arrives";
    images->Answer(0, "win-picture");
    for (int round = 0; round < 3; ++round) {
        world.queue.Pump();
        Run(0.05);
    }
    EXPECT_TRUE(row->_icon->GetGameObject()->ActiveSelf());
    EXPECT_EQ(row->_icon->Sprite(), images->sprites.back()->CatalogName());
    EXPECT_FALSE(other->_icon->GetGameObject()->ActiveSelf());
    Run(3.0);
    EXPECT_EQ(images->requests.size(), 1u) << "asked once while the row shows it";
    EXPECT_TRUE(row->_icon->GetGameObject()->ActiveSelf());
}

} // namespace
} // namespace Corvella::Tillora
