// The redesigned store popup from its shipped template over the store feature, the store offer feature and a
// rolling shop: the list's order with and without a campaign, the card each option takes, store offers running
// out, the scroll to the no-ads card, "store_shown"/"store_closed", the coin text 3 s after a change (also once
// the popup has gone), and the buy flows of options, store offers, the free card and the rolling faces.

#include "store/actions/StoreActionTestSupport.h"
#include "store/features/PiggyBankWorld.h"
#include "store/offers/StoreOfferWorld.h"
#include "support/AnsweredImages.h"

#include "features/framework/FrameworkTestSupport.h"
#include "rewards/popups/ScrollViewDependsState.h"
#include "store/actions/StoreAction.h"
#include "store/actions/VipOfferPopupAction.h"
#include "store/bundles/StoreBundleLayouts.h"
#include "store/features/VipBenefitsFeature.h"
#include "store/pages/ProductCollection.h"
#include "store/popups/PiggyBankScreenServices.h"
#include "store/popups/StoreOfferServices.h"
#include "store/popups/StorePopupRedesign.h"
#include "store/popups/StorePopupRedesignServices.h"
#include "store/popups/StoreServices.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/items/bundles/ItemLayouts.h"

#include "backend/images/presentation/ImageLoader.h"
#include "framework/app/Messenger.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/TimerQueue.h"
#include "platform/frontend/ScreenReader.h"
#include "player/skus/SkuId.h"
#include "puzzle/plugins/LiveOpsMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;

// Rewarded videos under the test's control: two flags say whether one is ready, and a show is
// written down with its reward callback kept. No reward is paid until the test calls
// watchedToItsEnd, which plays the part of the video's end.
class RedesignVideos final : public IRewardedVideoAds {
public:
    using IRewardedVideoAds::ShowRewardedVideo;
    bool CanShowRewardedVideo(const std::string& placement) override {
        // The rolling strip's placement has its own flag, so a test can offer the free card a
        // video without offering one to the strip. Any other placement name reads available.
        return placement == "RollingStoreOffer" ? rollingAvailable : available;
    }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 1; }
    void ShowRewardedVideo(const std::string& placement, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override {
        shown.push_back(placement);
        // Kept for the test to call, and replaced by the next show. It is empty until a first
        // show, and calling an empty std::function throws.
        watchedToItsEnd = std::move(onReward);
    }
    bool available = false;
    bool rollingAvailable = false;
    Strings shown;
    std::function<void()> watchedToItsEnd;
};

// The store page: "<id>:<ordinal>:<sku>=<amount>...".
std::string RedesignPage(const Strings& options) {
    // Traced for "3:3:1=500:12=2": the parts are "3", "3", "1=500" and "12=2", the skus become
    // "1,500,12,2", and the option gets id 3, ordinal 3, the name "Option 3" and the product id
    // "p3".
    std::string list;
    for (const std::string& text : options) {
        std::vector<std::string> parts;
        std::size_t from = 0;
        // The loop has no end condition of its own: it leaves through the break, after the piece
        // behind the last colon has been stored, so that the last sku is not lost.
        for (std::size_t at = text.find(':');; at = text.find(':', from)) {
            parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) {
                break;
            }
            from = at + 1;
        }
        std::string skus;
        // Parts 0 and 1 are the id and the ordinal, so skus start at 2. Each needs its '=', since
        // the text is cut on both sides of it. An option with no skus gets an empty list.
        for (std::size_t i = 2; i < parts.size(); ++i) {
            const auto eq = parts[i].find('=');
            skus += (skus.empty() ? "" : ",") + parts[i].substr(0, eq) + "," + parts[i].substr(eq + 1);
        }
        list += (list.empty() ? "" : ",") + std::string(R"({"id":)") + parts[0] + R"(,"gid":)" + parts[0] + R"(,"o":)" +
                parts[1] + R"(,"n":"Option )" + parts[0] + R"(","pandroid":"p)" + parts[0] + R"(","b":{"skus":[)" +
                skus + "]}}";
    }
    // An empty option list still gives a page, one with nothing on it. That differs from a
    // configuration without pages, which the events test writes out itself.
    return R"({"pages":[{"id":100,"pt":0,"ppo":[)" + list + "]}]}";
}

// The coin pack, the timed no-ads pack and the composite pack of the list tables.
const Strings ThreeOptions = {"3:3:1=500:12=2", "1:1:1=500", "2:2:37=10080"};

// A campaign of one slot, numbered 3, holding offers 7 and 8 for 3600 s. The name "spring", the
// slot and the offer's id come back in the funnel source of a rolling purchase:
// "campaign_spring_slot_3_offer_7".
std::shared_ptr<RollingShopCampaign> RollingCampaign(MultiPromotionOfferType type, std::int32_t coinPrice = 0) {
    RollingShopOffer::Terms first;
    first.id = 7;
    first.type = type;
    first.fallbackType = MultiPromotionOfferType::Free;
    first.reward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 100));
    first.coinPrice = coinPrice;
    // Copied after the first offer is filled in, so the second has the same 100 coins, price and
    // fallback type; just its id and type differ.
    RollingShopOffer::Terms second = first;
    second.id = 8;
    second.type = MultiPromotionOfferType::Free;
    return RollingShopCampaign::Create("spring", {RollingShopSlot::Create(3, {first, second})}, "", true,
                                       std::chrono::seconds(3600));
}

// Puts the popup over real store, offer and rolling shop features, with purchases, videos and
// rewards recorded for the test to answer. The usual order is SetPage, then StartStoreOffer or
// Install where a test needs them, then Open, with Step moving time on. The services copy
// offerFeature and rollingShop when Install runs, so a new feature needs another Install; vip and
// noAdsLeft are read through lambdas at each call and may change later.
class StorePopupRedesignTest : public Popups::Testing::PopupTest, protected PlacementFixture {
protected:
    StorePopupRedesignTest() {
        AppCatalog();
        auto loader = Popups::PopupLayouts::CreateLoader();
        ItemLayouts::Register(*loader, nullptr);
        StoreBundleLayouts::Register(*loader, nullptr);
        StorePopupRedesign::RegisterLayout(*loader, std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts");
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::store, "store_popup_redesign.json");
        ScenePopup<ConfirmationProbe>(Popups::PopupID::product_purchased);
        rewardPopup = ScenePopup<RewardPopupProbe>(Popups::PopupID::welcome_back_gift);
        auto cards = std::make_shared<BundleItemServices>();
        cards->purchasing = purchasing;
        cards->eventManager = analytics;
        cards->appInfo = pages.appInfo;
        cards->rewardedAds = videos;
        // Rewards are written down instead of paid, as the sender followed by the bundle's line:
        // 20 coins from the free card read "ads_store_item shown 1=20".
        cards->awardBundle = [this](const SkuBundle& reward, const std::string& sender, std::shared_ptr<const Funnel>) {
            awarded.push_back(sender + " " + RewardPopupProbe::Line(reward));
        };
        cardsScope_ = std::make_unique<BundleItemEnvironmentScope>(cards);
        (*placements)["StoreClosed"]->AddListener(
            [this](IUiActionQueue&, PlacementArgs& args) { closed.push_back(args.IntParam()); });
        placements->AddPlacement("AppLoaded");
        placements->Invoke("AppLoaded");
        purchasing->source = "main_menu";
        // Comes last because it builds the store from the pages and purchasing prepared above. No
        // store offer exists yet, so the offer services start with a null feature.
        Install(std::nullopt);
    }
    // Releasing the scene here, before the members are destroyed, lets the popups go while the
    // scopes and the state their services capture are still there.
    ~StorePopupRedesignTest() override { ReleaseScene(); }

    // The store feature over the page's options, with a campaign of these sections (none: no sections).
    void Install(std::optional<std::vector<StoreItemType>> sections) {
        // No value and an empty list are different inputs: the first leaves the store without any
        // configuration, the second gives it a campaign whose section list is present but empty.
        // The list test expects the default order from both.
        std::optional<StoreConfig> config;
        if (sections) {
            config.emplace();
            config->sg = Segments::LogicGate::And;
            StoreCampaignDto campaign;
            campaign.id = 12;
            campaign.n = "Ordered";
            campaign.sg = Segments::LogicGate::And;
            campaign.b.emplace();
            for (StoreItemType type : *sections) {
                campaign.b->push_back(StoreItemDto{type});
            }
            config->c.emplace();
            config->c->push_back(campaign);
        }
        store = MakeInitializedStoreFeature({pages.pages, purchasing, config});
        auto services = std::make_shared<StoreServices>();
        services->store = store;
        services->placements = placements;
        services->noAdsTimeLeft = [this] { return noAdsLeft; };
        // The old scope is ended before the new one is made. Assignment alone would construct the
        // new scope first and destroy the old one after it, so the old scope's end would come
        // last. The other scopes below follow the same order.
        storeScope_.reset();
        storeScope_ = std::make_unique<StoreEnvironment::Scope>(services);
        auto offerServices = std::make_shared<StoreOfferServices>();
        // Copied as it stands now and null until StartStoreOffer has run, which is why that helper
        // calls Install again.
        offerServices->feature = offerFeature;
        offerServices->placements = placements;
        offersScope_.reset();
        offersScope_ = std::make_unique<StoreOfferEnvironment::Scope>(offerServices);
        auto redesign = std::make_shared<StorePopupRedesignServices>();
        redesign->rollingShop = rollingShop;
        redesign->inventory = inventory;
        // Reads vip at each call, so a test may set or drop the feature without a new Install.
        redesign->vipBenefits = [this] { return vip; };
        // Notes the offer's id and its funnel source, then hands back a task that stays open until
        // the test completes it. That gives the test a moment to look at the popup while a
        // purchase runs.
        redesign->buyRollingOffer = [this](std::shared_ptr<const RollingShopOffer> offer, FunnelPtr funnel,
                                           bool) -> Task<> {
            rollingBuys.push_back(std::to_string(offer->Id()) + " " + funnel->Source().value_or(""));
            // Each purchase gets its own completion source: front() answers the first one asked
            // and back() the latest.
            return rollingPurchase.emplace_back().Task();
        };
        redesignScope_.reset();
        redesignScope_ = std::make_unique<StorePopupRedesignEnvironment::Scope>(redesign);
    }
    // Replaces the page's options and makes the billing know a product for each, priced from the
    // option's id: option 3 sells "p3" at "$3.99". Earlier options are gone afterwards, but the
    // store feature keeps using the same pages object, so no new Install is needed.
    void SetPage(const Strings& options) {
        // The reset comes before the loop, which walks the options just read to collect their
        // product ids.
        pages.pages->Reset(ReadPaymentConfig(RedesignPage(options)).get());
        Store::ProductCollection products;
        for (const auto& page : *pages.pages) {
            for (const auto& option : *page) {
                const std::string id = option->ProductId().value_or("");
                purchasing->Know(id, "$" + std::to_string(option->Id()) + ".99");
                products.Add(purchasing->known[id]);
            }
        }
        pages.pages->SetProductInfo(&products);
    }
    // One running store offer (option 11302, 500 coins) of an hour.
    void StartStoreOffer() {
        offers.Configure({OfferRecord{}});
        offerFeature = offers.Start();
        // An ASSERT in a helper leaves the helper alone: if the trigger starts no offer, the test
        // is marked failed and goes on without the Install below.
        ASSERT_GT(offers.Trigger(*offerFeature, "CLOSE_PP"), 0);
        // Hands the new feature to the services. It also drops any campaign sections, so a test
        // that wants both must install its sections after starting the offer.
        Install(std::nullopt);
    }
    // Each round pumps the offers' queue, updates the placements and then runs one frame, so work
    // queued earlier is done before the frame that shows it. By default a frame is 0.1 s, which
    // makes Step(11) 1.1 s of popup time.
    void Step(int frames = 1, float seconds = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            offers.queue.Pump();
            placements->Update();
            Frame(seconds);
        }
        // Picks up what the last frame queued; otherwise it would wait for the next Step and a
        // check made right after this one would miss it.
        offers.queue.Pump();
    }
    // Opens the store by its action instead of asking the manager directly, so that the funnel,
    // the scroll target and the out-of-coins flag reach the popup in its in-data. The result may
    // be null after a failed expectation, and callers assert it first. The three frames inside
    // already use 0.3 s of the showing, which the timed tests must add to their own steps.
    StorePopupRedesign* Open(ScrollToEnum scrollTo = ScrollToEnum::None, const char* source = "OpenStoreButton",
                             bool outOfCoins = false) {
        auto inData = std::make_shared<StorePopupInData>(Funnel::Create(source, "icon_clicked", "store"), false,
                                                         outOfCoins, scrollTo);
        placements->Invoke(std::make_shared<StoreAction>(store, inData), 0);
        Step(3);
        auto* popup = dynamic_cast<StorePopupRedesign*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::store));
        EXPECT_TRUE(popup != nullptr && popup->IsShowing());
        return popup;
    }
    // The list's shown children by kind: "RollingStrip", "VideoReward", "Offer", "NoAds", "Composite", "SmallGrid".
    static Strings Order(const StorePopupRedesign& popup) {
        Strings order;
        // A popup without its container gives an empty order: the loop condition checks the
        // pointer before it asks for the child count.
        Engine::UI::RectTransform* content = popup._mainContainer.Get();
        for (std::size_t i = 0; content != nullptr && i < content->ChildCount(); ++i) {
            Engine::GameObject* child = content->GetChild(i)->GetGameObject();
            // Inactive children are left out, as the order is about what the player sees.
            if (!child->ActiveSelf()) {
                continue;
            }
            const auto* view = child->GetComponent<NewStoreBundleView>();
            // Cuts a suffix in brackets off an instance's name, so "NoAds(Clone)" counts as
            // "NoAds". With no bracket, find gives npos and substr keeps the whole name.
            std::string name = child->Name().substr(0, child->Name().find('('));
            // A card tied to a store offer is listed as "Offer" whatever its object is called,
            // which tells it apart from a payment option's card.
            order.push_back(view != nullptr && popup.OfferOf(view) ? "Offer" : name);
        }
        return order;
    }
    // Gives the parameters of the last event with this name, since each match clears what the one
    // before it left. An event that was not sent gives an empty map, and operator[] on the copy
    // then reads as an empty string.
    std::map<std::string, std::string> EventParameters(const std::string& name) const {
        std::map<std::string, std::string> parameters;
        for (const auto& event : analytics->recorded.Events()) {
            if (event.Name == name) {
                parameters.clear();
                for (const auto& parameter : event.Parameters) {
                    parameters[parameter.Name()] = parameter.ToString();
                }
            }
        }
        return parameters;
    }
    std::int64_t Coins() const { return inventory->GetSkuAmount(SkuId::Coins); }
    void AddCoins(std::int64_t amount) {
        inventory->Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), amount), "test", "test", nullptr,
                       SkuTransactionFlags::None, 0);
    }

    StoreOfferWorld offers;
    PaymentPagesFixture pages;
    std::shared_ptr<StoreFeature> store;
    std::shared_ptr<StoreOfferFeature> offerFeature;
    // The VIP card's feature; none: no card.
    std::shared_ptr<VipBenefitsFeature> vip;
    std::shared_ptr<RedesignVideos> videos = std::make_shared<RedesignVideos>();
    std::shared_ptr<RollingShop> rollingShop = std::make_shared<RollingShop>();
    // Shares ownership with the player but points at the inventory inside it, so the inventory
    // cannot outlive its player. Members are initialised in the order declared, so offers has to
    // stay above this one.
    std::shared_ptr<PlayerInventory> inventory{offers.player, &offers.player->Inventory()};
    RewardPopupProbe* rewardPopup = nullptr;
    // Read through a lambda at each call, so a test can change it after Install and before Open.
    SkuDuration noAdsLeft{0};
    std::vector<std::int32_t> closed;
    Strings awarded;
    // The rolling purchases asked: "<offer id> <funnel source>", and their ends (the test answers them).
    Strings rollingBuys;
    std::vector<TaskCompletionSource<>> rollingPurchase;

private:
    // Members are destroyed in reverse order, so the scopes, declared last, end before the
    // features, records and flags their services refer to.
    std::unique_ptr<BundleItemEnvironmentScope> cardsScope_;
    std::unique_ptr<StoreEnvironment::Scope> storeScope_;
    std::unique_ptr<StoreOfferEnvironment::Scope> offersScope_;
    std::unique_ptr<StorePopupRedesignEnvironment::Scope> redesignScope_;
};

TEST_F(StorePopupRedesignTest, TheListFollowsTheCampaignsSectionsOrTheDefaultOrder) {
    // The options are written out of order on purpose for the reader to compare: by ordinal,
    // option 1 (coins alone) goes into the grid, option 2 (no-ads) takes a NoAds card and option 3
    // (coins and a booster) a Composite one. That gives NoAds, Composite, SmallGrid.
    SetPage(ThreeOptions);
    // Installs without sections, so it must come before the loop, which installs each case's own.
    StartStoreOffer();
    rollingShop->SetCampaign(RollingCampaign(MultiPromotionOfferType::Free));
    videos->available = true;
    using T = StoreItemType;
    struct Case {
        const char* name;
        std::optional<std::vector<StoreItemType>> sections;
        Strings order;
    };
    // Sections that are not listed build no card, while the grid is there in each expected order,
    // even the last, which has no regular options. The list's position in the campaign decides the
    // rest.
    const Case cases[] = {
        {"no campaign: the default order",
         std::nullopt,
         {"RollingStrip", "VideoReward", "Offer", "NoAds", "Composite", "SmallGrid"}},
        {"an empty section list: the default order",
         std::vector<StoreItemType>{},
         {"RollingStrip", "VideoReward", "Offer", "NoAds", "Composite", "SmallGrid"}},
        {"regular options first, their grid moved last before the video is appended",
         std::vector<StoreItemType>{T::RegularOffer, T::RewardedVideo},
         {"NoAds", "Composite", "SmallGrid", "VideoReward"}},
        {"the strip at index 0 of three goes to child position 1",
         std::vector<StoreItemType>{T::RollingShopOffer, T::StoreOffer, T::RegularOffer},
         {"RollingStrip", "Offer", "NoAds", "Composite", "SmallGrid"}},
        {"an entry listed twice is built twice; unknown kinds and RevU build nothing",
         std::vector<StoreItemType>{T::StoreOffer, T::RevUOffer, T::None, T::Piggy, T::Vip, T::StoreOffer},
         {"SmallGrid", "Offer", "Offer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install(c.sections);
        StorePopupRedesign* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Order(*popup), c.order);
        // The six frames after the hide let it finish, so that the next case's Open starts a new
        // showing built from its own sections.
        popup->Hide(true);
        Step(6);
    }
}

TEST_F(StorePopupRedesignTest, EachOptionTakesItsCardAndEndlessNoAdsIsLeftOutForItsOwner) {
    const auto bundle = [](std::vector<SkuItem> items) { return SkuBundle(std::move(items)); };
    // Writes the amounts used below: 10080 is a timed item, and -1 stands for an endless one.
    const auto item = [](SkuId sku, std::int64_t amount) { return SkuItem(static_cast<std::uint16_t>(sku), amount); };
    using Card = StorePopupRedesign::RegularCard;
    struct Case {
        const char* name;
        SkuBundle bundle;
        bool ownsEndless;
        Card card;
    };
    // An item alone picks the card by its kind: coins take Simple, no-ads and no-interstitials
    // take NoAds, another kind takes Composite. Two items take Composite. Skip needs three things
    // together: no-ads, endless, and nothing beside it, for a player who owns it already. With 5
    // coins added, the same owner gets a Composite card.
    const Case cases[] = {
        {"coins alone", bundle({item(SkuId::Coins, 500)}), false, Card::Simple},
        {"coins and a booster", bundle({item(SkuId::Coins, 500), item(SkuId::NoInterstitials, 60)}), false,
         Card::Composite},
        {"timed no-ads", bundle({item(SkuId::NoAds, 10080)}), true, Card::NoAds},
        {"no interstitials", bundle({item(SkuId::NoInterstitials, 10080)}), false, Card::NoAds},
        {"endless no-ads for a player without it", bundle({item(SkuId::NoAds, -1)}), false, Card::NoAds},
        {"endless no-ads for its owner", bundle({item(SkuId::NoAds, -1)}), true, Card::Skip},
        {"endless no-ads with coins for its owner", bundle({item(SkuId::NoAds, -1), item(SkuId::Coins, 5)}), true,
         Card::Composite},
        {"one item of another kind", bundle({SkuItem(12, 2)}), false, Card::Composite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StorePopupRedesign::ChooseRegularCard(&c.bundle, c.ownsEndless), c.card);
    }

    // In the popup: the owner of endless no-ads (more than 365000 days) sees the timed pack only, and the no-ads
    // card is the one remembered for the scroll.
    SetPage({"1:1:37=-1", "2:2:37=10080", "3:3:1=500"});
    // The largest duration lies beyond the 365000 days that count as endless. No Install is
    // needed, because the store asks for the time left through a lambda.
    noAdsLeft = SkuDuration::max();
    StorePopupRedesign* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Option 1, endless, is skipped; option 2 takes the NoAds card; option 3, coins alone, goes
    // into the grid and so does not appear as a card of the list itself.
    EXPECT_EQ(Order(*popup), (Strings{"NoAds", "SmallGrid"}));
    ASSERT_NE(popup->NoAdsScrollTarget(), nullptr);
    EXPECT_EQ(popup->_smallContainer->GetTransform()->ChildCount(), 1u) << "the coin pack sits in the grid";
}

TEST_F(StorePopupRedesignTest, AStoreOfferThatRunsOutIsHiddenWithinASecondAndItsTimerRunsMeanwhile) {
    // A page without options leaves the offer as the one card, with the empty grid behind it.
    SetPage({});
    StartStoreOffer();
    StorePopupRedesign* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Order(*popup), (Strings{"Offer", "SmallGrid"}));
    NewStoreBundleView* offer = popup->Bundles().front().Get();
    EXPECT_EQ(offer->_timerText->Text(), "1h");
    // Moves the offers' clock, not the popup's frames. The card learns of it when frames run, so
    // the steps that follow are what bring the new time to the text.
    offers.Advance(std::chrono::minutes(30));
    // 1.1 s of frames, a little over the second within which the card must follow.
    Step(11);
    EXPECT_EQ(offer->_timerText->Text(), "30m");
    EXPECT_TRUE(offer->GetGameObject()->ActiveSelf());
    // With the first 30 minutes this uses up the offer's hour exactly, so the case tested is a
    // time left of 0 and not one already below it.
    offers.Advance(std::chrono::minutes(30));
    Step(11);
    EXPECT_FALSE(offer->GetGameObject()->ActiveSelf()) << "hidden within a second of reaching 0";
}

TEST_F(StorePopupRedesignTest, TheNoAdsTargetIsScrolledTo015sAfterTheShowOver075sAndRevUScrollsNowhere) {
    // The ordinals put the no-ads option behind two composite cards, so its target lies below the
    // top and the scroll has a distance to cover.
    SetPage({"3:3:1=500:12=2", "4:4:1=900:12=3", "2:5:37=10080"});
    for (const ScrollToEnum target : {ScrollToEnum::RevUBundle, ScrollToEnum::NoAdsBundle}) {
        SCOPED_TRACE(static_cast<int>(target));
        StorePopupRedesign* popup = Open(target);
        ASSERT_NE(popup, nullptr);
        Engine::UI::RectTransform* content = popup->_mainContainer.Get();
        // A known start, so that any later value of y is the distance scrolled.
        content->SetAnchoredPosition({0, 0});
        // The show animation lasts 0.35 s: nothing moves before 0.5 s.
        Step(1, 0.1f);
        // Open took 0.3 s and one more frame makes 0.4 s, short of the 0.5 s at which the scroll
        // may begin.
        EXPECT_EQ(content->AnchoredPosition().y, 0.0f);
        // Two more seconds bring the showing to 2.4 s. A scroll that starts at 0.5 s and runs 0.75
        // s is over by 1.25 s, so the position read is its final one.
        Step(20, 0.1f);
        if (target == ScrollToEnum::RevUBundle) {
            EXPECT_EQ(content->AnchoredPosition().y, 0.0f);
        } else {
            // Works out the expected offset apart from the popup: the heights of the active
            // children above the target. Hidden ones add nothing.
            float above = 0;
            for (std::size_t i = 0; i < popup->NoAdsScrollTarget()->GetSiblingIndex(); ++i) {
                auto* child = dynamic_cast<Engine::UI::RectTransform*>(content->GetChild(i));
                if (child != nullptr && child->GetGameObject()->ActiveSelf()) {
                    above += child->GetRect().height;
                }
            }
            // Without this a sum of 0 would also match a list that had not moved.
            EXPECT_GT(above, 0.0f);
            EXPECT_FLOAT_EQ(content->AnchoredPosition().y, above);
        }
        popup->Hide(true);
        Step(6);
    }
}

TEST_F(StorePopupRedesignTest, ShownAndClosedEventsCarryThePageWhenThereIsOneAndTheBoostersTrigger) {
    struct Case {
        const char* name;
        bool page;
        const char* source;
        std::optional<std::string> trigger;
    };
    for (const Case& c : {Case{"with a page", true, "OpenStoreButton", std::nullopt},
                          Case{"without a page", false, "BuyMultipleBoosters_level", "booster_multiple_offers"}}) {
        SCOPED_TRACE(c.name);
        if (c.page) {
            SetPage({"1:1:1=500"});
        } else {
            // No page at all. SetPage({}) would not do here, as it makes a page without options,
            // and a page would bring its id into the events.
            pages.pages->Reset(ReadPaymentConfig(R"({"pages":[]})").get());
        }
        StorePopupRedesign* popup = Open(ScrollToEnum::None, c.source);
        ASSERT_NE(popup, nullptr);
        popup->Hide(true);
        Step(6);
        for (const char* name : {"store_shown", "store_closed"}) {
            SCOPED_TRACE(name);
            // Each name is read after the hide, and the last event of that name is used, so the
            // second case does not see the first one's values.
            auto parameters = EventParameters(name);
            // Presence is tested with count, because operator[] would add the missing key and so
            // hide its absence.
            EXPECT_EQ(parameters.count("payment_page_ID"), c.page ? 1u : 0u);
            EXPECT_EQ(parameters["payment_page_TYPE"], c.page ? "Store" : "");
            EXPECT_EQ(parameters["payment_page_SOURCE"], "main_menu");
            EXPECT_EQ(parameters.count("purchase_funnel_id"), 1u);
            // The trigger belongs to the shown event. For the closed one the expectation is that
            // there is none, even in the case opened for boosters.
            const bool shown = std::string(name) == "store_shown";
            EXPECT_EQ(parameters.count("trigger") ? std::optional<std::string>(parameters["trigger"]) : std::nullopt,
                      shown ? c.trigger : std::nullopt);
        }
    }
}

// The panels the list popup shows too, above the redesigned list: the out-of-coins line only for a player sent for
// lack of coins, the stamp card panel with the popup's funnel and this popup to hide, over this popup's own list with
// the insets this layout gives it (no card: the list stays where the layout puts it, not where the list popup's sits).
TEST_F(StorePopupRedesignTest, TheSharedPanelsShowTheOutOfCoinsLineOnlyForCoinsAndTheStampCardPanelOverThisList) {
    SetPage({"1:1:1=500"});
    // The showing with the line comes first, so the second also checks that the line does not stay
    // on from the one before.
    for (const bool outOfCoins : {true, false}) {
        SCOPED_TRACE(outOfCoins ? "sent for coins" : "opened from the lobby");
        StorePopupRedesign* popup = Open(ScrollToEnum::None, "OpenStoreButton", outOfCoins);
        ASSERT_NE(popup, nullptr);
        const Strings lines = Engine::Frontend::ScreenReader::Read(*ui).lines;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "You don't have enough coins"), outOfCoins ? 1 : 0);
        // The match is on the whole line: "Coins" finds the coin panel's heading and not "Coins
        // x500", which is the pack's.
        const auto coins = std::find(lines.begin(), lines.end(), "Coins");
        const auto pack = std::find(lines.begin(), lines.end(), "Coins x500");
        // find gives end() for a line that is missing. A missing "Coins" then fails the
        // comparison, and a missing pack is caught by the second half.
        EXPECT_TRUE(coins < pack && pack != lines.end()) << "the coin panel, then the list\n"
                                                         << testing::PrintToString(lines);
        if (outOfCoins) {
            const auto line = std::find(lines.begin(), lines.end(), "You don't have enough coins");
            EXPECT_TRUE(coins < line && line < pack) << "the line between the coin panel and the list";
        }
        ASSERT_NE(popup->_panels.Get(), nullptr);
        Presentation::StampCardController* stampCard = popup->_panels->_stampCardController.Get();
        ASSERT_NE(stampCard, nullptr);
        EXPECT_TRUE(stampCard->GetTransform()->IsChildOf(*popup->GetTransform())) << "the popup's own panel";
        EXPECT_EQ(stampCard->ParentPopup.Get(), popup) << "a video on the panel hides this popup";
        ASSERT_NE(stampCard->PanelFunnel(), nullptr);
        EXPECT_EQ(stampCard->PanelFunnel()->Source(), "OpenStoreButton");
        const auto* insets = stampCard->GetComponent<Presentation::ScrollViewDependsState>();
        ASSERT_NE(insets, nullptr);
        ASSERT_NE(insets->_rect.Get(), nullptr);
        // The insets must act on this popup's own scroll view; the panels come from a layout both
        // store popups share.
        EXPECT_EQ(insets->_rect->GetGameObject(), popup->_scroll->GetGameObject());
        EXPECT_EQ(insets->CurrentInsets(), (Presentation::ScrollViewDependsState::Insets{360.0f, 190.0f}));
        // Equal values mean that the insets kept as the starting size are the ones in force, as
        // expected while no stamp card is shown.
        EXPECT_EQ(insets->_startSize, insets->CurrentInsets());
        popup->Hide(true);
        Step(6);
    }
}

// In the text front end the list scrolls by half its window: down to its end, then back up to its top; a list that
// fits its window, and another line, take no scroll.
TEST_F(StorePopupRedesignTest, ScrollCommandsMoveTheListByHalfItsWindowBetweenItsEnds) {
    // Five composite cards make the list longer than its window, so it takes more than one command
    // to reach the end.
    SetPage({"1:1:1=500:12=1", "2:2:1=600:12=2", "3:3:1=700:12=3", "4:4:1=800:12=4", "5:5:1=900:12=5"});
    StorePopupRedesign* popup = Open();
    ASSERT_NE(popup, nullptr);
    Step(3);
    Engine::UI::ScrollRect* scroll = popup->_scroll.Get();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(popup->TakesTextCommand("scroll up")) << "the list starts at its top";
    EXPECT_FALSE(popup->TakesTextCommand("scroll left"));
    const float window = dynamic_cast<Engine::UI::RectTransform*>(scroll->GetTransform())->GetRect().height;
    // Kept to compare with after the way back, as the content's y at the top depends on the
    // layout.
    float top = popup->_mainContainer->AnchoredPosition().y;
    int downs = 0;
    // Asks whether the command is taken before running it. The limit of 20 ends the loop if the
    // list never reports its end, and the checks below then fail instead of the test hanging.
    while (popup->TakesTextCommand("Scroll down") && downs < 20) {
        const float before = popup->_mainContainer->AnchoredPosition().y;
        ASSERT_TRUE(popup->RunTextCommand("Scroll down"));
        const float moved = popup->_mainContainer->AnchoredPosition().y - before;
        EXPECT_GT(moved, 0.0f) << "the content rises";
        // The last step may be shorter than half the window, as the list stops at its end, so this
        // is an upper bound with half a unit for rounding.
        EXPECT_LE(moved, window / 2.0f + 0.5f);
        ++downs;
    }
    EXPECT_GE(downs, 2);
    // A normalized position of 0 is the bottom of the content and 1 its top.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 0.001f) << "the list's end";
    EXPECT_FALSE(popup->RunTextCommand("scroll down"));
    int ups = 0;
    while (popup->RunTextCommand("scroll up") && ups < 20) {
        ++ups;
    }
    // The same number of steps each way shows that commands at the ends were refused and not
    // counted as moves.
    EXPECT_EQ(ups, downs);
    EXPECT_NEAR(popup->_mainContainer->AnchoredPosition().y, top, 0.5f) << "back at the top";
    popup->Hide(true);
    Step(6);

    // A new page and a new showing are needed, since the cards are built when the popup opens.
    SetPage({"1:1:1=500"});
    popup = Open();
    ASSERT_NE(popup, nullptr);
    Step(3);
    EXPECT_FALSE(popup->TakesTextCommand("scroll down")) << "one card fits the window";
}

// The coins listener's call 3 s after a change: the coin text follows while the popup shows; once the popup has
// gone (destroyed), only the counters are told, and nothing touches the popup.
TEST_F(StorePopupRedesignTest, TheCoinTextFollows3sAfterAChangeAndAGonePopupOnlyTellsTheCounters) {
    ManualTimerQueue timers;
    // Installed before the popup opens, so that the delay it starts after a coin change lands in
    // the queue this test moves by hand.
    TimerQueueScope scope(timers);
    Strings told;
    struct Listener {
        // Takes the handler off the shared messenger when the test ends, also when an ASSERT
        // returns early. The handler holds a reference to told, a local declared before the
        // listener and so destroyed after it.
        ~Listener() { Messenger::Default()->UnregisterAll(this); }
    } listener;
    MessengerExtensions::Register<TriggerSkuCounterUpdateMessage, Listener>(
        *Messenger::Default(), listener, [&told](Listener&, TriggerSkuCounterUpdateMessage& message) {
            told.push_back(std::to_string(static_cast<int>(message.Sku())) + " " + message.Sender());
        });
    SetPage({"1:1:1=500"});
    // Made before the popup opens: it appears in the first text but sends no counter message,
    // which the count of one below relies on.
    AddCoins(250);
    // An ObjectPtr turns false once its object is destroyed. The test needs that further down,
    // where a raw pointer could not tell.
    Engine::ObjectPtr<StorePopupRedesign> popup(Open());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->_coinsText->Text(), std::to_string(Coins()));
    AddCoins(100);
    // One millisecond short of the 3 s. The text must still give the balance before the change,
    // which is Coins() - 100 as the inventory itself has it already.
    timers.Advance(std::chrono::milliseconds(2999));
    Step();
    EXPECT_EQ(popup->_coinsText->Text(), std::to_string(Coins() - 100));
    timers.Advance(std::chrono::milliseconds(1));
    Step();
    EXPECT_EQ(popup->_coinsText->Text(), std::to_string(Coins()));
    // One message for one change: sku 1, the coins, with the sender the popup gives.
    EXPECT_EQ(told, Strings{"1 ads_store_item"});

    // A change, then the popup goes before the 3 s are up.
    AddCoins(5);
    // Destroys the popup at once, without a hide, while the timer of the last change is still
    // waiting.
    Engine::Object::DestroyImmediate(popup->GetGameObject());
    ASSERT_FALSE(popup);
    timers.Advance(std::chrono::seconds(3));
    Step();
    // The second entry comes from that timer. It shows the delayed call still ran after the popup
    // had gone.
    EXPECT_EQ(told, (Strings{"1 ads_store_item", "1 ads_store_item"}));
}

TEST_F(StorePopupRedesignTest, ABoughtOptionClosesThePopupWithItsResultOrQueuesItsRewardOnceThePopupHasGone) {
    SetPage({"1:1:1=500"});
    struct Case {
        const char* name;
        bool closeFirst;
        std::vector<std::int32_t> closed;
        std::size_t rewards;
    };
    // The number in closed tells how the store ended: 1 when it closes with a purchase result, 0
    // when it was closed while the purchase was still open. Either way the reward is shown once.
    for (const Case& c : {Case{"open", false, {1}, 1}, Case{"closed meanwhile", true, {0}, 1}}) {
        SCOPED_TRACE(c.name);
        closed.clear();
        rewardPopup->shown.clear();
        // The checks below use front(), so what the first case asked must not be left in the
        // lists.
        purchasing->requests.clear();
        purchasing->pending.clear();
        StorePopupRedesign* popup = Open();
        ASSERT_NE(popup, nullptr);
        popup->Bundles().front()->_buyButton->OnClick().Invoke();
        ASSERT_EQ(purchasing->pending.size(), 1u);
        // Hides the popup with the purchase still pending and runs 0.6 s, so the result arrives
        // after the store has reported its close.
        if (c.closeFirst) {
            popup->Hide(true);
            Step(6);
        }
        const auto& request = purchasing->requests.front();
        // Ends the purchase with the option and the funnel it was asked with, as the reward shown
        // is taken from that option's bundle of 500 coins.
        purchasing->pending.front().TrySetResult(
            PurchaseResult(nullptr, request.option, request.funnel, std::any(), false));
        // Two seconds, enough for the store to close and for the reward popup queued behind it to
        // open and be recorded.
        Step(20);
        EXPECT_FALSE(manager->HasActivePopups());
        EXPECT_EQ(closed, c.closed);
        ASSERT_EQ(rewardPopup->shown.size(), c.rewards);
        EXPECT_EQ(RewardPopupProbe::Line(rewardPopup->shown.front()->Bundle), "shown 1=500");
        EXPECT_EQ(rewardPopup->shown.front()->HeaderText, "Thank you for your purchase, enjoy!");
    }
    EXPECT_EQ(EventParameters("buy_clicked")["payment_option_ID"], "1");
}

TEST_F(StorePopupRedesignTest, ARefusedFailedOrCancelledPurchaseLeavesThePopupOpenAndShowsNothing) {
    SetPage({"1:1:1=500"});
    // One showing serves the cases one after another, because none of them may close it. A second
    // press that asks for a purchase also shows that the button works again after the first one
    // failed.
    StorePopupRedesign* popup = Open();
    ASSERT_NE(popup, nullptr);
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"refused",
         [this] {
             purchasing->pending.front().TrySetException(std::make_exception_ptr(std::runtime_error("refused")));
         }},
        {"cancelled", [this] { purchasing->pending.front().TrySetCanceled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves this case's purchase as the single entry, which the size check and front() rely
        // on.
        purchasing->pending.clear();
        popup->Bundles().front()->_buyButton->OnClick().Invoke();
        ASSERT_EQ(purchasing->pending.size(), 1u);
        c.end();
        Step(6);
        EXPECT_TRUE(popup->IsShowing());
        EXPECT_TRUE(rewardPopup->shown.empty());
    }
    // Offline: the store's error shows and nothing is bought.
    network->reachable = false;
    // Emptied first, so that any entry found after the press would come from the offline attempt.
    purchasing->pending.clear();
    popup->Bundles().front()->_buyButton->OnClick().Invoke();
    EXPECT_TRUE(purchasing->pending.empty());
}

TEST_F(StorePopupRedesignTest, AStoreOfferPurchasedMessageQueuesItsRewardAndClosesThePopup) {
    SetPage({});
    StartStoreOffer();
    StorePopupRedesign* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The result is made by hand and sent over the offer feature's messenger. No button is
    // pressed, so what is tested is the popup's answer to the message by itself.
    auto result = std::make_shared<Store::PurchaseResult>();
    result->SetReward(std::make_shared<SkuBundle>(SkuBundle({SkuItem(1, 500)})));
    StoreOfferPurchasedMessage message(*result);
    MessengerExtensions::Send(*offerFeature->Messenger(), message);
    // Covers the close of the store and then the showing of its queued reward, in 2 s.
    Step(20);
    EXPECT_FALSE(manager->HasActivePopups());
    ASSERT_EQ(rewardPopup->shown.size(), 1u);
    EXPECT_EQ(RewardPopupProbe::Line(rewardPopup->shown.front()->Bundle), "shown 1=500");
    EXPECT_EQ(closed, std::vector<std::int32_t>{0}) << "the popup presents the reward itself: no result goes out";
}

TEST_F(StorePopupRedesignTest, TheFreeCardWithoutAVideoShowsTheNotReadyMessageAndWithOnePaysItsCoins) {
    SetPage({});
    // Set before Open, because the free card is built only when a video can be shown at that time.
    videos->available = true;
    StorePopupRedesign* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->VideoRewardBundle(), nullptr);
    EXPECT_EQ(popup->VideoRewardBundle()->_coinsValueText->Text(), "x20");
    // The card stays in the list, but the video has gone by the time of the press; availability is
    // asked again then, so no show may be recorded.
    videos->available = false;
    popup->VideoRewardBundle()->_buyButton->OnClick().Invoke();
    Step(3);
    EXPECT_TRUE(videos->shown.empty());
    videos->available = true;
    // The same card with a video ready again. The earlier refusal must not have left it blocked.
    popup->VideoRewardBundle()->_buyButton->OnClick().Invoke();
    Step(3);
    ASSERT_EQ(videos->shown, Strings{"StoreItem"});
    // The reward depends on this call: the press alone records the show and pays nothing. The 20
    // coins awarded match the card's "x20".
    videos->watchedToItsEnd();
    Step(6);
    EXPECT_EQ(awarded, Strings{"ads_store_item shown 1=20"});
}

TEST_F(StorePopupRedesignTest, ARollingCoinOfferAboveTheBalanceBuysNothingAndAFailedRollingBuyReEnablesTheFace) {
    ManualTimerQueue timers;
    TimerQueueScope scope(timers);
    SetPage({});
    // A coin-priced first offer at 1500, set before Open so that the strip is built with it.
    rollingShop->SetCampaign(RollingCampaign(MultiPromotionOfferType::Soft, 1500));
    StorePopupRedesign* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The campaign has one slot, so there is one placement in the strip, and its current item is
    // the face pressed below.
    ASSERT_EQ(popup->_rollingContainer->Placements().size(), 1u);
    StoreRollingItem* face = popup->_rollingContainer->Placements().front()->_currentItem.Get();
    ASSERT_NE(face, nullptr);

    // 0 coins against 1500: the tooltip, no purchase.
    popup->OnRollingItemPressed(*face, true);
    EXPECT_TRUE(rollingBuys.empty());

    // 2000 covers the price of 1500, so the next press gets past the balance check.
    AddCoins(2000);
    Step(20);
    ASSERT_TRUE(face->_buyButton->Interactable());
    popup->OnRollingItemPressed(*face, true);
    // The offer's id, then the source made of the campaign's name, the slot's number and the
    // offer's id. The list holds just this entry, as the press without coins asked for nothing.
    ASSERT_EQ(rollingBuys, Strings{"7 campaign_spring_slot_3_offer_7"});
    EXPECT_FALSE(face->_buyButton->Interactable()) << "blocked while the purchase runs";
    // Ends the first purchase with an exception; the face must come back without a reward or a
    // spin.
    rollingPurchase.front().TrySetException(std::make_exception_ptr(std::runtime_error("cancelled")));
    Step();
    EXPECT_TRUE(face->_buyButton->Interactable()) << "the player may try again";

    // A bought offer: the reward, then the spin, then the faces show the slot again with the buttons back.
    popup->OnRollingItemPressed(*face, true);
    // The first, failed purchase stays in the list, so the new one is the second and is answered
    // through back().
    ASSERT_EQ(rollingPurchase.size(), 2u);
    rollingPurchase.back().TrySetResult();
    Step();
    EXPECT_FALSE(face->_buyButton->Interactable());
    // 1.5 s of the reward, then the spin of 990 ms.
    Step(16);
    EXPECT_FALSE(face->_buyButton->Interactable()) << "still spinning";
    timers.Advance(std::chrono::milliseconds(990));
    Step(2);
    EXPECT_TRUE(face->_buyButton->Interactable());
    Step(3);
    // The recorded purchase does not touch the campaign, so its slot is still at offer 7 and the
    // face has to show that one again, not offer 8.
    EXPECT_EQ(face->Offer()->Id(), 7) << "the face shows the slot's current offer again";
}

// The piggy bank is made before the popups' frames take the thread's context.
struct StorePiggyWorld {
    // Held in a base that StorePopupPiggyTest lists first, because C++ constructs bases in the
    // order listed. As a member of the test it would be made after the popup fixture.
    PiggyBankWorld piggies;
};

// The store over a "Piggy2" page beside an empty store page, and the game's piggy bank over it.
class StorePopupPiggyTest : public StorePiggyWorld, public StorePopupRedesignTest {
protected:
    StorePopupPiggyTest() {
        UsePages(PiggyBankWorldPages());
        auto services = std::make_shared<PiggyBankScreenServices>();
        // Looks the feature up at each call, as StartPiggy runs again for each case and the
        // services are made just once.
        services->feature = [this] { return piggies.feature; };
        piggyScope_ = std::make_unique<PiggyBankEnvironment::Scope>(services);
    }
    // The store's pages, with the piggies' products known to the billing.
    void UsePages(const std::string& text) {
        // Resets the pages object the store already holds, so the store sees the new page without
        // another Install.
        pages.pages->Reset(ReadPaymentConfig(text).get());
        for (const auto& [id, price] : std::vector<std::pair<std::string, std::string>>{
                 {"piggy_1", "$4.99"}, {"piggy_2", "$9.99"}, {"piggy_2_old", "$6.99"}}) {
            purchasing->Know(id, price);
            products_.Add(purchasing->known[id]);
        }
        pages.pages->SetProductInfo(&products_);
    }
    // Starts a piggy sold by payment option ppo, with a hammer as its extra, and puts 300 coins in
    // it. The expected rewards of the tests below are built on those amounts.
    void StartPiggy(std::int32_t ppo, Strings campaignData = {}) {
        // Clears the feature's stored state, so that each case starts with a new piggy and the 300
        // coins do not add up from case to case.
        piggies.player->Features().SetValue("PiggyBank", std::nullopt);
        piggies.Configure({{500, 0, ppo, {static_cast<std::int64_t>(SkuId::Hammer), 1}}}, {}, std::move(campaignData));
        piggies.Start();
        piggies.Current()->AddCoins(300, nullptr);
    }
    // Delivers the purchase as the billing would, through the consumer the piggy bank registered.
    // It is for option 11201 with the payload "1,0", the same pair the purchase was asked with.
    void DeliverPiggy(bool deferred) {
        Store::PurchaseResult result(11201, "piggy_1", "t-piggy", std::string(), Funnel::Create("piggy", "buy", "t"),
                                     std::string("1,0"),
                                     deferred ? Store::PurchaseFlags::Deferred : Store::PurchaseFlags::None);
        // An empty bundle, so whatever the reward shows must come from the piggy itself.
        result.SetReward(std::make_shared<SkuBundle>());
        // A weak pointer: lock gives null when nothing is registered under 12 or the consumer has
        // gone. The ASSERT then leaves this helper, and the test fails at its later checks too.
        const auto consumer = piggies.purchases->consumers[12].lock();
        ASSERT_NE(consumer, nullptr);
        consumer->Consume(result);
    }

private:
    Store::ProductCollection products_;
    std::unique_ptr<PiggyBankEnvironment::Scope> piggyScope_;
};

TEST_F(StorePopupPiggyTest, ThePiggyEntryShowsItsCoinsRewardAndOptionWithTheForcedSaleRibbon) {
    struct Case {
        const char* what;
        std::int32_t ppo;
        Strings campaignData;
        bool entry;
        bool ribbon;
    };
    // The flags go by the piggy's place: "1" marks the first, the current one, and gives the
    // ribbon, while "0,1" marks the second and leaves this card plain. Option 999 is on no page,
    // so no card is built.
    const Case cases[] = {
        {"the plain option", 11201, {}, true, false},
        {"a forced sale", 11201, {"sale_flags", "1"}, true, true},
        {"a forced sale of another piggy", 11201, {"sale_flags", "0,1"}, true, false},
        {"no option", 999, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPiggy(c.ppo, c.campaignData);
        StorePopupRedesign* popup = Open();
        ASSERT_NE(popup, nullptr);
        NewStoreCompositeBundleView* entry = popup->PiggyBundle();
        // Compares both ways, so a card that appears without an option fails as surely as one that
        // is missing.
        ASSERT_EQ(entry != nullptr, c.entry);
        if (entry != nullptr) {
            ASSERT_NE(entry->CurrentBundle(), nullptr);
            // The card adds the two sources up: 300 coins in the piggy and 500 in the option make
            // 1=800, and 6=1 and 7=1 are the hammer and the bomb.
            EXPECT_EQ(RewardPopupProbe::Line(*entry->CurrentBundle()), "shown 1=800 6=1 7=1")
                << "the piggy's 300 coins, its hammer, the option's 500 coins and bomb";
            EXPECT_EQ(Order(*popup).front(), "Piggy");
            ASSERT_NE(entry->_mainIcon.Get(), nullptr);
            EXPECT_EQ(entry->_mainIcon->Sprite(), "store_bundle_piggy") << "the piggy's picture on its card";
            ASSERT_NE(entry->_badge.Get(), nullptr);
            EXPECT_EQ(entry->_badge->ActiveSelf(), c.ribbon);
            if (c.ribbon) {
                EXPECT_EQ(entry->_badgeText->Text(), "Sale");
            }
        }
        popup->Hide(true);
        Step(6);
    }
}

// The pictures of the card's icon come from this loader while a test runs.
class PiggyPictures {
public:
    // Members are initialised before the constructor's body runs, so images exists here although
    // it is declared below.
    PiggyPictures() { Presentation::ImageLoader::SetApplicationServices(images, nullptr); }
    // Takes the images away from the loader's shared state before the member is destroyed, so that
    // later tests do not load through this one.
    ~PiggyPictures() { Presentation::ImageLoader::SetApplicationServices(nullptr, nullptr); }
    // Not copied: the end of a copy would clear the loader's services while the original still
    // counts on them.
    PiggyPictures(const PiggyPictures&) = delete;
    PiggyPictures& operator=(const PiggyPictures&) = delete;
    std::shared_ptr<AnsweredImages> images = std::make_shared<AnsweredImages>();
};

TEST_F(StorePopupPiggyTest, ThePiggyCardShowsThePiggysPictureOrItsOptionsOwnWhichFallsBackToThePiggysWhenItFails) {
    enum class Answer { None, Picture, Failure };
    struct Case {
        const char* what;
        const char* icon; // the piggy option's own picture's name (the art folder's); none when empty
        Answer answer;
        const char* shown; // the icon's sprite; "<answered>" for the answered picture
    };
    const Case cases[] = {
        {"no picture of its own", "", Answer::None, "store_bundle_piggy"},
        {"its own picture, loaded", "piggy_gold", Answer::Picture, "<answered>"},
        {"its own picture, failed", "piggy_gold", Answer::Failure, "store_bundle_piggy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case and before the popup opens, so requests holds just what this
        // case's card asked for.
        PiggyPictures pictures;
        std::string text = PiggyBankWorldPages();
        if (*c.icon != '\0') {
            const std::string plain = R"("n":"Piggy",)";
            // Puts the picture's name behind the option's name, giving
            // "n":"Piggy","ii":"piggy_gold",. If the page text no longer held that name, find
            // would give npos and replace would throw, so the case could not pass without its
            // picture.
            text.replace(text.find(plain), plain.size(), plain + R"("ii":")" + c.icon + R"(",)");
        }
        UsePages(text);
        StartPiggy(11201);
        StorePopupRedesign* popup = Open();
        ASSERT_NE(popup, nullptr);
        NewStoreCompositeBundleView* entry = popup->PiggyBundle();
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->_mainIcon.Get(), nullptr);
        std::string answered;
        if (c.answer == Answer::None) {
            // With no picture of its own the card uses the catalogue's piggy, and nothing is
            // loaded.
            EXPECT_TRUE(pictures.images->requests.empty());
        } else {
            ASSERT_EQ(pictures.images->requests.size(), 1u);
            EXPECT_EQ(pictures.images->requests.front()->id.GetUrl(), "https://cdn.test/art/piggy_gold.png");
            if (c.answer == Answer::Picture) {
                // The answered picture's name is known only once it is made, so it is kept here
                // for the comparison below; the table's "<answered>" is just a mark.
                answered = pictures.images->Answer(0)->Sprite()->CatalogName();
            } else {
                pictures.images->Fail(0);
            }
            Step(2);
        }
        // After a failure the expected sprite is the same as for an option without a picture, so
        // the card is not left blank.
        EXPECT_EQ(entry->_mainIcon->Sprite(), c.answer == Answer::Picture ? answered : std::string(c.shown));
        popup->Hide(true);
        Step(6);
    }
}

TEST_F(StorePopupPiggyTest, BuyingThePiggyClosesTheStoreWithItsRewardAndADeferredBreakShowsNothingHere) {
    // The deferred purchase goes first and the test hides the popup itself; the bought one must
    // close the store without such help.
    for (const bool deferred : {true, false}) {
        SCOPED_TRACE(deferred ? "deferred" : "bought");
        rewardPopup->shown.clear();
        piggies.purchases->asked.clear();
        StartPiggy(11201);
        StorePopupRedesign* popup = Open();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->PiggyBundle(), nullptr);
        popup->PiggyBundle()->BuyAction();
        Step(2);
        // A piggy is bought through its own feature's purchases, not through the purchasing object
        // the other options use.
        ASSERT_EQ(piggies.purchases->asked.size(), 1u);
        EXPECT_EQ(piggies.purchases->asked.front().first, 11201);
        EXPECT_EQ(piggies.purchases->asked.front().second, std::optional<std::string>("1,0"));
        EXPECT_EQ(EventParameters("buy_clicked")["payment_option_ID"], "11201");
        DeliverPiggy(deferred);
        Step(20);
        if (deferred) {
            EXPECT_TRUE(popup->IsShowing());
            EXPECT_TRUE(rewardPopup->shown.empty());
            popup->Hide(true);
            Step(6);
            continue;
        }
        EXPECT_FALSE(manager->HasActivePopups());
        ASSERT_EQ(rewardPopup->shown.size(), 1u);
        // The 300 coins and the hammer of the piggy. The card promised 800 with the option's
        // share, but the delivered result carries an empty bundle, so that share is not in this
        // line.
        EXPECT_EQ(RewardPopupProbe::Line(rewardPopup->shown.front()->Bundle), "shown 1=300 6=1");
        EXPECT_EQ(rewardPopup->shown.front()->HeaderText, "Thank you for your purchase, enjoy!");
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing

namespace Corvella::Tillora::Testing {
namespace {

// The VIP offer's popup as a probe: it only shows.
class RedesignVipOfferProbe final
    : public Popups::GenericPopup<SubscriptionOfferPopupInData, SubscriptionOfferPopupOutData> {};

// A VIP feature of its own world: a VIP page of a plain weekly plan (11401) and a best-value monthly one (11402), and a
// campaign for everyone offering both, whose "show_store_offer" is `show`.
struct RedesignVipWorld : Features::Testing::FrameworkFixture {
    explicit RedesignVipWorld(const char* show) {
        auto provider = std::make_shared<PaymentDataProvider>();
        provider->record = ReadPaymentConfig(R"({"pages":[
  {"id":114,"pt":14,"n":"VIP","ppo":[
     {"id":11401,"gid":11401,"s":0,"n":"Week","pandroid":"vip.week","up":2.99,"pt":1,"b":{"skus":[1,300]}},
     {"id":11402,"gid":11402,"s":0,"n":"Month","pandroid":"vip.month","up":9.99,"pt":1,"bv":true,
      "b":{"skus":[1,1000]}}]}]})");
        pages = std::make_shared<PaymentPageCollection>(std::make_shared<MapConfiguration>(), provider, player);
        // Fills the collection from the record before the feature is created, so the two plans can
        // be found when it starts.
        pages->Reset(provider->record.get());
        VipBenefitsCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.po = {11401, 11402};
        // Keys and values follow one another in a flat list, here the one pair "show_store_offer"
        // and the text under test.
        campaign.dx = std::vector<std::string>{"show_store_offer", show};
        VipBenefitsConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
        // The configuration is stored before the feature is created and initialised, since that is
        // when it has to be there to be read.
        records->Set("vip_benefits", config);
        feature = Features::AbstractFeature::Create<VipBenefitsFeature>(Context(), nullptr, pages);
        Pump(feature->InitializeAsync({}));
    }
    std::shared_ptr<PaymentPageCollection> pages;
    std::shared_ptr<VipBenefitsFeature> feature;
};

TEST_F(StorePopupRedesignTest, TheVipCardSellsThePickedPlanAndItsBuyOpensTheOfferInsteadOfBuying) {
    SetPage(ThreeOptions);
    auto* offerProbe = ScenePopup<RedesignVipOfferProbe>(Popups::PopupID::vip_subscription_offer_popup);
    // Just "1" switches the card on. The word "true" is tested first and must leave the list
    // without a VIP card.
    for (const char* show : {"true", "1"}) {
        SCOPED_TRACE(show);
        RedesignVipWorld world(show);
        vip = world.feature;
        // Makes a new store and new services for this round, without campaign sections, so the
        // card's place is that of the default order.
        Install(std::nullopt);
        StorePopupRedesign* popup = Open();
        ASSERT_NE(popup, nullptr);
        const Strings order = Order(*popup);
        const bool shown = std::string(show) == "1";
        EXPECT_EQ(std::count(order.begin(), order.end(), "Vip"), shown ? 1 : 0) << ::testing::PrintToString(order);
        if (!shown) {
            popup->Hide(true);
            Step(6);
            continue;
        }
        EXPECT_EQ(order.back(), "SmallGrid");
        EXPECT_EQ(order[order.size() - 2], "Vip") << "the VIP card comes last before the grid";
        // Looks the card up by the start of its name, because an instance may carry a suffix, and
        // takes active children only.
        NewStoreBundleView* card = nullptr;
        for (std::size_t i = 0; i < popup->_mainContainer->ChildCount(); ++i) {
            Engine::GameObject* child = popup->_mainContainer->GetChild(i)->GetGameObject();
            if (child->ActiveSelf() && child->Name().starts_with("Vip")) {
                card = child->GetComponent<NewStoreBundleView>();
            }
        }
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->CurrentBundle(), nullptr);
        // 1000 coins belong to plan 11402, the one marked best value; the weekly plan 11401 would
        // give 300.
        EXPECT_EQ(card->CurrentBundle()->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 1000)
            << "the best-value plan's bundle";
        // Counted before the press and compared after it, so that requests left from elsewhere do
        // not matter.
        const std::size_t asked = purchasing->requests.size();
        // The action is a std::function and may be empty, in which case calling it would throw.
        ASSERT_TRUE(card->BuyAction);
        card->BuyAction();
        Step(10);
        // The manager may release a hidden popup's object: asked again, not through the pointer held above.
        const auto* hidden = manager->GetPopupByIdIfLoaded(Popups::PopupID::store);
        EXPECT_TRUE(hidden == nullptr || !hidden->IsShowing());
        EXPECT_EQ(purchasing->requests.size(), asked) << "the card buys nothing";
        EXPECT_TRUE(offerProbe->IsShowing()) << "the offer opens in its place";
        // The list grows with each close, the round for "true" included, so the last entry is the
        // one for this showing.
        EXPECT_EQ(closed.back(), 0) << "the store closed without a purchase";
        offerProbe->Hide(true);
        Step(6);
    }
    vip.reset();
}

// The store kept loaded once it closes (as a popup of a game mode that keeps it): each showing after the first takes
// the cards made ahead at the showing before, which must read, draw and buy as new ones.
class StorePopupKeptTest : public StorePopupRedesignTest {
protected:
    StorePopupKeptTest() {
        // Marks the store's entry as kept in the mode the game is in now. It runs after the base
        // constructor and before any showing, so the first hide already leaves the popup loaded.
        for (Popups::PopupInfo& entry : manager->popupInfos) {
            if (entry.popupId == Popups::PopupID::store) {
                entry.preserveOn = gameManager->mode;
            }
        }
    }
    // Shows the popup, reads the screen, and hides it again.
    Strings ShowAndRead() {
        StorePopupRedesign* popup = Open();
        EXPECT_NE(popup, nullptr);
        const Strings lines = Engine::Frontend::ScreenReader::Read(*ui).lines;
        if (popup != nullptr) {
            popup->Hide(true);
        }
        // A full second, so that the hide has ended before the next showing is opened or the
        // waiting cards are counted.
        Step(10);
        return lines;
    }
    // The cards waiting for the next showing (under the templates' holder).
    std::vector<const Engine::GameObject*> CardsMadeAhead() const {
        std::vector<const Engine::GameObject*> cards;
        auto* popup = dynamic_cast<StorePopupRedesign*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::store));
        // The pool is found by way of a template card's parent, as the two lie side by side. No
        // loaded popup, no template or no pool gives an empty list.
        const Engine::GameObject* pool = popup != nullptr && popup->_compositeBundle
                                             ? popup->_compositeBundle->GetGameObject()->Parent()->FindChild("CardPool")
                                             : nullptr;
        for (std::size_t i = 0; pool != nullptr && i < pool->ChildCount(); ++i) {
            cards.push_back(pool->GetChild(i));
        }
        return cards;
    }
    // The items a card shows in its slots, solo slots first, and its coins line: "12=2 13=1 | x500".
    static std::string SlotsOf(const NewStoreBundleView& view) {
        std::string text;
        const auto add = [&text](const StoreBundleSkuSlotView* slot) {
            // Slots that are hidden or hold no sku are passed over, so a slot left on from an
            // earlier card would show up in the text.
            if (slot != nullptr && slot->GetGameObject()->ActiveSelf() && slot->_sku) {
                text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(slot->_sku->Sku())) + "=" +
                        std::to_string(slot->_sku->Amount());
            }
        };
        add(view._soloSlot.Get());
        // The second solo slot, the row of slots and the coins line exist on composite cards; any
        // other card is described by its first slot alone.
        if (const auto* composite = dynamic_cast<const NewStoreCompositeBundleView*>(&view)) {
            add(composite->_soloSecondSlot.Get());
            for (const auto& slot : composite->_bundleSkuItemSlots) {
                add(slot.Get());
            }
            if (composite->IsCoinsLineShown()) {
                text += " | " + composite->_coinsSlotText->Text();
            }
        }
        return text;
    }
};

TEST_F(StorePopupKeptTest, ALaterShowingsCardsReadAsTheFirstShowingsAndEachBuysItsOptionOncePerPress) {
    SetPage(ThreeOptions);
    StartStoreOffer();
    rollingShop->SetCampaign(RollingCampaign(MultiPromotionOfferType::Free));
    // The first showing is the measure for the later ones. The offers' clock is not moved during
    // the test, so the offer's timer reads the same each time.
    const Strings first = ShowAndRead();
    ASSERT_FALSE(first.empty());
    for (int showing = 2; showing <= 3; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        // Noted before Open, which takes these cards out of the pool. Afterwards each shown card
        // is looked for in this list.
        const std::vector<const Engine::GameObject*> madeAhead = CardsMadeAhead();
        StorePopupRedesign* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Engine::Frontend::ScreenReader::Read(*ui).lines, first);
        ASSERT_EQ(popup->Bundles().size(), 4u) << "the store offer and the three options";
        for (const auto& card : popup->Bundles()) {
            EXPECT_EQ(std::count(madeAhead.begin(), madeAhead.end(), card->GetGameObject()), 1)
                << card->GetGameObject()->Name() << " was made ahead";
            // The store offer is checked for being made ahead, but the press below is for payment
            // options, whose purchases come to purchasing.
            if (popup->OfferOf(card.Get())) {
                continue;
            }
            purchasing->requests.clear();
            purchasing->pending.clear();
            card->_buyButton->OnClick().Invoke();
            // A card used again with its earlier handler still attached would ask twice here.
            ASSERT_EQ(purchasing->requests.size(), 1u) << "one purchase for one press";
            const auto asked = purchasing->requests.front().option->Bundle();
            ASSERT_TRUE(asked && card->CurrentBundle());
            // Compares the option asked for with the bundle drawn on the card, so a card that
            // shows one option and buys another is caught.
            EXPECT_EQ(RewardPopupProbe::Line(*asked), RewardPopupProbe::Line(*card->CurrentBundle()))
                << "the card's own option";
            // A cancelled purchase leaves the store open, so the next card of the same showing can
            // be pressed.
            purchasing->pending.front().TrySetCanceled();
            Step(3);
            ASSERT_TRUE(popup->IsShowing());
        }
        popup->Hide(true);
        Step(10);
        EXPECT_TRUE(popup->Bundles().empty()) << "a hidden popup's cards are gone";
    }
}

TEST_F(StorePopupKeptTest, NoSlotOrTextOfAShowingsCardsLeaksIntoTheNextShowingsCards) {
    struct Case {
        const char* name;
        Strings before;
        Strings after;
        // The slots of the list's composite card at the later showing.
        std::string slots;
    };
    const Case cases[] = {
        {"six items, then coins with a booster",
         {"4:1:1=500:12=2:13=1:14=1:15=1:16=1"},
         {"5:1:1=500:12=2"},
         "12=2 | x500"},
        {"coins with a booster, then four items",
         {"5:1:1=500:12=2"},
         {"6:1:1=700:12=1:13=1:14=1"},
         "12=1 13=1 14=1 | x700"},
        {"four items, then a single booster", {"6:1:1=700:12=1:13=1:14=1"}, {"7:1:12=3"}, "12=3"},
    };
    // Each case shows the first list once and the second list twice. What is hidden or rewritten
    // badly when a card is filled again would show in the slots' text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPage(c.before);
        ShowAndRead();
        // Changes the page while the popup is hidden but still loaded, so the cards waiting in it
        // were made before this list was known.
        SetPage(c.after);
        const Strings later = ShowAndRead();
        StorePopupRedesign* popup = Open();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->Bundles().size(), 1u);
        // For the first case option 4 fills slots with 12, 13, 14, 15 and 16, and option 5 then
        // has one booster and 500 coins. The text must be "12=2 | x500", with no trace of 13 to
        // 16.
        EXPECT_EQ(SlotsOf(*popup->Bundles().front()), c.slots);
        EXPECT_EQ(Engine::Frontend::ScreenReader::Read(*ui).lines, later) << "the same list reads the same";
        popup->Hide(true);
        Step(10);
    }
}

// What a showing leaves behind in a kept popup: the list scrolled by the player, scrolled to the no-ads card, or
// hidden while that scroll runs. The next showing opens at the list's top with the lines of the first showing, and
// the list stays there.
TEST_F(StorePopupKeptTest, ALaterShowingOpensAtTheListsTopWhereverTheShowingBeforeLeftIt) {
    SetPage({"1:1:1=500:12=1", "2:2:1=600:12=2", "3:3:1=700:12=3", "4:4:37=10080", "5:5:1=900:12=5"});
    StorePopupRedesign* popup = Open();
    ASSERT_NE(popup, nullptr);
    Step(3);
    // Taken from a first showing that nothing has scrolled, and used as the place each later one
    // has to open at.
    const Engine::Vector2 top = popup->_mainContainer->AnchoredPosition();
    const Strings first = Engine::Frontend::ScreenReader::Read(*ui).lines;
    popup->Hide(true);
    Step(10);
    struct Case {
        const char* name;
        ScrollToEnum scrollTo;
        // Steps of 0.1 s before the hide (the no-ads scroll starts 0.5 s after the show and lasts 0.75 s).
        int steps;
        bool playerScrolls;
    };
    // Open adds 0.3 s to each count. The no-ads scroll runs from 0.5 s to 1.25 s, so 20 steps end
    // at 2.3 s, well after it, and 8 steps end at 1.1 s, in the middle of it.
    const Case cases[] = {
        {"scrolled down by the player", ScrollToEnum::None, 3, true},
        {"scrolled to the no-ads card", ScrollToEnum::NoAdsBundle, 20, false},
        {"hidden while the no-ads scroll runs", ScrollToEnum::NoAdsBundle, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup = Open(c.scrollTo);
        ASSERT_NE(popup, nullptr);
        Step(c.steps);
        if (c.playerScrolls) {
            ASSERT_TRUE(popup->RunTextCommand("scroll down"));
            Step(2);
        }
        // Proves the case did what its name says; a list still at the top would make the checks
        // below mean nothing.
        ASSERT_NE(popup->_mainContainer->AnchoredPosition().y, top.y) << "the showing moved the list";
        popup->Hide(true);
        // Only 0.2 s between the hide and the next showing, so a scroll that had not been stopped
        // would still have time to run on.
        Step(2);
        popup = Open();
        ASSERT_NE(popup, nullptr);
        Step(3);
        EXPECT_EQ(Engine::Frontend::ScreenReader::Read(*ui).lines, first);
        // Waits 2 s more, longer than the no-ads scroll's delay and length together, so a scroll
        // carried over from the showing before would move the list by now.
        Step(20);
        EXPECT_EQ(popup->_mainContainer->AnchoredPosition().y, top.y) << "the list stays at its top";
        EXPECT_FALSE(popup->TakesTextCommand("scroll up"));
        popup->Hide(true);
        Step(10);
    }
}

// A showing asked for without in-data (a link or a message naming the store) has a funnel of its own, not the one
// the showing before came with: its events and purchases are not counted to the earlier showing's source.
TEST_F(StorePopupKeptTest, AShowingWithoutInDataTakesNoFunnelOfTheShowingBefore) {
    SetPage({"1:1:1=500", "2:2:1=900"});
    // Opened with a source and the out-of-coins flag, so there is a funnel that the next showing
    // could wrongly take over.
    StorePopupRedesign* popup = Open(ScrollToEnum::None, "OutOfCoins", true);
    ASSERT_NE(popup, nullptr);
    const std::string earlier = EventParameters("store_shown")["purchase_funnel_id"];
    ASSERT_FALSE(earlier.empty());
    popup->Hide(true);
    Step(10);
    // Asks the manager directly, not through Open, as that would put in-data with a new funnel
    // into the showing.
    ASSERT_TRUE(manager->Show(Popups::PopupID::store));
    Step(3);
    popup = dynamic_cast<StorePopupRedesign*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::store));
    ASSERT_TRUE(popup != nullptr && popup->IsShowing());
    // The last "store_shown" is read. Had the second showing sent none, this would give the first
    // one's id again and the comparison below would fail.
    const std::string later = EventParameters("store_shown")["purchase_funnel_id"];
    EXPECT_FALSE(later.empty());
    EXPECT_NE(later, earlier);
    popup->Hide(true);
    Step(6);
    // The close must carry the id of its own showing, so one visit to the store can be followed
    // from its start to its end.
    EXPECT_EQ(EventParameters("store_closed")["purchase_funnel_id"], later);
}

} // namespace
} // namespace Corvella::Tillora::Testing
