// The double gift's popup over its shipped layout: each SKU of the reward gets a fly item under its place in the
// reward's grid, flying there from the pool root; a second showing reuses the items put away and leaves the
// places it does not need empty.

#include "ui/popups/framework/PopupTestSupport.h"

#include "events/gifts/screens/GiftPopups.h"
#include "events/gifts/screens/InGameFlyingGiftController.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineTestSupport.h"
#include "player/skus/SkuId.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/items/sku/SkuItemLayouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Popups::Testing {
namespace {

using Tillora::GenericUISkuItem;
using Tillora::RvGiftX2Popup;
using Tillora::RvGiftX2PopupInData;
using Tillora::SkuBundle;
using Tillora::SkuId;

// A double gift offering `reward`; it counts what it is told.
class OfferedDoubleGift final : public Tillora::IInLevelGiftSource {
public:
    Tillora::FlyGiftType GiftType() const override { return Tillora::FlyGiftType::Popup; }
    SkuBundle Reward() const override { return reward ? SkuBundle(*reward) : SkuBundle(); }
    bool TryGetSetup(std::int32_t&, std::int32_t&, bool&, bool&) override { return false; }
    UtcTime GetFinishTime(std::int32_t) override { return {}; }
    void ItemShown() override { ++shown; }
    void ItemSkipped() override {}
    void GiftButtonClickHandler() override {}
    void BoardCompleteHandler() override {}

    std::shared_ptr<const SkuBundle> reward;
    int shown = 0;
};

SkuBundle Reward(std::initializer_list<std::pair<SkuId, std::int64_t>> items) {
    SkuBundle bundle;
    for (const auto& [sku, amount] : items) {
        bundle.Add(Tillora::SkuItem(static_cast<std::uint16_t>(sku), amount));
    }
    return bundle;
}

class RvGiftX2PopupTest : public PopupTest {
protected:
    RvGiftX2PopupTest() {
        auto loader = PopupLayouts::CreateLoader();
        Tillora::SkuItemLayouts::Register(*loader, nullptr);
        RvGiftX2Popup::Register(*loader);
        manager->SetLayoutLoader(loader);
        // Kept in this game mode, so that a closed popup is shown again as the same instance.
        ShippedTemplate(PopupID::rv_gift_x2_popup, "rv_gift_x2_popup.json", GameMode::Word);
    }

    RvGiftX2Popup* Show(SkuBundle reward) {
        gift->reward = std::make_shared<const SkuBundle>(std::move(reward));
        EXPECT_TRUE(manager->Show(
            PopupID::rv_gift_x2_popup,
            std::make_shared<RvGiftX2PopupInData>(std::weak_ptr<Tillora::IFlyingGiftController>(gift)), nullptr));
        Run(0.1);
        return dynamic_cast<RvGiftX2Popup*>(manager->GetPopupByIdIfLoaded(PopupID::rv_gift_x2_popup));
    }

    std::shared_ptr<OfferedDoubleGift> gift = std::make_shared<OfferedDoubleGift>();
};

TEST_F(RvGiftX2PopupTest, EachSkuOfTheRewardFliesToItsPlaceAndASecondShowingReusesTheItems) {
    RvGiftX2Popup* popup = Show(Reward({{SkuId::Coins, 40}, {SkuId::Hammer, 1}}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(gift->shown, 1);
    ASSERT_NE(popup->_rewardPositions.Get(), nullptr);
    const auto& shown = popup->ShownFlyItems();
    ASSERT_EQ(shown.size(), 2u);
    Engine::Transform* places = popup->_rewardPositions->GetTransform();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        GenericUISkuItem* item = shown[i].Get();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
        EXPECT_EQ(item->GetTransform()->Parent(), places->GetChild(i)) << "item " << i << " under its place";
        const auto* flight = item->GetGameObject()->GetComponent<Effects::MoveByArcEffect>();
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(flight->StartAnchor(), popup->_poolRoot.Get()) << "from the pool root";
    }
    EXPECT_EQ(shown[0]->GetGameObject()->Name(), std::to_string(static_cast<int>(SkuId::Coins)));
    EXPECT_EQ(shown[1]->GetGameObject()->Name(), std::to_string(static_cast<int>(SkuId::Hammer)));
    GenericUISkuItem* first = shown[0].Get();
    GenericUISkuItem* second = shown[1].Get();

    popup->Hide(true);
    Run(0.5);
    RvGiftX2Popup* again = Show(Reward({{SkuId::Coins, 80}}));
    ASSERT_EQ(again, popup) << "not the kept instance";
    ASSERT_EQ(popup->ShownFlyItems().size(), 1u);
    GenericUISkuItem* reused = popup->ShownFlyItems()[0].Get();
    EXPECT_TRUE(reused == first || reused == second) << "a new fly item was made while two were put away";
    EXPECT_EQ(popup->IdleFlyItems().size(), 1u);
    EXPECT_FALSE(places->GetChild(1)->GetGameObject()->ActiveSelf()) << "the second place stays empty";
}

TEST_F(RvGiftX2PopupTest, NeitherTheShownNorTheKeptPopupHoldsTheGiftsSource) {
    // The popup and its in-data outlive the showing (the manager keeps the instance): a source they held would keep
    // the gift's services, and through them the game, alive past its end.
    RvGiftX2Popup* popup = Show(Reward({{SkuId::Coins, 40}}));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(gift->shown, 1);
    const std::weak_ptr<OfferedDoubleGift> shownGift = gift;
    gift.reset();
    EXPECT_TRUE(shownGift.expired()) << "the shown popup holds its source";
    popup->Hide(true);
    Run(0.5);

    gift = std::make_shared<OfferedDoubleGift>();
    ASSERT_EQ(Show(Reward({{SkuId::Coins, 80}})), popup);
    popup->Hide(true);
    Run(0.5);
    const std::weak_ptr<OfferedDoubleGift> keptGift = gift;
    gift.reset();
    EXPECT_TRUE(keptGift.expired()) << "the kept popup holds the source it showed";
}

TEST_F(RvGiftX2PopupTest, WithoutASourceThePopupLogsAndHidesAndOffersNothing) {
    struct Case {
        const char* name;
        bool withInData;
    };
    for (const Case& c : {Case{"the source gone before the showing", true}, Case{"no in-data", false}}) {
        SCOPED_TRACE(c.name);
        auto log = std::make_shared<Engine::Testing::CapturingLogHandler>();
        Engine::LogHandlerScope scope(log);
        std::shared_ptr<RvGiftX2PopupInData> inData;
        if (c.withInData) {
            auto gone = std::make_shared<OfferedDoubleGift>();
            inData = std::make_shared<RvGiftX2PopupInData>(std::weak_ptr<Tillora::IFlyingGiftController>(gone));
        }
        manager->Show(PopupID::rv_gift_x2_popup, inData, nullptr);
        Run(0.5);
        EXPECT_TRUE(log->Contains(Engine::LogType::Error, RvGiftX2Popup::MissingSourceError));
        auto* popup = dynamic_cast<RvGiftX2Popup*>(manager->GetPopupByIdIfLoaded(PopupID::rv_gift_x2_popup));
        EXPECT_TRUE(popup == nullptr || !popup->GetGameObject()->ActiveSelf()) << "still shown";
    }
    // A popup that hid for want of a source shows the next gift as usual.
    RvGiftX2Popup* popup = Show(Reward({{SkuId::Coins, 40}}));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    EXPECT_EQ(gift->shown, 1);
}

} // namespace
} // namespace Corvella::Popups::Testing
