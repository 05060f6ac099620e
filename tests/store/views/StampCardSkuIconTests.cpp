// The stamp-card icon of an offer's SKU: shown with the stamp or the free stamp while a campaign runs, and left
// as its layout set it without one.

#include "store/views/StampCardSkuIcon.h"

#include "platform/engine/GameObject.h"
#include "player/skus/SkuId.h"
#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

// The test keeps this object and flips `running` after handing it to an icon, so one icon can be
// checked both without and with a running campaign.
class StampCampaignSwitch final : public IStampCardCampaign {
public:
    bool running = false;
    bool IsCampaignRunning() const override { return running; }
};

class StampCardSkuIconTest : public Effects::Testing::EffectTest {
protected:
    // Both stamp objects are children of the icon, so their own active flags can be tested
    // separately from the icon's.
    StampCardSkuIcon* Icon(bool shownByLayout) {
        auto* icon = AddEffect<StampCardSkuIcon>("StampIcon");
        icon->GetGameObject()->SetActive(shownByLayout);
        icon->_stamp.Reset(Engine::GameObject::Create("Stamp", icon->GetGameObject()));
        icon->_freeStamp.Reset(Engine::GameObject::Create("FreeStamp", icon->GetGameObject()));
        icon->campaign = campaign;
        return icon;
    }
    std::shared_ptr<StampCampaignSwitch> campaign = std::make_shared<StampCampaignSwitch>();
};

TEST_F(StampCardSkuIconTest, WithoutACampaignTheIconKeepsItsLayoutsVisibilityWithOneItShowsTheStampOfItsSku) {
    const SkuItem stamp(static_cast<std::uint16_t>(SkuId::StampCard), 1);
    const SkuItem free(static_cast<std::uint16_t>(SkuId::StampCardFree), 1);
    // Both starting states are needed: an icon that was hidden or shown regardless of its layout
    // would pass with one of them.
    for (const bool shownByLayout : {true, false}) {
        SCOPED_TRACE(shownByLayout);
        campaign->running = false;
        StampCardSkuIcon* icon = Icon(shownByLayout);
        icon->Setup(stamp);
        EXPECT_EQ(icon->GetGameObject()->ActiveSelf(), shownByLayout);
        // Having no campaign object at all must behave like a campaign that is not running.
        icon->campaign = nullptr;
        icon->Setup(stamp);
        EXPECT_EQ(icon->GetGameObject()->ActiveSelf(), shownByLayout);

        icon->campaign = campaign;
        // In the round that starts hidden, Setup itself has to activate the icon.
        campaign->running = true;
        icon->Setup(stamp);
        EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(icon->_stamp->ActiveSelf());
        EXPECT_FALSE(icon->_freeStamp->ActiveSelf());
        // The same icon is set up again, so the stamp shown a moment ago must be switched off as
        // well as the free one switched on.
        icon->Setup(free);
        EXPECT_FALSE(icon->_stamp->ActiveSelf());
        EXPECT_TRUE(icon->_freeStamp->ActiveSelf());
    }
}

} // namespace
} // namespace Corvella::Tillora
