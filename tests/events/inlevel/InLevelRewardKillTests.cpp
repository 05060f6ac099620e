// A child process plays won levels over real files (the save file with the coins and the feature states) and is
// killed at random moments: each level takes its reward items, the end-level reward of its completed screen and,
// at its win, the award of the collected items, then the won level's save writes it all. After every restart the
// coins are exactly what the recorded levels paid: a reward is paid once, with the save of its level.

#include "InLevelTestSupport.h"

#include "store/engine/PurchaseKillSupport.h"

#include "support/KilledChild.h"
#include "support/ScratchFolder.h"

#include "features/framework/product/FeatureContext.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int64_t ItemCoins = 15;
constexpr std::int64_t EndLevelCoins = 30;
constexpr std::int32_t ItemCapacity = 100000;
// Stands for the level progress of the won level's save: the levels won so far.
constexpr const char* WonLevelsKey = "WonLevels";

struct InLevelShop {
    explicit InLevelShop(PurchaseWorld& world) {
        rewardRecords->config->c.emplace();
        rewardRecords->config->c->push_back(Tillora::Testing::InGameRewardsWorld::Campaign(
            1, {Tillora::Testing::RewardItem(1, 0, ItemCapacity, ItemCoins)}));
        endRecords->config->c.emplace();
        endRecords->config->c->push_back(Tillora::Testing::EndLevelWorld::Campaign(1, ItemCapacity, -1, EndLevelCoins));
        rewards = Make<Tillora::InGameRewardsFeature>(world, rewardRecords);
        endLevel = Make<Tillora::EndLevelRewardFeature>(world, endRecords);
    }

    template <typename F, typename Records>
    std::shared_ptr<F> Make(PurchaseWorld& world, const std::shared_ptr<Records>& records) {
        auto services = std::make_shared<ServiceRegistry>();
        Tillora::Testing::ServeFeature(*services, world.players.player, world.clock, segments, records);
        auto feature = std::make_shared<F>(std::make_shared<Tillora::FeatureContext>(services));
        InitializeAlone([feature] { return feature->InitializeAsync({}); });
        return feature;
    }

    std::shared_ptr<Tillora::Testing::ListedSegments> segments =
        std::make_shared<Tillora::Testing::ListedSegments>(std::vector<std::int32_t>{0, 351, 376});
    std::shared_ptr<Tillora::Testing::TaggedRecords<Tillora::InGameRewardConfig>> rewardRecords =
        std::make_shared<Tillora::Testing::TaggedRecords<Tillora::InGameRewardConfig>>(
            "inGameReward", std::make_shared<Tillora::InGameRewardConfig>());
    std::shared_ptr<Tillora::Testing::TaggedRecords<Tillora::EndLevelRewardConfig>> endRecords =
        std::make_shared<Tillora::Testing::TaggedRecords<Tillora::EndLevelRewardConfig>>(
            "endLevelReward", std::make_shared<Tillora::EndLevelRewardConfig>());
    std::shared_ptr<Tillora::InGameRewardsFeature> rewards;
    std::shared_ptr<Tillora::EndLevelRewardFeature> endLevel;
};

using InLevelGame = ShopGame<InLevelShop>;

std::int32_t WonLevels(const InLevelGame& game) {
    std::string text;
    game.game.world.players.player->Features().TryGetValue(WonLevelsKey, text);
    return text.empty() ? 0 : std::stoi(text);
}

// One level from its start to its won save, as the level flow runs it.
void PlayOneLevel(InLevelGame& game) {
    auto& player = *game.game.world.players.player;
    auto& shop = *game.shop;
    const std::int32_t level = WonLevels(game) + 1;
    player.SetLevel(level);
    std::vector<std::shared_ptr<Tillora::InGameRewardItem>> items;
    Tillora::SkuBundle collected;
    if (shop.rewards->TryGetInGameRewardsCampaignsItems(false, items)) {
        for (const auto& item : items) {
            item->DecreaseCapacity();
            collected.Add(item->FirstReward());
        }
        shop.rewards->UpdateSaveState();
    }
    // The level-completed screen, then the win's award and the won level's save in the same frame.
    Tillora::SkuBundle endReward;
    if (shop.endLevel->TryTakeReward(endReward)) {
        player.Inventory().Add(endReward, Tillora::SkuTransactionContext("EndLevelReward", "LevelScreen", nullptr));
    }
    shop.rewards->Award(level, collected, shop.rewards->CreateFunnel("test", "won"));
    player.Features().SetValue(WonLevelsKey, std::to_string(level));
    game.game.saves->Save(false, {}, true);
}

TEST(InLevelRewardKillTest, KilledAtAnyMomentEveryWonLevelPaidItsRewardsOnce) {
    const auto console = std::make_shared<QuietConsole>();
    Engine::LogHandlerScope quiet(console);
    const std::vector<std::string> keys{"InGameReward", "EndLevelReward", WonLevelsKey};
    Corvella::Testing::ScratchFolder folder;
    std::int64_t base = 0;
    {
        InLevelGame first(folder.Path(), keys);
        base = first.game.world.Coins();
        ASSERT_TRUE(first.shop->rewards->IsInitializedAndEnabled());
        ASSERT_TRUE(first.shop->endLevel->IsInitializedAndEnabled());
        first.game.saves->Save(false, {}, true);
    }
    std::int32_t lastWon = 0;
    for (int round = 0; round < 10; ++round) {
        const auto delay = std::chrono::microseconds(300 + 1900 * round);
        SCOPED_TRACE("round " + std::to_string(round) + " killed after " + std::to_string(delay.count()) + " us");
        const auto child = Corvella::Testing::KilledChild::Run(
            [&](int report) {
                InLevelGame game(folder.Path(), keys);
                Corvella::Testing::KilledChild::Report(report, Corvella::Testing::KilledChild::ReadyReport);
                for (;;) {
                    PlayOneLevel(game);
                }
            },
            Corvella::Testing::KillTime(delay));
        ASSERT_TRUE(child.killed);
        InLevelGame restarted(folder.Path(), keys);
        const std::int32_t won = WonLevels(restarted);
        EXPECT_GE(won, lastWon);
        lastWon = won;
        EXPECT_EQ(restarted.game.world.Coins(), base + won * (ItemCoins + EndLevelCoins))
            << "each won level paid its item and its end-level reward once";
        std::shared_ptr<Tillora::InGameRewardsCampaign> campaign;
        ASSERT_TRUE(restarted.shop->rewards->Campaigns().TryGetCampaign(1, campaign));
        EXPECT_EQ(campaign->Items().front()->Capacity(), ItemCapacity - won) << "one appearance per won level";
        ASSERT_TRUE(restarted.shop->endLevel->Model());
        EXPECT_EQ(restarted.shop->endLevel->Model()->Capacity, ItemCapacity - won);
    }
    EXPECT_GT(lastWon, 0) << "the child won levels before it was killed";
}

} // namespace
} // namespace Corvella::Store::Testing
