// The multiple promotion's popup from its shipped template: how its video panel pays (a video while one can
// show, else the coin price), each stage paid once however the video's flow answers, and a closed popup.

#include "promotions/MultiplePromotionTestSupport.h"

#include "promotions/popups/MultiplePromotionPopup.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using OfferType = MultiPromotionOfferType;

struct AskedVideo {
    std::string purchaseFunnelId;
    std::function<void()> rewarded;
    std::function<void()> ended;
};

// A free offer of 50 coins, then a video offer of three stages of 20 coins that falls back to 150 coins.
class MultiplePromotionPopupTest : public Popups::Testing::PopupTest {
protected:
    MultiplePromotionPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        MultiplePromotionPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::triple_promotion, "multiple_promotion_popup.json");

        MultiplePromotionOfferData video = PromotionOffer(2, OfferType::VideoReward, 3, 20);
        video.VideoRewardFallbackType = OfferType::Soft;
        video.Price = 150;
        promotion.Configure({Promotion(7, {PromotionOffer(1, OfferType::Free, 1, 50), video})});
        feature = promotion.Start();

        auto& popupServices = MultiplePromotionPopupServices::Current();
        popupServices.Feature = [this] { return feature; };
        popupServices.CanShowVideo = [this] { return videoReady; };
        popupServices.ShowVideo = [this](const std::string& id, std::function<void()> rewarded,
                                         std::function<void()> ended) {
            videos.push_back({id, std::move(rewarded), std::move(ended)});
        };
    }
    ~MultiplePromotionPopupTest() override {
        MultiplePromotionPopupServices::Current() = MultiplePromotionPopupServices();
        ReleaseScene();
    }

    // The popup shown, with its free offer claimed so that the video panel is the open one.
    MultiplePromotionPopup* ShowAtTheVideo() {
        EXPECT_TRUE(manager->Show(Popups::PopupID::triple_promotion));
        Run(0.5);
        auto* popup =
            dynamic_cast<MultiplePromotionPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::triple_promotion));
        if (popup != nullptr) {
            popup->Press(0);
        }
        return popup;
    }
    std::int32_t StagesDone() const {
        const MultiPromotionSaveData* record = feature->CurrentMultiPromotionSave();
        const MultiPromotionOfferSaveData* entry = record ? record->Find(2) : nullptr;
        return entry ? entry->CompletedStageCount : 0;
    }

    PromotionFixture promotion;
    std::shared_ptr<MultiplePromotionFeature> feature;
    bool videoReady = true;
    std::vector<AskedVideo> videos;
};

TEST_F(MultiplePromotionPopupTest, AVideoPaysOneStagePerWatchedVideoHoweverItsFlowAnswers) {
    MultiplePromotionPopup* popup = ShowAtTheVideo();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->PanelText(1), "20 Coins 3/3 [Watch]");
    const std::int64_t coins = promotion.Coins();

    popup->Press(1);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_FALSE(videos[0].purchaseFunnelId.empty());
    EXPECT_EQ(popup->PanelText(1), "20 Coins 3/3") << "no press while the video runs";
    popup->Press(1);
    EXPECT_EQ(videos.size(), 1u);

    videos[0].rewarded();
    videos[0].rewarded();
    videos[0].ended();
    EXPECT_EQ(StagesDone(), 1);
    EXPECT_EQ(promotion.Coins(), coins + 20) << "the reward of one stage, once";
    EXPECT_EQ(popup->PanelText(1), "20 Coins 2/3 [Watch]");

    // Not watched: nothing paid, the panel takes the next press.
    popup->Press(1);
    ASSERT_EQ(videos.size(), 2u);
    videos[1].ended();
    EXPECT_EQ(StagesDone(), 1);
    EXPECT_EQ(popup->PanelText(1), "20 Coins 2/3 [Watch]");
}

TEST_F(MultiplePromotionPopupTest, AVideoWatchedWhileThePopupClosedStillPaysItsStage) {
    MultiplePromotionPopup* popup = ShowAtTheVideo();
    ASSERT_NE(popup, nullptr);
    const std::int64_t coins = promotion.Coins();
    popup->Press(1);
    ASSERT_EQ(videos.size(), 1u);
    // The manager may destroy the popup as it closes: it is read through an engine pointer from here.
    const Engine::ObjectPtr<MultiplePromotionPopup> held(popup);
    popup->Hide(true);
    Run(0.5);
    ASSERT_TRUE(!held || !held->IsShowing());

    videos[0].rewarded();
    videos[0].rewarded();
    EXPECT_EQ(StagesDone(), 1);
    EXPECT_EQ(promotion.Coins(), coins + 20);
}

TEST_F(MultiplePromotionPopupTest, WithoutAVideoThePanelSellsForItsCoinPrice) {
    videoReady = false;
    MultiplePromotionPopup* popup = ShowAtTheVideo();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->PanelText(1), "20 Coins 3/3 [150]");

    SetBalance(*promotion.player, SkuId::Coins, 100);
    popup->Press(1);
    EXPECT_EQ(StagesDone(), 0) << "too few coins";
    EXPECT_EQ(promotion.Coins(), 100);
    EXPECT_EQ(popup->PanelText(1), "20 Coins 3/3 [150]");

    SetBalance(*promotion.player, SkuId::Coins, 200);
    popup->Press(1);
    EXPECT_TRUE(videos.empty());
    EXPECT_EQ(StagesDone(), 1);
    EXPECT_EQ(promotion.Coins(), 70);
    EXPECT_EQ(popup->PanelText(1), "20 Coins 2/3 [150]");
}

} // namespace
} // namespace Corvella::Tillora::Testing
