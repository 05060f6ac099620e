// The stamp card popup's action over the feature on a manual clock and the store actions' popup scene: a complete
// card at "AppLoaded" opens the popup once with one new stamp, closing it grants the card's reward once (saved at
// once) and the collect popup shows it; an incomplete card, or a second raise with the integer parameter set, opens
// nothing.

#include "store/actions/StoreActionTestSupport.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include "rewards/popups/StampCardAction.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::StampCardAction;
using Presentation::StampCardPopupData;

// The stamp card popup: remembers what it was shown with; the test hides it.
class StampCardPopupProbe final : public Popups::GenericPopup<StampCardPopupData, Popups::DummyPopupData> {
public:
    std::vector<std::int32_t> counts;

protected:
    void OnShowing(std::shared_ptr<StampCardPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override {
        GenericPopup::OnShowing(inData, completionAware);
        counts.push_back(inData ? inData->NewStampcardCounter : -1);
    }
};

class StampCardActionTest : public StoreActionTest {
protected:
    StampCardActionTest() {
        stampPopup = ScenePopup<StampCardPopupProbe>(Popups::PopupID::stamp_card_popup);
        world.Serve(std::make_shared<ListedSegments>(std::vector<std::int32_t>{0, 509}), records);
        StampCardCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.ci = 3;
        campaign.mp = 1.5F;
        campaign.dc = 30;
        campaign.d = 604800;
        records->config = std::make_shared<StampCardConfig>();
        records->config->sg = Segments::LogicGate::And;
        records->config->c.emplace();
        records->config->c->push_back(campaign);
        feature = std::make_shared<StampCardFeature>(std::make_shared<FeatureContext>(world.services), nullptr);
        world.Pump(feature->InitializeAsync({}));
    }

    void Stamps(std::int64_t count) {
        world.player->Inventory().Add(SkuBundle({SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 100),
                                                 SkuItem(static_cast<std::uint16_t>(SkuId::StampCard), count)}),
                                      SkuTransactionContext("Purchase", "Store", nullptr));
    }
    void Register() {
        Presentation::StampCardActionServices services;
        services.Feature = [this] { return feature; };
        services.SaveNow = [this] { ++saves; };
        // The fixture raised "AppLoaded" once already: the game's listener sees the raise of its start.
        StampCardAction::RegisterPlacements(std::move(services), *placements);
    }
    // Raises "AppLoaded" and hides the stamp card popup when it shows.
    void RaiseAppLoaded(std::int32_t parameter = 0) {
        placements->Invoke("AppLoaded", std::make_shared<PlacementArgs>(parameter));
        Step(4);
        if (stampPopup->IsShowing()) {
            stampPopup->Hide(true);
        }
        Step(10);
    }

    FeatureTestWorld world;
    std::shared_ptr<TaggedRecords<StampCardConfig>> records =
        std::make_shared<TaggedRecords<StampCardConfig>>("stampCard");
    std::shared_ptr<StampCardFeature> feature;
    StampCardPopupProbe* stampPopup = nullptr;
    int saves = 0;
};

TEST_F(StampCardActionTest, ACompleteCardAtStartOpensThePopupAndItsClosingPaysOnceThroughTheCollectPopup) {
    Register();
    Stamps(3);
    const std::int64_t coins = world.Coins();
    RaiseAppLoaded();
    EXPECT_EQ(stampPopup->counts, std::vector<std::int32_t>{1});
    // 100 × 1.5 + 100.
    EXPECT_EQ(world.Coins(), coins + 250);
    EXPECT_EQ(saves, 1);
    const std::vector<std::string> shown = Shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "welcome_back_gift"), shown.end());
    EXPECT_EQ(world.FeatureState("StampCard"), "");

    RaiseAppLoaded();
    EXPECT_EQ(stampPopup->counts, std::vector<std::int32_t>{1}) << "the paid card is gone";
    EXPECT_EQ(world.Coins(), coins + 250);
}

TEST_F(StampCardActionTest, AnIncompleteCardOrARaiseWithItsParameterSetOpensNothing) {
    Register();
    Stamps(2);
    RaiseAppLoaded();
    Stamps(1);
    RaiseAppLoaded(1);
    EXPECT_TRUE(stampPopup->counts.empty());
    EXPECT_EQ(saves, 0);
}

} // namespace
} // namespace Corvella::Tillora::Testing
