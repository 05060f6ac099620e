// The money and reward paths of a new player's road against a killed game: a coin pack bought in the store (on the
// billing stand-in's sheet), the store's free coins for a watched video, the full piggy's break bought from its
// popup, and the daily bonus's popup of the next day. Each round starts from the same prepared data folder, does the
// path's step and kills the game outright (SIGKILL) at a random moment after it — from the press on, or once the
// reward's popup (the purchase's thanks, the video's reward) or the daily popup shows — then starts it again. After
// each kill the save holds the reward or not, never a part or twice; the billing stand-in's ledger and the save
// agree: a charge in the ledger is paid at the latest by the next start, once, in the save's payment history; a
// reward the game presented is in the save; and the restart reaches the lobby with the balance the save holds.
// Each shard's seed is printed (TILLORA_KILL_SEED replays one).

#include "BillingLedger.h"
#include "DailyBonusSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "PiggyScreensSession.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "StoreSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// The store's free card (a rewarded video) pays this.
constexpr std::int64_t FreeCardCoins = 20;
constexpr const char* VideoRewardShown = "Enjoy Your Reward!";

enum class KillPath {
    // The Bag of coins bought on the store's sheet: killed up to 2.5 s after the sheet's "Buy".
    CoinPack,
    // The Bag of coins bought: killed up to 1.5 s after its thanks showed.
    CoinPackRewardPopup,
    // The free card's video: killed up to 4 s after its press (the video playing, or waiting at its end).
    Video,
    // The free card's video watched to its end: killed up to 0.5 s after its close (the grant on the way).
    VideoClosed,
    // The free card's video watched and closed: killed up to 1.5 s after its reward popup showed.
    VideoRewardPopup,
    // The full piggy's break bought from its popup: killed up to 3 s after the sheet's "Buy".
    PiggyBreak,
    // The next day's daily popup: killed up to 0.6 s after it opened.
    DailyBonusOpened,
    // The next day's daily popup: killed up to 1.5 s after its "Tap to collect".
    DailyBonusCollected,
};

struct RoadKillShard {
    const char* name;
    KillPath path;
    int kills;
};

// 200 kills in all; the address sanitizer's build, whose every start is some three times slower, makes a quarter
// of them (it looks for memory faults on the same paths, not for the count).
int KillsOf(const RoadKillShard& shard) {
#if defined(TILLORA_ADDRESS_SANITIZED)
    return (shard.kills + 3) / 4;
#else
    return shard.kills;
#endif
}

class RoadKillSessionTest : public FarmSession, public ::testing::WithParamInterface<RoadKillShard> {
protected:
    RoadKillSessionTest() : FarmSession("road_kill") {
        if (Piggy()) {
            WriteShippedFolder(shipped_, TurnThePiggyScreensOnForTheLobby);
        }
    }
    ~RoadKillSessionTest() override {
        // A shard's folder is named after its parameter, inside a folder of the suite's test: both go.
        levels_.reset();
        std::error_code error;
        fs::remove_all(root_, error);
        fs::remove(root_.parent_path(), error);
    }

    bool Piggy() const { return GetParam().path == KillPath::PiggyBreak; }
    bool Daily() const {
        return GetParam().path == KillPath::DailyBonusOpened || GetParam().path == KillPath::DailyBonusCollected;
    }
    fs::path LedgerPath() const { return root_ / "data" / "billing_ledger.json"; }

    // A start of the game for the shard's path: over the piggy's copy with its popups read here, a day later with the
    // daily popup read here, or with the house's videos filled.
    std::unique_ptr<GameProcess> Start(std::vector<std::string> extra = {}) {
        if (Piggy()) {
            extra.insert(extra.end(), {"--shipped", shipped_.string()});
        } else if (Daily()) {
            extra.insert(extra.end(), {"--clock-offset", "1d"});
        } else if (GetParam().path == KillPath::Video || GetParam().path == KillPath::VideoClosed ||
                   GetParam().path == KillPath::VideoRewardPopup) {
            extra.insert(extra.end(), {"--ads-fill", "house"});
        }
        auto game = Launch(extra);
        game->AnswerPiggyBank(!Piggy());
        game->AnswerDailyBonus(!Daily());
        return game;
    }

    // The store's paths start each round as a new player's first start (a second start would open the first
    // level's start popup over the lobby).
    bool FirstStart() const { return !Piggy() && !Daily(); }

    // The data folder every other round starts from: a new player's first start, quit in the lobby (for the piggy,
    // the road to its full popup, quit there).
    void Prepare() {
        if (FirstStart()) {
            return;
        }
        auto game = Piggy() ? Start() : Launch();
        if (Piggy()) {
            PlayToTheFullPiggy(*game, *levels_);
        } else {
            game->AnswerDailyBonus(false);
            WaitForLobbyPlaySkippingStories(*game);
        }
        EXPECT_EQ(game->Quit(), 0);
        fs::remove_all(prepared_);
        fs::copy(root_ / "data", prepared_, fs::copy_options::recursive);
    }
    void Restore() {
        fs::remove_all(root_ / "data");
        fs::remove_all(root_ / "cache");
        if (!FirstStart()) {
            fs::copy(prepared_, root_ / "data", fs::copy_options::recursive);
        }
    }

    std::uint32_t Seed() const {
        if (const char* text = std::getenv("TILLORA_KILL_SEED")) {
            return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
        }
        return std::random_device()();
    }
    void Pause(int upToMilliseconds) {
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, upToMilliseconds)(random_)));
    }

    // The full piggy's popup over the lobby: opened by itself, or from the lobby's piggy button.
    std::string FullPiggyPopup(GameProcess& game) {
        const std::string screen = WaitSkippingStories(game, "the full piggy", [](const std::string& s) {
            return Contains(s, PiggyFull) || (ShowsLobbyPlay(s) && Contains(s, "Piggy 2,000/2,000"));
        });
        if (Contains(screen, PiggyFull)) {
            return screen;
        }
        game.Type(ButtonNumber(screen, "Piggy 2,000/2,000"));
        return game.WaitForScreen("the full piggy's popup",
                                  [](const std::string& s) { return Contains(s, PiggyFull); });
    }

    // The billing stand-in's sheet confirmed as the player does it.
    static void BuyOnTheSheet(GameProcess& game) {
        const std::string sheet = game.WaitForText("+ StoreSheet\n");
        game.Type(ButtonNumber(sheet, "Buy"));
    }

    // The path's step, and the kill at a random moment after it. Whether the game presented the reward before the
    // kill (then it has to be in the save); `coins`: the store's balance before the step, on the store's paths.
    bool StepAndKill(GameProcess& game, std::int64_t& coins) {
        bool presented = false;
        switch (GetParam().path) {
        case KillPath::CoinPack:
        case KillPath::CoinPackRewardPopup: {
            const std::string store = OpenStore(game, coins);
            game.Type(ScrollToStorePackButton(game, store, BoughtPack));
            BuyOnTheSheet(game);
            if (GetParam().path == KillPath::CoinPackRewardPopup) {
                presented = !game.WaitForText(PurchaseThanks).empty();
                Pause(1500);
            } else {
                Pause(2500);
            }
            break;
        }
        case KillPath::Video:
        case KillPath::VideoClosed:
        case KillPath::VideoRewardPopup: {
            const std::string store = OpenStore(game, coins);
            game.Type(ButtonNumber(store, "Watch"));
            if (GetParam().path == KillPath::VideoClosed) {
                const std::string ad = game.WaitForText("Reward earned");
                game.Type(ButtonNumber(ad, "Close"));
                Pause(500);
            } else if (GetParam().path == KillPath::VideoRewardPopup) {
                const std::string ad = game.WaitForText("Reward earned");
                game.Type(ButtonNumber(ad, "Close"));
                presented = !WaitSkippingStories(game, "the free coins presented", [](const std::string& s) {
                                 return Contains(s, VideoRewardShown) && Contains(s, "Coins +20\n");
                             }).empty();
                Pause(1500);
            } else {
                Pause(4000);
            }
            break;
        }
        case KillPath::PiggyBreak: {
            const std::string full = FullPiggyPopup(game);
            game.Type(ButtonNumber(full, "$4.99"));
            BuyOnTheSheet(game);
            Pause(3000);
            break;
        }
        case KillPath::DailyBonusOpened:
            game.WaitForScreen("the daily popup", ShowsDailyPopup);
            Pause(600);
            break;
        case KillPath::DailyBonusCollected:
            game.WaitForScreen("the daily reward to collect", [](const std::string& s) {
                return ShowsDailyPopup(s) && Contains(s, "] Tap to collect");
            });
            game.Type("Tap to collect");
            presented = true;
            Pause(1500);
            break;
        }
        game.Kill();
        return presented;
    }

    // What the path pays once.
    std::int64_t Reward() const {
        switch (GetParam().path) {
        case KillPath::CoinPack:
        case KillPath::CoinPackRewardPopup:
            return BoughtCoins;
        case KillPath::Video:
        case KillPath::VideoClosed:
        case KillPath::VideoRewardPopup:
            return FreeCardCoins;
        case KillPath::PiggyBreak:
            return PiggyScreensCapacity;
        case KillPath::DailyBonusOpened:
        case KillPath::DailyBonusCollected:
            return DailyBonusDayTwoCoins + DailyBonusFirstChestCoins;
        }
        return 0;
    }
    bool Bought() const {
        return GetParam().path == KillPath::CoinPack || GetParam().path == KillPath::CoinPackRewardPopup || Piggy();
    }

    // The start after the kill, up to the lobby once what it owes has been paid (`expected` coins, `paid` when the
    // reward is owed): the charge delivered again and presented, the break smashed, the daily popup collected again.
    void RestartToTheLobby(std::int64_t killed, std::int64_t expected, std::int64_t paid) {
        auto game = Start();
        if (Piggy() && expected == paid) {
            // (Smashed before the kill, the lobby shows the empty piggy at once.)
            EXPECT_FALSE(SmashToTheLobby(*game, expected).empty());
        } else if (Piggy()) {
            game->AnswerPiggyBank(true);
            const std::string lobby = WaitForLobbyCoins(*game, expected);
            EXPECT_TRUE(Contains(lobby, "Piggy 2,000/2,000")) << "the piggy stays full\n" << lobby;
        } else {
            if (Daily() && killed != expected) {
                CollectInTheDailyPopup(*game, "+150 Coins");
            }
            WaitForLobbyCoins(*game, expected);
        }
        EXPECT_EQ(game->Quit(), 0);
    }

    fs::path shipped_ = root_ / "shipped";
    fs::path prepared_ = root_ / "prepared";
    std::mt19937 random_;
};

TEST_P(RoadKillSessionTest, AKillAtAnyMomentNeverPaysTwiceNorLosesAPaidOrPresentedReward) {
    const std::uint32_t seed = Seed();
    random_.seed(seed);
    std::cout << "road kill shard " << GetParam().name << " seed " << seed << "\n";
    RecordProperty("seed", std::to_string(seed));
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::int64_t prepared = FirstStart() ? 0 : SavedBalances(ReadSave(prepared_ / "save.json")).coins;
    ASSERT_GE(prepared, 0);
    // Where the kills left the save: nothing paid yet, or paid.
    std::map<std::string, int> outcomes;
    for (int kill = 1; kill <= KillsOf(GetParam()); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of " + GetParam().name + ", seed " + std::to_string(seed));
        Restore();
        bool presented = false;
        std::int64_t shown = -1;
        {
            auto game = Start();
            presented = StepAndKill(*game, shown);
        }
        const std::int64_t base = FirstStart() ? shown : prepared;
        ASSERT_GE(base, 0);
        const std::int64_t paid = base + Reward();
        const Json::JsonValue killed = ReadSave(SavePath());
        ASSERT_TRUE(killed.is_object()) << "the save survives the kill";
        const std::int64_t coins = SavedBalances(killed).coins;
        EXPECT_TRUE(coins == base || coins == paid) << coins << " coins saved, from " << base;
        if (presented) {
            EXPECT_EQ(coins, paid) << "the reward was presented before the kill";
        }
        // A purchase is owed once the store has charged it: the ledger against the save.
        std::int64_t expected = coins;
        if (Bought()) {
            const StoreCharges charges = ReadStoreCharges(LedgerPath());
            ASSERT_LE(charges.charged.size(), 1u);
            expected = base + Reward() * static_cast<std::int64_t>(charges.charged.size());
            if (coins == paid) {
                EXPECT_EQ(charges.charged.size(), 1u) << "paid without a charge";
            }
        } else if (Daily()) {
            // The day's reward waits for the next start's popup when it was not saved.
            expected = paid;
        }
        ++outcomes[coins == paid ? "paid before the kill" : expected == paid ? "paid at the next start" : "not paid"];

        RestartToTheLobby(coins, expected, paid);
        const Json::JsonValue after = ReadSave(SavePath());
        EXPECT_EQ(SavedBalances(after).coins, expected) << "paid once";
        if (Bought() && expected == paid) {
            const StoreCharges charges = ReadStoreCharges(LedgerPath());
            ASSERT_EQ(charges.charged.size(), 1u);
            EXPECT_EQ(SavedPaymentsOf(after, charges.charged[0]), 1) << after.dump();
        }
        if (HasFailure()) {
            break;
        }
    }
    std::cout << "road kill shard " << GetParam().name << ":";
    for (const auto& [outcome, count] : outcomes) {
        std::cout << " " << count << " " << outcome << ";";
    }
    std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(Paths, RoadKillSessionTest,
                         ::testing::Values(RoadKillShard{"CoinPack1", KillPath::CoinPack, 15},
                                           RoadKillShard{"CoinPack2", KillPath::CoinPack, 15},
                                           RoadKillShard{"CoinPackRewardPopup1", KillPath::CoinPackRewardPopup, 15},
                                           RoadKillShard{"CoinPackRewardPopup2", KillPath::CoinPackRewardPopup, 15},
                                           RoadKillShard{"Video", KillPath::Video, 10},
                                           RoadKillShard{"VideoClosed", KillPath::VideoClosed, 10},
                                           RoadKillShard{"VideoRewardPopup", KillPath::VideoRewardPopup, 20},
                                           RoadKillShard{"PiggyBreak1", KillPath::PiggyBreak, 20},
                                           RoadKillShard{"PiggyBreak2", KillPath::PiggyBreak, 20},
                                           RoadKillShard{"DailyBonusOpened", KillPath::DailyBonusOpened, 30},
                                           RoadKillShard{"DailyBonusCollected", KillPath::DailyBonusCollected, 30}),
                         [](const ::testing::TestParamInfo<RoadKillShard>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Corvella::App::Testing

#endif
