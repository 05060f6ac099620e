// The day calendars' popups through their actions, on the game's layouts, with the features over a manual clock:
// the daily bonus popup's tabs, lamps, marker and golden days, its collection (the monthly chest first, the gift,
// the tap, the stamp, the close 1.33 s later), a second showing that collects nothing, the monthly bar (progress,
// chests addressed by reward index, tooltips) and the returning-player calendar.

#include "store/actions/StoreActionTestSupport.h"

#include "features/framework/FrameworkTestSupport.h"

#include "rewards/popups/DailyBonusAction.h"
#include "rewards/popups/DailyBonusPopup.h"

#include "player/record/PlayerDto.h"
#include "player/skus/SkuId.h"

#include "platform/frontend/ScreenReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::DailyBonusAction;
using Presentation::DailyBonusPopup;
using Presentation::DormantCalendarAction;
using Presentation::DormantCalendarPopup;
using Strings = std::vector<std::string>;

constexpr auto CalendarCoinsSku = static_cast<std::int64_t>(SkuId::Coins);

// The tests go through fixed stages: Configure writes the three configs, Start or ActiveDays
// builds the features from them, cheats then move the running daily feature, and Open shows the
// popup, which collects while it opens. A balance to compare with is therefore read before Open.
class DayCalendarPopupTest : public StoreActionTest {
protected:
    DayCalendarPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        DailyBonusPopup::RegisterLayout(*loader);
        DormantCalendarPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::daily_bonus, "daily_bonus_popup.json");
        ShippedTemplate(Popups::PopupID::dormant_calendar, "dormant_calendar_popup.json");
        // Noon is twelve hours from either midnight, so the day arithmetic of the tests stays
        // clear of a day boundary.
        calendar.clock->SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours(12));
    }
    ~DayCalendarPopupTest() override {
        // The popup's services are static and their lambdas capture this fixture, so they are
        // emptied before its members go.
        DailyBonusPopup::SetServices({});
        ReleaseScene();
    }

    // Seven days of 100 n coins (`skus` more SKUs on day `wide`), monthly targets, a five-day calendar.
    void Configure(std::vector<std::int32_t> targets = {2, 7, 14, 28}, std::int32_t wide = -1, int skus = 0,
                   std::vector<std::string> dx = {"golden_days", "6"}) {
        DailyBonusCampaignDto daily;
        daily.id = 1;
        daily.sg = Segments::LogicGate::And;
        // `dx` lists keys and values in turn. The default makes tab 6 golden, which is day 7, as
        // tabs count from 0.
        daily.dx = std::move(dx);
        daily.r.emplace();
        for (int day = 1; day <= 7; ++day) {
            DailyBonusRewardDto reward;
            reward.r.skus = std::vector<std::int64_t>{CalendarCoinsSku, 100 * day};
            // The wide day gets `skus` further ids, counted up from Hammer, one piece each. With
            // the coins that makes skus + 1 entries, so 7 gives a bundle of eight.
            if (day == wide) {
                for (int sku = 0; sku < skus; ++sku) {
                    reward.r.skus->push_back(static_cast<std::int64_t>(SkuId::Hammer) + sku);
                    reward.r.skus->push_back(1);
                }
            }
            daily.r->push_back(reward);
        }
        DailyBonusConfig dailyConfig;
        dailyConfig.sg = Segments::LogicGate::And;
        dailyConfig.c.emplace();
        dailyConfig.c->push_back(daily);
        calendar.records->Set("daily_bonus", dailyConfig);

        MonthlyRewardsCampaignDto monthly;
        monthly.id = 1;
        monthly.sg = Segments::LogicGate::And;
        // The bar measures progress against this length and not against the last target, so 8
        // active days fill 8/28 even where the last chest is at 8.
        monthly.dur = 28;
        monthly.r.emplace();
        for (std::int32_t target : targets) {
            MonthlyRewardDto reward;
            reward.d = target;
            // Each chest pays as many coins as its target, so a balance tells which chests were
            // paid: 302 is day 3 with its 300 and the chest of 2.
            reward.r.skus = {CalendarCoinsSku, target};
            monthly.r->push_back(reward);
        }
        MonthlyRewardsConfig monthlyConfig;
        monthlyConfig.sg = Segments::LogicGate::And;
        monthlyConfig.c.emplace();
        monthlyConfig.c->push_back(monthly);
        calendar.records->Set("monthly_rewards", monthlyConfig);

        DormantCalendarCampaignDto dormant;
        dormant.id = 1;
        dormant.sg = Segments::LogicGate::And;
        dormant.r.emplace();
        for (int day = 1; day <= 5; ++day) {
            DormantCalendarRewardDto reward;
            reward.r.skus = std::vector<std::int64_t>{CalendarCoinsSku, 10 * day};
            // This calendar has five days, so a `wide` of 7 changes the daily list alone, while 5
            // or 2 widens a day in both.
            if (day == wide) {
                for (int sku = 0; sku < skus; ++sku) {
                    reward.r.skus->push_back(static_cast<std::int64_t>(SkuId::Hammer) + sku);
                    reward.r.skus->push_back(1);
                }
            }
            dormant.r->push_back(reward);
        }
        DormantCalendarConfig dormantConfig;
        dormantConfig.sg = Segments::LogicGate::And;
        dormantConfig.c.emplace();
        dormantConfig.c->push_back(dormant);
        calendar.records->Set("dormant_calendar", dormantConfig);
    }
    // Can be called again within a test to imitate a new run: it replaces the three features and
    // the popup's services. Saved state is looked up under the serialization keys given here, so
    // tests that write or clear state must use the same "SevenDaysBonus" and "WeeklyRewards".
    void Start() {
        Features::FeatureOptions dailyOptions;
        dailyOptions.SerializationKey = "SevenDaysBonus";
        // The daily feature is created and initialized first because the monthly one is built on
        // it.
        daily = Features::AbstractFeature::Create<DailyBonusFeature>(calendar.Context(), dailyOptions);
        calendar.Pump(daily->InitializeAsync({}));
        Features::FeatureOptions monthlyOptions;
        monthlyOptions.SerializationKey = "WeeklyRewards";
        monthly = Features::AbstractFeature::Create<MonthlyRewardsFeature>(calendar.Context(), daily, monthlyOptions);
        calendar.Pump(monthly->InitializeAsync({}));
        Features::FeatureOptions dormantOptions;
        dormantOptions.Tag = "DormantCalendar";
        dormant = Features::AbstractFeature::Create<DormantCalendarFeature>(calendar.Context(), dormantOptions);
        calendar.Pump(dormant->InitializeAsync({}));
        Presentation::DayCalendarPopupServices services;
        // The lambdas read the members when called, so the popup gets whichever feature the latest
        // Start has made.
        services.DailyBonus = [this] { return daily; };
        services.MonthlyRewards = [this] { return monthly; };
        services.DormantCalendar = [this] { return dormant; };
        services.Messenger = calendar.messenger;
        // This takes a copy, so a test must set `holdWrites` before it calls Start or ActiveDays.
        services.HoldCollectionSaves = holdWrites;
        DailyBonusPopup::SetServices(std::move(services));
    }
    // The monthly campaign with that many active days (its state saved, the features started again).
    void ActiveDays(std::int32_t days) {
        // The saved state has one day fewer, last active yesterday, and today supplies the missing
        // one. ActiveDays(2) writes a count of 1, and the opened popup then pays the chest of 2.
        const std::int64_t yesterday =
            DateTimeUtility::ToUnixTimestamp(CalendarDays::Date(calendar.clock->UtcNow()) - std::chrono::hours(24));
        calendar.player->Features().SetValue("WeeklyRewards",
                                             "{\"c\":{\"cid\":1,\"tsa\":1,\"adc\":" + std::to_string(days - 1) +
                                                 ",\"lad\":" + std::to_string(yesterday) + "}}");
        // The previous context is dropped so that the features of the next Start are created on a
        // new one.
        calendar.context.reset();
        Start();
    }
    // Returns null when the popup isn't loaded, so callers assert the result first. The four steps
    // let the popup load, and by their end the day and any chest that is due have been paid.
    DailyBonusPopup* Open() {
        std::shared_ptr<DailyBonusCampaign> campaign;
        daily->TryGetCampaign(campaign);
        placements->Invoke(std::make_shared<DailyBonusAction>(campaign, (*placements)["BackToLobby"], nullptr), 0);
        Step(4);
        return dynamic_cast<DailyBonusPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::daily_bonus));
    }
    Strings Screen() { return Engine::Frontend::ScreenReader::Read(*ui).lines; }
    bool OnScreen(const std::string& text) {
        const Strings lines = Screen();
        // Looks for a part of a line, so "] Close" finds the button whatever stands before the
        // bracket.
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    std::int64_t Held() const { return calendar.player->Inventory().GetAmount(SkuId::Coins); }

    Features::Testing::FrameworkFixture calendar;
    std::shared_ptr<DailyBonusFeature> daily;
    std::shared_ptr<MonthlyRewardsFeature> monthly;
    std::shared_ptr<DormantCalendarFeature> dormant;
    // The game's hold of its writes (none: the popup holds nothing).
    std::function<std::shared_ptr<void>()> holdWrites;
};

TEST_F(DayCalendarPopupTest, DayThreeIsCollectedOnShowingAndPlaysItsGiftUntilTheTap) {
    Configure();
    ActiveDays(2);
    // The cheat acts on the running feature, so it has to follow ActiveDays, which creates it.
    daily->Cheats().SetActiveDay(3);
    const std::int64_t coins = Held();
    DailyBonusPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The popup can be destroyed after it closes. This pointer then tests as empty, where the raw
    // one would dangle.
    const Engine::ObjectPtr<DailyBonusPopup> held(popup);
    EXPECT_EQ(Held() - coins, 300 + 2) << "day 3 and the chest of 2 active days, at once";
    ASSERT_NE(popup->DailyReward(), nullptr);
    // Tabs 0 and 1 are days 1 and 2. The cheat jumped over them, yet they show as completed
    // because they lie before today.
    EXPECT_TRUE(popup->IsTabCompleted(0) && popup->IsTabCompleted(1));
    EXPECT_TRUE(popup->IsLampOn(0) && popup->IsLampOn(1));
    EXPECT_FALSE(popup->IsTabCompleted(2)) << "today's gift is still closed";
    EXPECT_TRUE(popup->IsTabGolden(6));
    EXPECT_FALSE(popup->IsTabGolden(2));
    EXPECT_TRUE(OnScreen("Day 3 +300 Coins (today)"));
    EXPECT_TRUE(OnScreen("Day 1 +100 Coins \u2713"));

    // The chest plays first: the gift waits for it.
    Step(5);
    EXPECT_EQ(popup->MarkerTab(), 1) << "the marker stays before today while the chest flies";
    Step(20);
    EXPECT_EQ(popup->MarkerTab(), 2);
    EXPECT_TRUE(popup->IsLampOn(2));
    EXPECT_TRUE(OnScreen("+300 Coins"));
    Step(20);
    EXPECT_TRUE(popup->WaitsForTap());
    EXPECT_TRUE(OnScreen("] Tap to collect"));
    Step(100);
    EXPECT_TRUE(popup->IsShowing()) << "the player never taps: it stays";

    popup->TapToCollect();
    EXPECT_TRUE(popup->IsTabCompleted(2));
    EXPECT_TRUE(OnScreen("Next "));
    // The two waits bracket the closing delay: the popup still shows 12 steps after the tap and is
    // gone by 20.
    Step(12);
    EXPECT_TRUE(popup->IsShowing()) << "1.33 s after the tap";
    Step(8);
    EXPECT_TRUE(!held || !held->IsShowing());

    // A second showing the same day collects nothing and offers its close button.
    DailyBonusPopup* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->DailyReward(), nullptr);
    EXPECT_EQ(again->MonthlyReward(), nullptr);
    ASSERT_NE(again->Monthly(), nullptr);
    EXPECT_EQ(again->Monthly()->ChestCount(), 4U);
    Engine::GameObject* chests = again->GetGameObject()->FindChild("Window/Monthly/Chests");
    ASSERT_NE(chests, nullptr);
    // The count follows one more step and leaves out the template and inactive children. Chests
    // left over from the first showing would push it above 4.
    Step(1);
    std::size_t shown = 0;
    for (std::size_t i = 0; i < chests->ChildCount(); ++i) {
        const Engine::GameObject* child = chests->GetChild(i);
        shown += child != nullptr && child->ActiveSelf() && child->Name() != "ChestTemplate" ? 1 : 0;
    }
    EXPECT_EQ(shown, 4U) << "the chests of the first showing went";
    EXPECT_EQ(Held() - coins, 302);
    Step(10);
    EXPECT_TRUE(OnScreen("] Close"));
    EXPECT_EQ(again->MarkerTab(), 2);
    EXPECT_TRUE(OnScreen("Next "));
}

TEST_F(DayCalendarPopupTest, TheSeventhDayShowsSixSkusAndHidesTheMarkerAndEightSkusAllReachTheRewardArea) {
    // Day 7 carries eight SKUs, and the one monthly target of 28 is out of reach, so no chest
    // plays before the gift and 25 steps are enough to get to the tap.
    Configure({28}, 7, 7);
    Start();
    daily->Cheats().SetActiveDay(7);
    DailyBonusPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Step(25);
    // -1 means that no tab has the marker.
    EXPECT_EQ(popup->MarkerTab(), -1);
    EXPECT_EQ(popup->RewardItemCount(), 8);
    ASSERT_TRUE(popup->WaitsForTap());
    popup->TapToCollect();
    Step(1);
    // The tab of day 7 has room for six of the eight SKUs, while the reward area shows them all.
    // An ordinary tab, checked below with day 2, stops at five.
    EXPECT_EQ(popup->TabSkuCount(6), 6);
    Step(20);

    Configure({28}, 2, 7);
    calendar.context.reset();
    // Forgets the collection of day 7. The clock hasn't moved, so with that state kept the next
    // showing would count as a second one on the same day. It has to happen before Start loads the
    // state.
    calendar.player->Features().SetValue("SevenDaysBonus", std::nullopt);
    Step(20);
    Start();
    daily->Cheats().SetActiveDay(2);
    DailyBonusPopup* second = Open();
    ASSERT_NE(second, nullptr);
    Step(25);
    EXPECT_EQ(second->RewardItemCount(), 8) << "the collection shows all eight";
    ASSERT_TRUE(second->WaitsForTap());
    second->TapToCollect();
    Step(1);
    EXPECT_EQ(second->TabSkuCount(1), 5);
}

TEST_F(DayCalendarPopupTest, TheMonthlyBarPlacesItsChestsByRewardIndex) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> targets;
        std::int32_t days;
        float slider;
        // Stamped chests after the opening's animation.
        std::vector<bool> stamped;
    };
    // The saved state names no collected chest, so each target up to the day count is due at once:
    // with 15 days the chests of 2, 7 and 14 get stamped and the one of 28 stays open.
    const Case cases[] = {
        {"10 of 28", {2, 7, 14, 28}, 10, 10.0f / 28, {true, true, false, false}},
        {"7 and 14 together", {2, 7, 14, 28}, 15, 15.0f / 28, {true, true, true, false}},
        {"eight rewards", {1, 2, 3, 4, 5, 6, 7, 8}, 8, 8.0f / 28, {true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        // The cases share one clock day, so the daily state is cleared each time. Otherwise the
        // second case would find today's gift already collected, and the popup would offer its
        // close button instead of waiting for the tap.
        calendar.player->Features().SetValue("SevenDaysBonus", std::nullopt);
        Configure(c.targets);
        ActiveDays(c.days);
        DailyBonusPopup* popup = Open();
        ASSERT_NE(popup, nullptr) << c.what;
        auto* bar = popup->Monthly();
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->SliderValue(), c.slider, 1e-4) << c.what;
        ASSERT_EQ(bar->ChestCount(), c.targets.size()) << c.what;
        EXPECT_LT(bar->ChestX(0), bar->ChestX(static_cast<std::int32_t>(c.targets.size()) - 1)) << c.what;
        // Long enough for the due chests to be stamped and for the gift after them to reach its
        // wait for the tap.
        Step(40);
        for (std::size_t i = 0; i < c.stamped.size(); ++i) {
            EXPECT_EQ(bar->IsChestStamped(static_cast<std::int32_t>(i)), c.stamped[i]) << c.what << " chest " << i;
        }
        ASSERT_TRUE(popup->WaitsForTap()) << c.what;
        popup->TapToCollect();
        // Lets the popup close before the next case opens it again.
        Step(20);
    }
}

// The day and the month's chest it reaches are collected under one hold of the game's writes, so that one write
// holds both: two writes could be split by a kill, the day paid and its chest left for a later day.
TEST_F(DayCalendarPopupTest, TheDayAndTheChestItReachesAreCollectedUnderOneHoldOfTheWrites) {
    Configure();
    int holds = 0;
    std::vector<std::int64_t> heldAtRelease;
    holdWrites = [&] {
        ++holds;
        // A shared_ptr made with a deleter runs it when the last copy goes, even for a null
        // pointer. The balance is thus noted at the moment the popup lets go of the hold.
        return std::shared_ptr<void>(nullptr, [&](void*) { heldAtRelease.push_back(Held()); });
    };
    ActiveDays(2);
    const std::int64_t before = Held();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(holds, 1);
    ASSERT_EQ(heldAtRelease.size(), 1u);
    EXPECT_EQ(heldAtRelease[0] - before, 100 + 2) << "day 1 and the chest of 2 active days, both under the hold";
    // The same total as at the release, so nothing was paid after the hold had ended.
    EXPECT_EQ(Held() - before, 102);
}

TEST_F(DayCalendarPopupTest, TheBarNeverShowsLessThanItsClampAndItsTooltipSitsByTheBundlesSize) {
    Configure({2, 7});
    Start();
    daily->Cheats().SetActiveDay(1);
    DailyBonusPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* bar = popup->Monthly();
    ASSERT_NE(bar, nullptr);
    // 1/28 is about 0.036, so the bar shows its minimum of 0.049 instead.
    EXPECT_FLOAT_EQ(bar->SliderValue(), 0.049f) << "1 of 28 is below the clamp";
    // Both tooltips belong to chest 0, so the change from 228 to 124 comes from the bundle alone,
    // six items against three.
    bar->ShowPrizeTooltip(
        SkuBundle{SkuItem(1, 1), SkuItem(6, 1), SkuItem(7, 1), SkuItem(8, 1), SkuItem(9, 1), SkuItem(10, 1)}, 0);
    EXPECT_EQ(bar->TooltipY(), 228.0f);
    bar->ShowPrizeTooltip(SkuBundle{SkuItem(1, 1), SkuItem(6, 1), SkuItem(7, 1)}, 0);
    EXPECT_EQ(bar->TooltipY(), 124.0f);
    EXPECT_FALSE(bar->IsChestStamped(0)) << "nothing collected: one active day of 2";
}

TEST_F(DayCalendarPopupTest, HidingThePopupEndsItsSteps) {
    Configure();
    Start();
    DailyBonusPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const Engine::ObjectPtr<DailyBonusPopup> held(popup);
    popup->Hide(true);
    // Without a chest the gift reaches its tap within 25 steps, as the tests above show, so 60
    // would be ample for a sequence that was still running.
    Step(60);
    EXPECT_TRUE(!held || !held->WaitsForTap()) << "no step ran after the hide";
}

TEST_F(DayCalendarPopupTest, TheReturningPlayersCalendarCollectsItsDayAndFillsTheSlider) {
    Configure({28}, 5, 7);
    Start();
    std::shared_ptr<DormantCalendarCampaign> campaign;
    // This only makes sure that a campaign is running. The action below isn't handed one, unlike
    // the daily action.
    ASSERT_TRUE(dormant->TryGetCampaign(campaign));
    for (std::int32_t day = 1; day <= 5; ++day) {
        placements->Invoke(std::make_shared<DormantCalendarAction>((*placements)["LevelStarted"], nullptr), 0);
        Step(4);
        auto* popup =
            dynamic_cast<DormantCalendarPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::dormant_calendar));
        ASSERT_NE(popup, nullptr) << "day " << day;
        ASSERT_NE(popup->Reward(), nullptr) << "day " << day;
        Step(5);
        // Days count from 1 here, unlike the tabs of the daily popup. The slider is the share of
        // days collected, so day 3 gives 3/5 = 0.6.
        EXPECT_TRUE(popup->IsDayStamped(day)) << "day " << day;
        EXPECT_NEAR(popup->SliderValue(), day / 5.0f, 1e-4) << "day " << day;
        if (day == 5) {
            EXPECT_EQ(popup->DaySkuCount(5), 6) << "eight SKUs: six shown";
            EXPECT_EQ(popup->RewardItemCount(), 8);
        }
        EXPECT_TRUE(OnScreen("] Close"));
        popup->Hide(true);
        Step(5);
        // The clock moves before Update, which then works with the new day and makes its reward
        // ready for the next round.
        calendar.clock->Advance(std::chrono::hours(24));
        dormant->Update();
    }
}

// The placements' auto-collect: the first-days grant, the first "AppLoaded" only, every "BackToLobby", and the
// permission in-app after the first popup of the installation.
class DailyBonusActionTest : public DayCalendarPopupTest {
protected:
    // The count of "AppLoaded" raises is static and would otherwise carry over into the next test.
    ~DailyBonusActionTest() override { DailyBonusAction::ResetForTests(); }

    // The player at `level`, installed `hours` ago.
    void Player(std::int32_t level, std::int32_t hours) {
        PlayerDto dto;
        dto.uid = "u";
        dto.l = level;
        // With 60 hours the installation falls on 8 March at 00:00, two and a half days before the
        // clock's noon of 10 March, so today is the player's third calendar day.
        dto.tsi = DateTimeUtility::ToUnixTimestamp(calendar.clock->UtcNow() - std::chrono::hours(hours));
        calendar.player->Initialize(dto);
    }
    // May come before Start, because the daily feature is looked up when a placement is raised and
    // not here. The preferences are a plain map, so a test can read them or clear them like a new
    // installation.
    void Register() {
        Presentation::DayCalendarActionServices services;
        services.DailyBonus = [this] { return daily; };
        services.Player = [this]() -> std::shared_ptr<IPlayer> { return calendar.player; };
        services.HasPreference = [this](const char* key) { return preferences.count(key) > 0; };
        services.SetPreference = [this](const char* key, std::int32_t value) { preferences[key] = value; };
        services.NotificationsAllowed = [this] { return notificationsAllowed; };
        // The message is replaced by an action that records its id, so it appears among the shown
        // names as "ran in-app 7".
        services.InAppMessage = [this](std::int32_t id, Popups::FunnelPtr) -> UiActionPtr {
            return Ran("in-app " + std::to_string(id));
        };
        DailyBonusAction::RegisterPlacements(std::move(services), *placements);
    }
    // Raises the placement and closes the popup it shows (as cancelled), returning what was shown.
    Strings Raise(const char* placement) {
        placements->Invoke(placement);
        Step(4);
        // A popup can be loaded without showing, so it is hidden only if it is on screen. The
        // steps after that give an action that follows the closing time to run before the list is
        // read.
        if (auto* popup = dynamic_cast<DailyBonusPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::daily_bonus));
            popup != nullptr && popup->IsShowing()) {
            popup->Hide(true);
        }
        Step(10);
        return Shown();
    }

    std::map<std::string, std::int32_t> preferences;
    bool notificationsAllowed = false;
};

TEST_F(DailyBonusActionTest, ANewPlayerOnTheThirdDayGetsDayOneSilentlyAndThePopupOnlyFromItsAutoCollectDay) {
    struct Case {
        const char* what;
        std::vector<std::string> dx;
        std::int32_t dayIndex;
        bool granted;
        bool opens;
    };
    // With level 5 below the key's 10, the first row pays day 1 alone, 100 coins. The second pays
    // the same and then opens the popup for day 2, 100 + 200 = 300. The third starts past day 1,
    // so nothing is granted and nothing opens.
    const Case cases[] = {
        {"level 5 of 10, day index 0", {"auto_collect_from_level", "10"}, 0, true, false},
        {"the day key 2", {"auto_collect_from_level", "10", "auto_collect_from_day", "2"}, 0, true, true},
        {"day index 1", {"auto_collect_from_level", "10"}, 1, false, false},
    };
    Register();
    for (const Case& c : cases) {
        // State, config, context and player are all set before Start, so that each case begins as
        // a new player with its own `dx`.
        calendar.player->Features().SetValue("SevenDaysBonus", std::nullopt);
        Configure({28}, -1, 0, c.dx);
        calendar.context.reset();
        Player(5, 60);
        Start();
        if (c.dayIndex > 0) {
            // The table counts days from 0 and the cheat from 1, so index 1 is active day 2.
            daily->Cheats().SetActiveDay(c.dayIndex + 1);
        }
        const std::int64_t coins = Held();
        const Strings shown = Raise("BackToLobby");
        // Day 1 silently; the popup, when it opens, collects day 2 (200).
        EXPECT_EQ(Held() - coins, (c.granted ? 100 : 0) + (c.opens ? 200 : 0)) << c.what;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "daily_bonus"), c.opens ? 1 : 0) << c.what;
        if (c.granted && !c.opens) {
            std::shared_ptr<DailyBonusCampaign> campaign;
            ASSERT_TRUE(daily->TryGetCampaign(campaign));
            // The silent grant moves the calendar on without a wait: the clock hasn't advanced,
            // and day 2 can already be collected.
            EXPECT_EQ(campaign->DayIndex(), 1) << c.what;
            EXPECT_TRUE(campaign->CanCollectReward()) << c.what << ": day 2 ready";
        }
    }
}

TEST_F(DailyBonusActionTest, OnlyTheFirstAppLoadedOfARunOpensThePopupAndEveryBackToLobbyMay) {
    Configure({28}, -1, 0, {"auto_collect_from_day", "0"});
    Start();
    Register();
    EXPECT_EQ(Raise("AppLoaded"), Strings{"daily_bonus"});
    // A timer in the past makes the next reward ready at once. The empty result that follows is
    // thus due to the second raise and not to a missing reward, and "BackToLobby" then opens the
    // popup for that same reward.
    daily->Cheats().SetNextRewardTimerMinutes(-1);
    EXPECT_EQ(Raise("AppLoaded"), Strings{}) << "the second raise of the run";
    // The raise that opened nothing is counted as well.
    EXPECT_EQ(DailyBonusAction::AppLoadedCounter(), 2);
    EXPECT_EQ(Raise("BackToLobby"), Strings{"daily_bonus"});
}

TEST_F(DailyBonusActionTest, TheFirstClosedPopupAsksForNotificationsOnceAndNotWhereTheyAreAllowed) {
    Configure({28}, -1, 0, {"auto_collect_from_day", "0"});
    Start();
    // The id of the message is campaign data in text form and reaches the service as the number 7.
    daily->Data().SetValue("enable_notif_inapp", "7");
    Register();
    EXPECT_EQ(Raise("BackToLobby"), (Strings{"daily_bonus", "ran in-app 7"}));
    EXPECT_EQ(preferences[DailyBonusAction::FirstRewardCollectedKey], 1);
    daily->Cheats().SetNextRewardTimerMinutes(-1);
    EXPECT_EQ(Raise("BackToLobby"), Strings{"daily_bonus"}) << "once an installation";

    // Looks like a fresh installation again, so the allowed notifications are the one thing left
    // that holds the message back.
    preferences.clear();
    notificationsAllowed = true;
    daily->Cheats().SetNextRewardTimerMinutes(-1);
    EXPECT_EQ(Raise("BackToLobby"), Strings{"daily_bonus"});
    // The key is written even though no message ran, so the first popup counts as done in either
    // case.
    EXPECT_EQ(preferences.count(DailyBonusAction::FirstRewardCollectedKey), 1U);
}

} // namespace
} // namespace Corvella::Tillora::Testing
