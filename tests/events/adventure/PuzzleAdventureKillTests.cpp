// Opening the last piece reaches the save file with everything it pays: a child restores a campaign with five of
// its six pieces open from a real save file (the coins, the shovels and the adventure's state, written by the save
// manager whenever the player record changes, as the game writes it), buys the last piece and is killed at each
// step of the opening and at random moments. Every restart finds either the piece closed with its shovels and no
// campaign reward, or the piece open, its shovels gone, the campaign completed and its reward paid; buying again
// after the restart pays only what the file lacks, so the campaign reward is paid exactly once. The same for the
// collection's wall of that campaign, paid at its first drawing.

#include "AdventureTestSupport.h"

#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "player/record/SkuTransactionContext.h"

#include "framework/json/FieldBasedJson.h"
#include "framework/json/Json.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr std::int64_t StartShovels = 100;
constexpr std::int64_t LastPiecePrice = 3;
constexpr std::int64_t CampaignCoins = 200;

enum class OpeningStep {
    Paid,        // an inventory change of the opening made, the rest not yet
    BeforeWrite, // the record changed, the file not written yet
    AfterWrite,  // the file holds the opening
};

// The coins, the shovels and the adventure's state, as one member of the save file.
class AdventureRecord final : public ISaveable {
public:
    explicit AdventureRecord(std::shared_ptr<Player2> player) : player_(std::move(player)) {}
    std::string SaveId() const override { return "player"; }
    std::any Save(std::any*) override {
        JsonTreeMap map;
        map["coins"] = player_->Inventory().GetAmount(SkuId::Coins);
        map["shovels"] = player_->Inventory().GetAmount(SkuId::Shovel);
        std::string state;
        player_->Features().TryGetValue(PuzzleAdventureFeature::FeatureTag, state);
        map["state"] = state;
        std::string wall;
        player_->Features().TryGetValue(PuzzleAdventureCollectionFeature::FeatureTag, wall);
        map["wall"] = wall;
        return map;
    }

private:
    std::shared_ptr<Player2> player_;
};

struct SavedAdventure {
    std::int64_t coins = 0;
    std::int64_t shovels = 0;
    PuzzleAdventureFeatureState state;
    PuzzleAdventureCollectionFeatureState wall;
};

SavedAdventure ReadAdventure(const std::optional<Json::JsonValue>& member) {
    SavedAdventure saved;
    if (!member || !member->is_object()) {
        return saved;
    }
    saved.coins = member->value("coins", std::int64_t{0});
    saved.shovels = member->value("shovels", std::int64_t{0});
    const std::string text = member->value("state", std::string());
    if (!text.empty()) {
        saved.state = Json::FieldBased::FromJson<PuzzleAdventureFeatureState>(text);
    }
    const std::string wall = member->value("wall", std::string());
    if (!wall.empty()) {
        saved.wall = Json::FieldBased::FromJson<PuzzleAdventureCollectionFeatureState>(wall);
    }
    return saved;
}

void RestoreAdventure(Tillora::Testing::AdventureWorld& world, const std::optional<Json::JsonValue>& member) {
    const SavedAdventure saved = ReadAdventure(member);
    world.SetShovels(saved.shovels);
    if (saved.coins > 0) {
        world.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), saved.coins), {});
    }
    std::string text;
    std::string wall;
    if (member && member->is_object()) {
        text = member->value("state", std::string());
        wall = member->value("wall", std::string());
    }
    world.player->Features().SetValue(PuzzleAdventureFeature::FeatureTag, text);
    world.player->Features().SetValue(PuzzleAdventureCollectionFeature::FeatureTag, wall);
}

// One start of the game: campaign 1 of six pieces of 3 shovels each, no piece reward, 200 coins when complete.
struct AdventureKillGame : Tillora::Testing::AdventureWorld {
    AdventureKillGame() {
        auto campaign = Tillora::Testing::AdventureCampaign(1);
        campaign.r = Tillora::Testing::AdventureCoins(CampaignCoins);
        records->adventure->c->push_back(campaign);
    }
};

class PuzzleAdventureKillTest : public SaveManagerTest {
protected:
    // The file before every round: five pieces open, 100 shovels, no coins.
    void PrepareFile() {
        AdventureKillGame game;
        game.SetShovels(StartShovels + 5 * LastPiecePrice);
        game.StartAdventure();
        game.adventure->SetCampaignAsActive(game.adventure->Campaigns().at(1));
        for (std::int32_t piece = 1; piece <= 5; ++piece) {
            ASSERT_EQ(game.adventure->OpenPiece(piece, false, nullptr).Outcome, PuzzleAdventureOpening::Result::Opened);
        }
        ASSERT_EQ(game.Shovels(), StartShovels);
        manager = MakeManager();
        manager->Init();
        manager->Register(std::make_shared<AdventureRecord>(game.player));
        manager->SaveLocal();
    }

    [[noreturn]] void OpenAndDie(const Corvella::Testing::KillRound<OpeningStep>& round, int reportFd) {
        AdventureKillGame game;
        manager = MakeManager();
        manager->Init();
        RestoreAdventure(game, manager->LoadSave("player"));
        manager->Register(std::make_shared<AdventureRecord>(game.player));
        game.StartAdventure();
        Corvella::Testing::KillPoint<OpeningStep> at(round);
        EventSubscription paid = game.player->Inventory().Changed().Subscribe([&] { at(OpeningStep::Paid); });
        EventSubscription written = game.player->Changed().Subscribe([&] {
            at(OpeningStep::BeforeWrite);
            manager->SaveLocal();
            at(OpeningStep::AfterWrite);
        });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        const auto opening = game.adventure->OpenPiece(6, false, nullptr);
        Corvella::Testing::KilledChild::Report(reportFd, opening.CampaignFinished ? 1 : 0);
        for (;;) {
            ::pause();
        }
    }

    void Restart(const Corvella::Testing::KillRound<OpeningStep>& round, const Corvella::Testing::KilledChild& died) {
        manager = MakeManager();
        manager->Init();
        const SavedAdventure saved = ReadAdventure(manager->LoadSave("player"));
        ASSERT_EQ(saved.state.cid, 1);
        const bool open = saved.state.ps.size() == 6 && saved.state.ps[5].r;
        const bool completed = std::find(saved.state.completedIds.begin(), saved.state.completedIds.end(), 1) !=
                               saved.state.completedIds.end();
        EXPECT_EQ(open, completed) << "the last piece open exactly when the campaign is completed";
        EXPECT_EQ(saved.coins, open ? CampaignCoins : 0) << "the campaign reward saved with its completion";
        EXPECT_EQ(saved.shovels, open ? StartShovels - LastPiecePrice : StartShovels) << "the price with its piece";
        if (round.step) {
            EXPECT_EQ(open, *round.step == OpeningStep::AfterWrite) << "only the written opening is kept";
        } else if (died.lastReport == 1) {
            EXPECT_TRUE(open) << "an opening reported done was lost";
        }

        AdventureKillGame game;
        RestoreAdventure(game, manager->LoadSave("player"));
        game.StartAdventure();
        const auto again = game.adventure->OpenPiece(6, false, nullptr);
        EXPECT_EQ(again.Outcome == PuzzleAdventureOpening::Result::Opened, !open)
            << "an opening after the restart happens only when the file lacks it";
        EXPECT_EQ(game.Coins(), CampaignCoins) << "the campaign reward paid exactly once";
        EXPECT_EQ(game.Shovels(), StartShovels - LastPiecePrice) << "the last piece charged exactly once";
        PuzzleAdventureFeature::CampaignPtr campaign;
        ASSERT_TRUE(game.adventure->TryGetPuzzleAdventureCampaign(1, campaign));
        EXPECT_TRUE(game.adventure->IsCampainCompleted(1));
    }
};

TEST_F(PuzzleAdventureKillTest, KilledAtAnyMomentOfTheLastPieceTheCampaignRewardIsPaidExactlyOnce) {
    Corvella::Testing::RunKillRoundsFromFreshStarts(
        {OpeningStep::Paid, OpeningStep::BeforeWrite, OpeningStep::AfterWrite}, 20270103, 12, [this] { PrepareFile(); },
        [this](const Corvella::Testing::KillRound<OpeningStep>& r, int fd) { OpenAndDie(r, fd); },
        [this](const Corvella::Testing::KillRound<OpeningStep>& r, const Corvella::Testing::KilledChild& died) {
            Restart(r, died);
        });
}

constexpr std::int64_t WallCoins = 500;

// The wall of campaign 1 is paid at its first drawing after the campaign was finished: killed at each step of the
// payment and at random moments, every restart finds the wall unpaid without its coins, or paid and completed with
// them; paying again after the restart pays only a wall the file lacks.
class PuzzleAdventureWallKillTest : public PuzzleAdventureKillTest {
protected:
    struct WallGame : AdventureKillGame {
        WallGame() { records->collection->c->push_back(Tillora::Testing::AdventureWall(3, {1}, WallCoins)); }
    };

    // The file before every round: campaign 1 finished (its 200 coins), the wall started, not paid.
    void PrepareWallFile() {
        WallGame game;
        game.SetShovels(StartShovels);
        game.StartCollection();
        game.adventure->SetCampaignAsActive(game.adventure->Campaigns().at(1));
        for (std::int32_t piece = 1; piece <= 6; ++piece) {
            game.adventure->OpenPiece(piece, false, nullptr);
        }
        ASSERT_TRUE(game.adventure->IsCampainCompleted(1));
        manager = MakeManager();
        manager->Init();
        manager->Register(std::make_shared<AdventureRecord>(game.player));
        manager->SaveLocal();
    }

    [[noreturn]] void PayAndDie(const Corvella::Testing::KillRound<OpeningStep>& round, int reportFd) {
        WallGame game;
        manager = MakeManager();
        manager->Init();
        RestoreAdventure(game, manager->LoadSave("player"));
        manager->Register(std::make_shared<AdventureRecord>(game.player));
        game.StartCollection();
        Corvella::Testing::KillPoint<OpeningStep> at(round);
        EventSubscription paid = game.player->Inventory().Changed().Subscribe([&] { at(OpeningStep::Paid); });
        EventSubscription written = game.player->Changed().Subscribe([&] {
            at(OpeningStep::BeforeWrite);
            manager->SaveLocal();
            at(OpeningStep::AfterWrite);
        });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        const bool done = game.collection->TryCompleteWall(3, nullptr);
        Corvella::Testing::KilledChild::Report(reportFd, done ? 1 : 0);
        for (;;) {
            ::pause();
        }
    }

    void RestartWall(const Corvella::Testing::KillRound<OpeningStep>& round,
                     const Corvella::Testing::KilledChild& died) {
        manager = MakeManager();
        manager->Init();
        const SavedAdventure saved = ReadAdventure(manager->LoadSave("player"));
        const bool completed = std::find(saved.wall.completedIds.begin(), saved.wall.completedIds.end(), 3) !=
                               saved.wall.completedIds.end();
        EXPECT_EQ(saved.coins, CampaignCoins + (completed ? WallCoins : 0)) << "the wall's coins with its mark";
        if (round.step) {
            EXPECT_EQ(completed, *round.step == OpeningStep::AfterWrite) << "only the written payment is kept";
        } else if (died.lastReport == 1) {
            EXPECT_TRUE(completed) << "a payment reported done was lost";
        }
        WallGame game;
        RestoreAdventure(game, manager->LoadSave("player"));
        game.StartCollection();
        EXPECT_EQ(game.collection->TryCompleteWall(3, nullptr), !completed)
            << "a payment after the restart only for a wall the file lacks";
        EXPECT_EQ(game.Coins(), CampaignCoins + WallCoins) << "the wall paid exactly once";
    }
};

TEST_F(PuzzleAdventureWallKillTest, KilledAtAnyMomentOfTheWallsPaymentItIsPaidExactlyOnce) {
    Corvella::Testing::RunKillRoundsFromFreshStarts(
        {OpeningStep::Paid, OpeningStep::BeforeWrite, OpeningStep::AfterWrite}, 20270104, 12,
        [this] { PrepareWallFile(); },
        [this](const Corvella::Testing::KillRound<OpeningStep>& r, int fd) { PayAndDie(r, fd); },
        [this](const Corvella::Testing::KillRound<OpeningStep>& r, const Corvella::Testing::KilledChild& died) {
            RestartWall(r, died);
        });
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
