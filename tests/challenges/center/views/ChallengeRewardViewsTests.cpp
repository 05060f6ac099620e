// The reward's face on a row (the "x" prefix, the infinity sign, the tile's own picture, the chest), the times of
// the collection animation with the mended fade wait, and the points bar's markers.

#include "challenges/center/views/ChallengeRewardFace.h"
#include "challenges/center/views/ChallengesRewardTimings.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

SkuItem RewardFaceItem(SkuId sku, std::int64_t amount) {
    return SkuItem(static_cast<std::uint16_t>(sku), amount);
}

TEST(ChallengeRewardFaceTest, OneItemShowsItsValueWithTheXPrefixExceptForCoins) {
    struct Case {
        SkuId sku;
        std::string amountText;
        bool infinityChild;
        std::string value;
        bool infinity;
    };
    const std::vector<Case> table = {
        {SkuId::Coins, "30", false, "30", false},           // coins: the number alone
        {SkuId::Hammer, "2", false, "x2", false},           // any other all-digit amount: "x"
        {SkuId::Hammer, "", false, "", false},              // no amount text: no prefix
        {SkuId::LivesUnlimited, "15m", true, "15m", false}, // a timed text: no prefix, no infinity
        {SkuId::LivesUnlimited, "", true, "", true},        // the infinity child beside an empty value
        {SkuId::LivesUnlimited, "3", true, "x3", true},     // and beside digits
        {SkuId::Coins, "1,000", false, "1,000", false},
    };
    for (const Case& c : table) {
        const SkuBundle bundle{RewardFaceItem(c.sku, 2)};
        ChallengeRewardReading reading;
        reading.AmountText = c.amountText;
        reading.InfinityChildActive = c.infinityChild;
        const ChallengeRewardFace face = ChallengeRewardFace::Of(&bundle, reading);
        EXPECT_TRUE(face.ShowIcon);
        EXPECT_FALSE(face.ShowChest);
        EXPECT_EQ(face.ValueText, c.value) << c.amountText;
        EXPECT_EQ(face.ShowInfinity, c.infinity) << c.amountText;
        EXPECT_TRUE(face.ApplyAssetSprite);
    }
}

TEST(ChallengeRewardFaceTest, ATileKeepsItsOwnPictureAndTheValueFollowsTheAmountTextsVisibility) {
    const SkuBundle tile{RewardFaceItem(SkuId::Tile, 1)};
    ChallengeRewardReading reading;
    reading.AmountText = "1";
    reading.AmountTextActive = false;
    const ChallengeRewardFace face = ChallengeRewardFace::Of(&tile, reading);
    EXPECT_FALSE(face.ApplyAssetSprite);
    EXPECT_TRUE(face.ShowIcon);
    EXPECT_FALSE(face.ShowValue);
    // Neither without an asset or an icon image.
    const SkuBundle hammer{RewardFaceItem(SkuId::Hammer, 1)};
    reading.HasAsset = false;
    EXPECT_FALSE(ChallengeRewardFace::Of(&hammer, reading).ApplyAssetSprite);
    reading.HasAsset = true;
    reading.HasIconImage = false;
    EXPECT_FALSE(ChallengeRewardFace::Of(&hammer, reading).ApplyAssetSprite);
}

TEST(ChallengeRewardFaceTest, NoRewardShowsNothingAndTwoItemsTheChest) {
    const SkuBundle empty;
    EXPECT_FALSE(ChallengeRewardFace::Of(nullptr, {}).ShowIcon);
    EXPECT_FALSE(ChallengeRewardFace::Of(nullptr, {}).ShowChest);
    EXPECT_FALSE(ChallengeRewardFace::Of(&empty, {}).ShowChest);
    const SkuBundle two{RewardFaceItem(SkuId::Coins, 50), RewardFaceItem(SkuId::Hammer, 1)};
    const ChallengeRewardFace chest = ChallengeRewardFace::Of(&two, {});
    EXPECT_TRUE(chest.ShowChest);
    EXPECT_FALSE(chest.ShowIcon);
}

TEST(ChallengeRewardFaceTest, OnlyDigitsAreNumeric) {
    EXPECT_TRUE(ChallengeRewardFace::IsOnlyNumeric(""));
    EXPECT_TRUE(ChallengeRewardFace::IsOnlyNumeric("0123456789"));
    for (const char* text : {"-1", "1.5", "1 ", "x2", "\xd9\xa3"}) {
        EXPECT_FALSE(ChallengeRewardFace::IsOnlyNumeric(text)) << text;
    }
}

TEST(ChallengesRewardTimingsTest, TheFadeWaitsForTheLastFlightAlsoWithoutIdleItems) {
    constexpr float Effect = 0.8f;
    struct Case {
        std::int32_t used;
        std::int32_t idle;
        float wait;
    };
    const std::vector<Case> table = {
        // 3 used, none idle: the counted 0.45 + 0.33 s would end before the last item lands; its flight starts
        // 0.3 s in and lasts the effect's 0.8 s, then 0.33 s.
        {3, 0, 0.3f + Effect + 0.33f},
        // 1 used, 2 idle: the longer counted wait stays, 0.15 + 2 × the effect + 0.33 s.
        {1, 2, 0.15f + 2 * Effect + 0.33f},
        {2, 1, 0.15f + Effect + 0.33f + 0.15f},
        {0, 3, 3 * Effect + 0.33f},
    };
    for (const Case& c : table) {
        EXPECT_NEAR(ChallengesRewardTimings::FadeWait(c.used, c.idle, Effect), c.wait, 1e-5) << c.used << "/" << c.idle;
        // The wait never ends before the last flight does.
        if (c.used > 0) {
            EXPECT_GE(ChallengesRewardTimings::FadeWait(c.used, c.idle, Effect),
                      ChallengesRewardTimings::FlyDelay(c.used - 1) + Effect + ChallengesRewardTimings::LandingSeconds -
                          1e-5f);
        }
    }
    // A short effect leaves the counted wait: 0.45 + 0.33 s for 3 used.
    EXPECT_NEAR(ChallengesRewardTimings::FadeWait(3, 0, 0.1f), 0.78f, 1e-5);
}

TEST(ChallengesRewardTimingsTest, ItemsPopUpOneAfterAnotherAndFlyAfterTheirHold) {
    EXPECT_NEAR(ChallengesRewardTimings::ShowDelay(0), 0.3f, 1e-6);
    EXPECT_NEAR(ChallengesRewardTimings::ShowDelay(2), 0.6f, 1e-6);
    EXPECT_NEAR(ChallengesRewardTimings::FlyStart(3), 0.3f + 0.45f + 1.4f, 1e-6);
    EXPECT_NEAR(ChallengesRewardTimings::FadeStart(1.0f), 0.9f, 1e-6);
}

TEST(ChallengeProgressMarkersTest, ThreeMarkersSitAtAThirdTwoThirdsAndTheEnd) {
    constexpr float Left = -300;
    constexpr float Width = 600;
    constexpr float Marker = 40;
    const std::vector<float> expected = {-120, 80, 280};
    for (std::int32_t i = 1; i <= 3; ++i) {
        const float percent = ChallengeProgressMarkers::Percent(i, 3);
        EXPECT_NEAR(ChallengeProgressMarkers::AnchoredX(Left, Width, percent, Marker), expected[i - 1], 1e-3) << i;
    }
    // A percent past the bar is held at its end.
    EXPECT_NEAR(ChallengeProgressMarkers::AnchoredX(Left, Width, 1.5f, Marker), 280, 1e-3);
    EXPECT_NEAR(ChallengeProgressMarkers::Percent(1, 0), 1, 1e-6);
}

} // namespace
} // namespace Corvella::Tillora
