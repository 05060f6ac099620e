// The buy popup built from the game's template: a bundle for coins (coins exactly the price leave 0; too few
// take and grant nothing, send "buy_booster_failed" and open no store), one booster for a video whatever the
// bundle, the events with the level's figures only in a level, the close placement and the callback run once
// when the popup goes inactive.

#include "BoosterBarTestSupport.h"

#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"

#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <filesystem>
#include <fstream>

namespace Corvella::Lexiweave::Testing {
namespace {

// Every video is available and pays out at once.
class PayingAds final : public IRewardedVideoAds {
public:
    bool CanShowRewardedVideo(const std::string& placement) override {
        // Keeps the placements asked about, so a test can check that opening the popup asks
        // exactly once.
        asked.push_back(placement);
        return true;
    }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 5; }
    using IRewardedVideoAds::ShowRewardedVideo;
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override {
        // Recorded before the reward runs, as "placement from source". The reward then runs inside
        // this call, so the grant needs no waiting for a video.
        shown.push_back(placement + " from " + source);
        if (onReward) {
            onReward();
        }
    }
    std::vector<std::string> asked;
    std::vector<std::string> shown;
};

// A running low-eCPM campaign whose offer is always taken.
class TakenOffer final : public LowEcpmRVFeature, public LowEcpmRVCampaign {
public:
    double ecpm() const override { return 5; }
    bool IsReadyToPresent() const override { return true; }
    bool TryGetCampaign(std::shared_ptr<const LowEcpmRVCampaign>& campaign) const override {
        // This object is both the feature and the campaign. The aliasing constructor with an empty
        // owner gives a pointer to it that owns nothing, so dropping that pointer never deletes
        // the object; the fixture's shared pointer keeps it alive.
        campaign = std::shared_ptr<const LowEcpmRVCampaign>(std::shared_ptr<void>(), this);
        // The pointer is set even when the campaign is not running; the return value is what turns
        // the offer off.
        return running;
    }
    void Present(const std::string& placementType, const std::string& sender, double, std::shared_ptr<const Funnel>,
                 std::function<void()> onReward, std::function<void()>) override {
        presented.push_back(placementType + " from " + sender);
        // Pays out at once. The last callback is never run, so no test here covers an offer that
        // is not taken.
        onReward();
    }
    bool running = true;
    std::vector<std::string> presented;
};

// Builds the buy popup from its layout and opens it directly, without the bar. Its ads, low-eCPM
// offer, messages and placements are replaced by recorders whose contents the tests compare.
class BuyBoostersByCoinsPopupTest : public BoosterBarTest {
protected:
    BuyBoostersByCoinsPopupTest() {
        // The listener only counts, which lets a test check that one closing triggers the
        // placement exactly once.
        placements->AddPlacement(BuyBoostersByCoinsPopup::ClosedPlacement)
            ->AddListener([this](IUiActionQueue&, PlacementArgs&) { ++closedPlacements; });
        BuyBoostersByCoinsPopupServices services;
        services.Player = game->Services().PlayerProfile;
        services.GameManager = manager;
        services.Analytics = analytics;
        services.Ads = ads;
        services.LowEcpm = offer;
        services.Network = network;
        services.Placements = placements;
        // Keeps the title key, text key and button, joined by slashes; the two remaining strings
        // are ignored.
        services.ShowMessage = [this](const std::string& titleKey, const std::string&, const std::string& textKey,
                                      const std::string&, const std::string& button) {
            messages.push_back(titleKey + "/" + textKey + "/" + button);
        };
        services.Logger = logger;
        auto loader = Popups::PopupLayouts::CreateLoader();
        // The services must be filled in and registered before Build, which creates the popup from
        // the layout.
        BuyBoostersByCoinsPopup::Register(*loader, services);
        std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "booster_buy_popup.json");
        Engine::GameObject* object = loader->Build(nlohmann::json::parse(in), screenObject);
        popup = object->GetComponent<BuyBoostersByCoinsPopup>();
        // The event is reached through the class, not through this popup, and the subscription is
        // kept in a member so that it lasts for the whole test.
        bought = BuyBoostersByCoinsPopup::BoosterBought().Subscribe([this] { ++boughtCount; });
    }

    // The single price (120) differs from the bundle price (300), so an expected 300 shows that
    // the bundle's price was used.
    static SkuCostInfo HammerBundle() {
        SkuCost cost;
        cost.skuId = SkuId::Hammer;
        cost.coinCost = 120;
        cost.bundleAmount = 3;
        cost.bundleCoinCost = 300;
        return SkuCostInfo(cost);
    }
    // Passing std::nullopt opens the popup for a booster without a cost entry; the texts are the
    // same either way.
    void Open(std::optional<SkuCostInfo> cost = HammerBundle(), std::function<void()> action = nullptr) {
        HintTexts texts;
        texts.hintType = SkuId::Hammer;
        texts.hintName = "Hammer";
        texts.hintDescription = "Smash one tile.";
        // "booster_hammer" comes back as the icon's sprite and "funnel-1" as purchase_funnel_id in
        // the events.
        popup->Show(std::make_shared<BuyBoostersByCoinsPopupInData>("booster_hammer", cost, texts, "funnel-1",
                                                                    std::move(action)),
                    nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    void SetCoins(std::int64_t coins) {
        // Emptied first, so that the balance is exactly the given amount whatever the profile
        // started with.
        profile.profile->UserInventory().Reset(SkuId::Coins, "Test", "test", nullptr, SkuTransactionFlags::None);
        Give(SkuId::Coins, coins);
    }
    bool PopupActive() const { return popup->GetGameObject()->ActiveSelf(); }

    std::shared_ptr<PayingAds> ads = std::make_shared<PayingAds>();
    std::shared_ptr<TakenOffer> offer = std::make_shared<TakenOffer>();
    BuyBoostersByCoinsPopup* popup = nullptr;
    EventSubscription bought;
    int boughtCount = 0;
    int closedPlacements = 0;
    std::vector<std::string> messages;
};

TEST_F(BuyBoostersByCoinsPopupTest, ShowsTheBoostersTextsBundleAndPrice) {
    Begin();
    Open();
    EXPECT_EQ(popup->_headerText->Text(), "Hammer");
    EXPECT_EQ(popup->_descriptionText->Text(), "Smash one tile.");
    EXPECT_EQ(popup->_boosters_Count_Text_Value->Text(), "x3");
    EXPECT_EQ(popup->_boosters_Cost_Text_Value->Text(), "300");
    EXPECT_EQ(popup->_icon->Sprite(), "booster_hammer");
    EXPECT_TRUE(popup->rewardedVideoButton->GetGameObject()->ActiveSelf());
    // One placement, asked once, although the popup has shown both ways to get the booster.
    EXPECT_EQ(ads->asked, std::vector<std::string>{"BoostersHammer"});
}

TEST_F(BuyBoostersByCoinsPopupTest, CoinsExactlyThePriceBuyTheBundleAndLeaveNone) {
    Begin();
    // The boundary case: 300 coins against a price of 300 must pass and leave 300 - 300 = 0.
    SetCoins(300);
    Open();
    popup->_buyButton->OnClick().Invoke();
    // Hiding takes time, so half a second is stepped before the checks that the popup is inactive
    // and its closing reported.
    StepFor(0.5f);
    EXPECT_EQ(Owned(SkuId::Coins), 0);
    EXPECT_EQ(Owned(SkuId::Hammer), 3);
    EXPECT_EQ(boughtCount, 1);
    EXPECT_FALSE(PopupActive());
    EXPECT_EQ(closedPlacements, 1);
    // The whole text is compared, so the order of the parameters counts too. The level and game
    // ids are read from the running game rather than written out.
    EXPECT_EQ(EventTexts("buy_booster_dialog_buy"),
              std::vector<std::string>{"buy_booster_dialog_buy(sku_id=Hammer, sku_cost=300, sku_amount=3, "
                                       "has_coins=True, level_config_id=3, level_id=" +
                                       game->GetWordPuzzleGame()->Level().LevelId() +
                                       ", remaining_moves=20, game_funnel_id=" + game->GetWordPuzzleGame()->Id() +
                                       ", purchase_funnel_id=funnel-1, game_mode=Word)"});
    ASSERT_EQ(EventTexts("buy_booster_succeeded").size(), 1u);
    EXPECT_NE(EventTexts("buy_booster_succeeded")[0].find("coins_before=300, coins_after=0"), std::string::npos);
    ASSERT_EQ(EventTexts("buy_booster_dialog_closed").size(), 1u);
    // A purchase for coins closes with cancelled=1, while the video test below expects 0. The flag
    // therefore does not tell whether something was bought.
    EXPECT_NE(EventTexts("buy_booster_dialog_closed")[0].find("cancelled=1"), std::string::npos);
}

TEST_F(BuyBoostersByCoinsPopupTest, TooFewCoinsTakeAndGrantNothingSendTheFailureAndOpenNoStore) {
    Begin();
    // One coin below the bundle's price, but well above the single price of 120, so falling back
    // to the single price would show up as a purchase.
    SetCoins(299);
    Open();
    popup->_buyButton->OnClick().Invoke();
    StepFor(0.5f);
    EXPECT_EQ(Owned(SkuId::Coins), 299);
    EXPECT_EQ(Owned(SkuId::Hammer), 0);
    EXPECT_EQ(boughtCount, 0);
    EXPECT_TRUE(store->shown.empty());
    // A failed purchase closes the popup just as a successful one does.
    EXPECT_FALSE(PopupActive());
    // This event carries the game's funnel id but no level id or remaining moves, unlike the buy
    // event above.
    EXPECT_EQ(EventTexts("buy_booster_failed"),
              std::vector<std::string>{"buy_booster_failed(payment_page_SOURCE=Buy_Booster__Hammer, sku_id=Hammer, "
                                       "sku_cost=300, sku_amount=3, game_funnel_id=" +
                                       game->GetWordPuzzleGame()->Id() +
                                       ", game_mode=Word, purchase_funnel_id=funnel-1)"});
    EXPECT_TRUE(EventTexts("buy_booster_succeeded").empty());
}

TEST_F(BuyBoostersByCoinsPopupTest, AVideoGrantsOneBoosterWhateverTheBundle) {
    // With the campaign off, TryGetCampaign returns false and the press goes to the ordinary
    // video.
    offer->running = false;
    Begin();
    // The video path needs a connection; without one the press only shows a message, as a later
    // test checks.
    network->reachable = true;
    Open();
    popup->rewardedVideoButton->OnClick().Invoke();
    StepFor(0.5f);
    EXPECT_EQ(ads->shown, std::vector<std::string>{"BoostersHammer from BuyBoostersByCoinsPopup"});
    // One booster, not the three of the bundle that the popup shows.
    EXPECT_EQ(Owned(SkuId::Hammer), 1);
    EXPECT_EQ(boughtCount, 1);
    EXPECT_FALSE(PopupActive());
    ASSERT_EQ(EventTexts("buy_booster_dialog_closed").size(), 1u);
    EXPECT_NE(EventTexts("buy_booster_dialog_closed")[0].find("cancelled=0"), std::string::npos);
}

TEST_F(BuyBoostersByCoinsPopupTest, ALowEcpmCampaignThatTakesTheVideoPresentsItsOfferInstead) {
    Begin();
    network->reachable = true;
    Open();
    popup->rewardedVideoButton->OnClick().Invoke();
    StepFor(0.5f);
    EXPECT_EQ(offer->presented, std::vector<std::string>{"BoostersHammer from BuyBoostersByCoinsPopup"});
    // The offer replaces the video, so the ads fake must not have been called as well. The single
    // hammer below comes from the reward callback that Present runs.
    EXPECT_TRUE(ads->shown.empty());
    EXPECT_EQ(Owned(SkuId::Hammer), 1);
    EXPECT_FALSE(PopupActive());
}

TEST_F(BuyBoostersByCoinsPopupTest, WithoutInternetTheVideoButtonOnlyTellsThePlayer) {
    Begin();
    network->reachable = false;
    Open();
    popup->rewardedVideoButton->OnClick().Invoke();
    StepFor(0.5f);
    // The message is compared by its localisation keys, so a change to the translated text does
    // not break the test.
    EXPECT_EQ(messages,
              std::vector<std::string>{"message.popup_bad.internet.title/message.popup.connect_to_internet/Ok"});
    EXPECT_TRUE(ads->shown.empty());
    EXPECT_EQ(Owned(SkuId::Hammer), 0);
    // Here the popup stays open, unlike after a purchase or a failed one.
    EXPECT_TRUE(PopupActive());
}

TEST_F(BuyBoostersByCoinsPopupTest, InTheLobbyTheEventsCarryNoLevelFigures) {
    // The test never calls Begin, so no level is started, and the mode set here is the one
    // expected as game_mode in the events.
    manager->mode = GameMode::Vistara;
    SetCoins(1000);
    Open();
    popup->_buyButton->OnClick().Invoke();
    StepFor(0.5f);
    EXPECT_EQ(EventTexts("buy_booster_dialog"),
              std::vector<std::string>{"buy_booster_dialog(sku_id=Hammer, sku_cost=300, sku_amount=3, "
                                       "purchase_funnel_id=funnel-1, game_mode=Vistara)"});
    // 1000 coins less the 300 of the bundle leave 700. The coin figures stay in the event even
    // though the level's are gone.
    EXPECT_EQ(EventTexts("buy_booster_succeeded"),
              std::vector<std::string>{"buy_booster_succeeded(sku_id=Hammer, sku_cost=300, sku_amount=3, "
                                       "coins_before=1000, coins_after=700, purchase_funnel_id=funnel-1, "
                                       "game_mode=Vistara)"});
    EXPECT_EQ(EventTexts("buy_booster_dialog_closed"),
              std::vector<std::string>{"buy_booster_dialog_closed(sku_id=Hammer, sku_amount=3, sku_cost=300, "
                                       "purchase_funnel_id=funnel-1, cancelled=1)"});
}

TEST_F(BuyBoostersByCoinsPopupTest, TheCallbackRunsOnceWhenThePopupGoesInactiveBoughtOrNot) {
    Begin();
    // Both rounds use the same popup, which also shows that it can be opened again after it has
    // closed.
    for (const bool buy : {true, false}) {
        SCOPED_TRACE(buy ? "bought" : "closed");
        // Restores the balance, since the first round spends 300 of the 1000 coins.
        SetCoins(1000);
        int calls = 0;
        Open(HammerBundle(), [&calls] { ++calls; });
        if (buy) {
            popup->_buyButton->OnClick().Invoke();
        } else {
            popup->Hide(true);
        }
        // The callback belongs to the popup going inactive, not to the press or to Hide, so it
        // must not have run yet.
        EXPECT_EQ(calls, 0) << "still hiding";
        StepFor(0.5f);
        EXPECT_EQ(calls, 1);
        // A further half second would reveal a second call.
        StepFor(0.5f);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(BuyBoostersByCoinsPopupTest, WithoutACostEntryTheBuyButtonTakesAndGrantsNothing) {
    Begin();
    SetCoins(1000);
    Open(std::nullopt);
    // The header comes from the hint texts, so it is filled in even without a cost.
    EXPECT_EQ(popup->_headerText->Text(), "Hammer");
    popup->_buyButton->OnClick().Invoke();
    StepFor(0.5f);
    EXPECT_EQ(Owned(SkuId::Coins), 1000);
    EXPECT_EQ(Owned(SkuId::Hammer), 0);
    EXPECT_EQ(boughtCount, 0);
    // The button still closes the popup, although nothing was bought.
    EXPECT_FALSE(PopupActive());
    ASSERT_EQ(EventTexts("buy_booster_dialog_closed").size(), 1u);
    // The field is left out altogether rather than sent as 0.
    EXPECT_EQ(EventTexts("buy_booster_dialog_closed")[0].find("sku_cost"), std::string::npos);
}

// Reads the costs from the game's resources instead of a fake, so an edit to that file can fail
// this test. It needs no level, hence no fixture.
TEST(ShippedBoosterCosts, EveryBoosterOfTheBarHasACoinBundleToOffer) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "costs.json");
    const nlohmann::json costs = nlohmann::json::parse(in);
    for (SkuId sku : {SkuId::Hammer, SkuId::Fireworks, SkuId::MagicWand, SkuId::InGamePecker, SkuId::Bomb}) {
        SCOPED_TRACE(ToString(sku));
        const auto row = std::find_if(costs["costsArray"].begin(), costs["costsArray"].end(), [sku](const auto& entry) {
            // A row without a skuId counts as 0 here instead of throwing.
            return entry.value("skuId", 0) == static_cast<int>(sku);
        });
        // Must be an ASSERT: it leaves the test before the lines below dereference an end
        // iterator.
        ASSERT_NE(row, costs["costsArray"].end());
        EXPECT_EQ(row->value("skuStr", std::string()), ToString(sku));
        // The default of 0 makes a missing key fail in the same way as an empty bundle.
        EXPECT_GT(row->value("bundleAmount", 0), 0);
        EXPECT_GT(row->value("bundleCoinCost", 0), 0);
    }
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
