// The store's stamp card panel on the shipped store window's panel and list, over the feature on a manual clock
// and the store actions' popup scene (frames of 0.1 s drive the timer and the tweens): the card laid out with its
// stamps, timer and golden slot, the video button only on the next empty marked position, the panel hidden without a
// card or once its time is up, the collapse on a scroll and the expansion about four ticks later, and the video's
// stamp landing on the card.

#include "store/actions/StoreActionTestSupport.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include "rewards/popups/StampCardController.h"
#include "rewards/popups/StampCardView.h"
#include "store/popups/StorePopupPanels.h"

#include "player/skus/SkuId.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::ScrollViewDependsState;
using Presentation::StampCardController;
using Presentation::StampCardPanelEnvironment;
using Presentation::StampCardPanelServices;
using Presentation::StampCardView;
using Presentation::StampItem;

// The store window's list and the panels over it (the stamp card panel among them) as the game ships them, under a
// window of the store's size.
nlohmann::json ShippedStorePanel() {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "store_popup.json");
    const nlohmann::json store = nlohmann::json::parse(in);
    nlohmann::json window;
    for (const auto& child : store["children"]) {
        if (child["name"] == "Window") {
            window = child;
        }
    }
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& child : window["children"]) {
        if (child["name"] == "List" || child["name"] == "Panels") {
            kept.push_back(child);
        }
    }
    window["children"] = kept;
    return window;
}

// The stamp card panel within the shared panels the store window places.
constexpr const char* StampCardPath = "Panels/StorePanels/StampCard";

class StampCardPanelTest : public StoreActionTest {
protected:
    StampCardPanelTest() {
        world.Serve(std::make_shared<ListedSegments>(std::vector<std::int32_t>{0, 509}), records);
        auto loader = Popups::PopupLayouts::CreateLoader();
        StorePopupPanels::RegisterLayout(*loader, std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts");
        window = loader->Build(ShippedStorePanel(), container);
        controller = window->FindChild(StampCardPath)->GetComponent<StampCardController>();
        view = window->FindChild(std::string(StampCardPath) + "/Panel")->GetComponent<StampCardView>();
        insets = window->FindChild(StampCardPath)->GetComponent<ScrollViewDependsState>();
        list = window->FindChild("List")->GetComponent<Engine::UI::ScrollRect>();
    }
    ~StampCardPanelTest() override { ReleaseScene(); }

    // One campaign of `need` stamps with the video positions `ap`; a video shows when `videos` says so.
    void Start(std::int32_t need, std::vector<std::int32_t> ap = {}, std::int64_t duration = 604800) {
        StampCardCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.ci = need;
        campaign.mp = 1.5F;
        campaign.dc = 30;
        campaign.d = duration;
        campaign.ap = std::move(ap);
        records->config = std::make_shared<StampCardConfig>();
        records->config->sg = Segments::LogicGate::And;
        records->config->c.emplace();
        records->config->c->push_back(campaign);
        feature = std::make_shared<StampCardFeature>(std::make_shared<FeatureContext>(world.services), nullptr);
        world.Pump(feature->InitializeAsync({}));
    }
    void Buy(std::int64_t count, std::int64_t coins = 100) {
        SkuBundle bundle{SkuItem(static_cast<std::uint16_t>(SkuId::StampCard), count),
                         SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins)};
        world.player->Inventory().Add(bundle, SkuTransactionContext("Purchase", "Store", nullptr));
    }
    // The panel's services: the feature, videos while `videos` holds, a video that pays at once.
    std::shared_ptr<StampCardPanelServices> Services() {
        auto services = std::make_shared<StampCardPanelServices>();
        services->Feature = [this] { return feature; };
        services->CanShowRewardedVideo = [this](const std::string& placement) {
            asked.push_back(placement);
            return videos;
        };
        services->RunRewardedVideo = [this](const std::string& placement, const std::string& sender,
                                            const SkuBundle& reward, std::shared_ptr<const Funnel> funnel) {
            ran.push_back(placement + " " + sender + " " + (funnel && funnel->Source() ? *funnel->Source() : "-"));
            world.player->Inventory().Add(reward, SkuTransactionContext("RewardedVideo", sender, funnel));
        };
        services->RunInAppMessage = [this](std::int32_t id) { inApps.push_back(id); };
        return services;
    }
    void Show() {
        // The earlier scope puts back what it found before a new one is installed.
        scope.reset();
        scope = std::make_unique<StampCardPanelEnvironment::Scope>(Services());
        controller->SetFunnel(Funnel::Create("store", std::nullopt, std::nullopt));
        Step(1);
    }
    StampItem& Slot(std::size_t i) { return *view->_stampsCollection.at(i); }
    static bool VideoShown(StampItem& slot) { return slot._adsButton->GetGameObject()->ActiveSelf(); }
    std::vector<std::size_t> VideoSlots() {
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < view->_stampsCollection.size(); ++i) {
            if (VideoShown(Slot(i))) {
                shown.push_back(i);
            }
        }
        return shown;
    }
    bool PanelShown() const { return view->GetGameObject()->ActiveSelf(); }
    ScrollViewDependsState::Insets Insets() const { return insets->CurrentInsets(); }

    FeatureTestWorld world;
    std::shared_ptr<TaggedRecords<StampCardConfig>> records =
        std::make_shared<TaggedRecords<StampCardConfig>>("stampCard");
    std::shared_ptr<StampCardFeature> feature;
    std::unique_ptr<StampCardPanelEnvironment::Scope> scope;
    Engine::GameObject* window = nullptr;
    StampCardController* controller = nullptr;
    StampCardView* view = nullptr;
    ScrollViewDependsState* insets = nullptr;
    Engine::UI::ScrollRect* list = nullptr;
    bool videos = true;
    std::vector<std::string> asked;
    std::vector<std::string> ran;
    std::vector<std::int32_t> inApps;
};

TEST_F(StampCardPanelTest, ThePanelShowsTheCardWithItsStampsTimerAndGoldenSlot) {
    Start(3);
    Buy(1, 100);
    world.clock->Advance(std::chrono::seconds(1));
    Show();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(view->_counter->Text(), "1/3");
    EXPECT_EQ(view->_timer->Text(), "6d 23h");
    EXPECT_TRUE(view->_timerContainer->ActiveSelf());
    EXPECT_EQ(Slot(0)._rewardText->Text(), "100");
    EXPECT_EQ(Slot(0)._rewardTextNew->Text(), "250") << "100 with the multiplier 1.5";
    EXPECT_EQ(Slot(1)._rewardText->Text(), "") << "an empty place";
    EXPECT_EQ(Slot(3)._rewardText->Text(), "100") << "the golden slot shows the card's average";
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Slot(i).GetGameObject()->ActiveSelf()) << i;
    }
    EXPECT_FALSE(Slot(4).GetGameObject()->ActiveSelf()) << "the slots after the golden one stay off";
    EXPECT_EQ(Insets(), insets->_overrideSizeHeight) << "the list makes room for the expanded panel";

    view->_infoButton->OnClick().Invoke();
    EXPECT_EQ(inApps, std::vector<std::int32_t>{0});
}

TEST_F(StampCardPanelTest, AnEmptyCardHidesItsTimerAndNoCardOrAnEndedOneHidesThePanel) {
    // No campaign at all: the list keeps its own insets.
    Show();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Insets(), insets->_startSize);

    Start(3, {}, 5);
    controller->UpdateState();
    ASSERT_TRUE(PanelShown());
    EXPECT_FALSE(view->_timerContainer->ActiveSelf()) << "no stamps yet";
    world.clock->Advance(std::chrono::seconds(6));
    Step(12);
    EXPECT_FALSE(PanelShown()) << "the card's time is up";
    EXPECT_EQ(Insets(), insets->_startSize);
    EXPECT_EQ(controller->Card(), nullptr);
}

TEST_F(StampCardPanelTest, OnlyTheNextEmptyPositionMarkedForAVideoOffersOne) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> ap;
        std::int64_t stamps;
        bool videos;
        std::vector<std::size_t> shown;
    };
    const Case cases[] = {
        {"positions 3 and 6 with two stamps: position 3", {3, 6}, 2, true, {2}},
        {"positions 3 and 6 with five stamps: position 6", {3, 6}, 5, true, {5}},
        {"positions 3 and 6 with three stamps: the next one is not marked", {3, 6}, 3, true, {}},
        {"position 1 on an empty card", {1}, 0, true, {0}},
        {"no video can be shown", {3, 6}, 2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.player->Features().Reset();
        videos = c.videos;
        Start(6, c.ap);
        if (c.stamps > 0) {
            Buy(c.stamps);
        }
        Show();
        ASSERT_TRUE(PanelShown());
        EXPECT_EQ(VideoSlots(), c.shown);
        feature.reset();
    }
    EXPECT_EQ(asked.front(), "StampCard");
}

TEST_F(StampCardPanelTest, AVideoHidesTheStoreAndItsStampLandsOnTheCardAtTheDefaultCost) {
    Start(3, {2});
    Buy(1, 100);
    Show();
    ASSERT_EQ(VideoSlots(), std::vector<std::size_t>{1});
    Slot(1)._adsButton->OnClick().Invoke();
    EXPECT_EQ(ran, std::vector<std::string>{"StampCard ads_stampCard_item store"});
    EXPECT_FALSE(VideoShown(Slot(1))) << "the pressed button hides";
    std::shared_ptr<StampCardCampaign> card;
    ASSERT_TRUE(feature->TryGetCampaign(card));
    ASSERT_EQ(card->StampCards().size(), 2U);
    EXPECT_EQ(card->StampCards()[1].Sku, static_cast<std::uint16_t>(SkuId::StampCard));
    EXPECT_EQ(card->StampCards()[1].Amount, 30);
}

TEST_F(StampCardPanelTest, AScrollCollapsesThePanelAndAboutFourTicksLaterItExpandsAgain) {
    Start(3);
    Buy(1);
    Show();
    Step(3);
    ASSERT_TRUE(view->IsMax());
    // The list reports its position as the player drags it.
    list->OnValueChanged().Invoke(Engine::Vector2{0.0F, 0.42F});
    EXPECT_FALSE(view->IsMax());
    EXPECT_EQ(Insets(), insets->_overrideSizeTall) << "the list grows under the collapsed panel at once";
    list->OnValueChanged().Invoke(Engine::Vector2{0.0F, 0.3F});
    EXPECT_FALSE(view->IsMax()) << "a scroll while collapsed keeps it collapsed";

    // Three ticks without a scroll keep it collapsed, the fourth expands it.
    int frames = 0;
    while (view->Downtime() < 3 && frames < 100) {
        Step(1);
        ++frames;
    }
    EXPECT_FALSE(view->IsMax());
    while (!view->IsMax() && frames < 100) {
        Step(1);
        ++frames;
    }
    EXPECT_TRUE(view->IsMax());
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 46);
    Step(2);
    EXPECT_EQ(Insets(), insets->_overrideSizeTall) << "the list waits 0.3 s before it shrinks";
    Step(8);
    EXPECT_EQ(Insets(), insets->_overrideSizeHeight);

    // The panel's button toggles it.
    view->_setMaxButton->OnClick().Invoke();
    EXPECT_FALSE(view->IsMax());
    view->_setMaxButton->OnClick().Invoke();
    EXPECT_TRUE(view->IsMax());
}

TEST_F(StampCardPanelTest, TheListMovingBecauseThePanelResizedItIsNoScroll) {
    Start(3);
    Buy(1);
    Show();
    Step(3);
    view->_setMaxButton->OnClick().Invoke();
    view->_setMaxButton->OnClick().Invoke();
    ASSERT_TRUE(view->IsMax());
    // The list shrinks back over 0.3 s after 0.3 s and reports the moves its resize causes.
    for (int i = 0; i < 8; ++i) {
        Step(1);
        list->OnValueChanged().Invoke(Engine::Vector2{0.0F, 0.1F * static_cast<float>(i)});
        EXPECT_TRUE(view->IsMax()) << i;
    }
    Step(3);
    list->OnValueChanged().Invoke(Engine::Vector2{0.0F, 0.0F});
    EXPECT_FALSE(view->IsMax()) << "a move of the player's own collapses it";
}

} // namespace
} // namespace Corvella::Tillora::Testing
