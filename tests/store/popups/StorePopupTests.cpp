// The list store popup from its shipped template over the store feature: the rows of the store page in their
// order, the free video cell, endless no-ads for its owner, the out-of-coins line, "store_shown" and
// "store_closed", the end of a cell's purchase (also after the popup closed), and the store button.

#include "store/actions/StoreActionTestSupport.h"

#include "store/actions/StoreAction.h"
#include "store/pages/ProductCollection.h"
#include "store/popups/OpenStoreButton.h"
#include "store/popups/StorePopup.h"
#include "store/popups/StoreServices.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/items/bundles/ItemLayouts.h"

#include "features/config/schema/SchemaTags.h"
#include "framework/app/Messenger.h"
#include "platform/frontend/ScreenReader.h"
#include "player/skus/SkuId.h"
#include "puzzle/plugins/LiveOpsMessages.h"
#include "support/BuildPaths.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;

// Scripted ads source for the video cell. It plays nothing: a test chooses `available`, reads back
// the placements it was asked about and shown for, and decides itself whether the reward callback
// runs.
class Videos final : public IRewardedVideoAds {
public:
    using IRewardedVideoAds::ShowRewardedVideo;
    bool CanShowRewardedVideo(const std::string& placement) override {
        asked.push_back(placement);
        return available;
    }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 1; }
    void ShowRewardedVideo(const std::string& placement, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override {
        shown.push_back(placement);
        // Only stored here. The click returns at once, so the store can close before any reward,
        // and a test that never calls this plays a video closed early.
        watchedToItsEnd = std::move(onReward);
    }
    bool available = false;
    Strings asked;
    Strings shown;
    // What the video pays once watched to its end.
    std::function<void()> watchedToItsEnd;
};

// The store page's options: "<id>:<ordinal>[:sale][:<sku>=<amount>...]".
std::string PageOf(const Strings& options) {
    // Each option text becomes one JSON record, put in "ppo", or in "ppoo" when it is a sale. For
    // example "1:5:1=500:12=2:13=2" is option 1 at ordinal 5 with the skus [1,500,12,2,13,2], and
    // "2:3" is option 2 at ordinal 3 with the default [1,100].
    std::string defaults;
    std::string overrides;
    for (const std::string& text : options) {
        std::vector<std::string> parts;
        std::size_t from = 0;
        // Splits at each colon and leaves only after the last piece has been pushed, so a text
        // without a trailing colon keeps its final part: "2:3" gives "2" and "3".
        for (std::size_t at = text.find(':');; at = text.find(':', from)) {
            parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) {
                break;
            }
            from = at + 1;
        }
        // A sale is recognised in the third place only, which moves the sku pieces from index 2 to
        // index 3. The loop and the check below both depend on that shift.
        const bool sale = parts.size() > 2 && parts[2].starts_with("sale");
        std::string skus = "1,100";
        for (std::size_t i = sale ? 3 : 2; i < parts.size(); ++i) {
            const auto eq = parts[i].find('=');
            skus += (skus.empty() ? "" : ",") + parts[i].substr(0, eq) + "," + parts[i].substr(eq + 1);
        }
        // Pieces were appended behind the default, so an option with skus of its own has the
        // leading "1,100," cut off again: "1,100,1,500" becomes "1,500". An option without any
        // keeps 100 of sku 1.
        if (parts.size() > (sale ? 3u : 2u)) {
            skus = skus.substr(std::string("1,100,").size());
        }
        const std::string id = parts[0];
        // The digits after "sale" name the group the sale belongs to, so "20:4:sale11" is option
        // 20 in group 11. A plain option is its own group, and that shared number is what lets a
        // sale take the place of option 11.
        const std::string group = sale ? parts[2].substr(std::string("sale").size()) : id;
        std::string record = R"({"id":)" + id + R"(,"gid":)" + group + R"(,"o":)" + parts[1] + R"(,"n":"Option )" + id +
                             R"(","pandroid":"p)" + id + R"(","b":{"skus":[)" + skus + "]}";
        if (sale) {
            record += R"(,"st":1,"et":4000000000,"sm":1,"pandroid0":"p0")";
        }
        record += "}";
        std::string& list = sale ? overrides : defaults;
        list += (list.empty() ? "" : ",") + record;
    }
    return R"({"pages":[{"id":100,"pt":0,"ppo":[)" + defaults + R"(],"ppoo":[)" + overrides + "]}]}";
}

// Fixture that opens the store through the placement queue, as a StoreAction. Tests steer it
// through the public state below (page, video, no-ads time, last won level) and read results from
// the recorded events, `closed`, `awarded` and the reward popup probe.
class StorePopupTest : public Popups::Testing::PopupTest, protected PlacementFixture {
protected:
    StorePopupTest() {
        AppCatalog();
        auto loader = Popups::PopupLayouts::CreateLoader();
        ItemLayouts::Register(*loader, nullptr);
        StorePopup::RegisterLayout(*loader, std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts");
        // The loader is handed over once the item and store layouts are registered on it, and
        // before the shipped template is set up.
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::store, "store_popup.json");
        ScenePopup<ConfirmationProbe>(Popups::PopupID::product_purchased);
        rewardPopup = ScenePopup<RewardPopupProbe>(Popups::PopupID::welcome_back_gift);
        store = MakeInitializedStoreFeature({pages.pages, purchasing, std::nullopt});
        auto cards = std::make_shared<BundleItemServices>();
        cards->purchasing = purchasing;
        cards->eventManager = analytics;
        cards->appInfo = pages.appInfo;
        cards->rewardedAds = videos;
        // Writes the award down instead of paying it. Twenty of sku 1 from the video cell is
        // recorded as "ads_store_item shown 1=20".
        cards->awardBundle = [this](const SkuBundle& reward, const std::string& sender, std::shared_ptr<const Funnel>) {
            awarded.push_back(sender + " " + RewardPopupProbe::Line(reward));
        };
        // Held in a member so that the scope outlives this constructor and covers the test body; a
        // local would end before the first popup opened. The store's scope below is kept the same
        // way.
        cardsScope_ = std::make_unique<BundleItemEnvironmentScope>(cards);
        auto services = std::make_shared<StoreServices>();
        services->store = store;
        services->placements = placements;
        // Both lambdas read the fixture's fields at each call, so a test can change `noAdsLeft` or
        // `lastLevelWon` between two openings without building the services again.
        services->noAdsTimeLeft = [this] { return noAdsLeft; };
        services->lastLevelWon = [this] { return lastLevelWon; };
        // Collects the number each closing reports. In the tests below it is 0 when the store
        // closes without a finished purchase, 1 after a bought cell and 2 after a cancelled one.
        storeScope_ = std::make_unique<StoreEnvironment::Scope>(services);
        (*placements)["StoreClosed"]->AddListener(
            [this](IUiActionQueue&, PlacementArgs& args) { closed.push_back(args.IntParam()); });
        placements->AddPlacement("AppLoaded");
        placements->Invoke("AppLoaded");
        // The event test expects this value as "payment_page_SOURCE", and the button test
        // overwrites it to see it change back.
        purchasing->source = "main_menu";
    }
    // The scene is released in the destructor's body, while the store, the videos and both
    // environment scopes still exist, because members are destroyed only after the body has run.
    ~StorePopupTest() override { ReleaseScene(); }

    // Replaces the page and then gives each option a known product whose price comes from its id,
    // so option 2 costs "$2.99". The product info is set last because the products are collected
    // from the options of the new page.
    void SetPage(const Strings& options) {
        pages.pages->Reset(ReadPaymentConfig(PageOf(options)).get());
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
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Placements move before the frame, so what the queue starts in a step is already
            // there for that step's frame. One step is 0.1 seconds, which makes the usual Step(6)
            // 0.6 seconds.
            placements->Update();
            Frame(0.1f);
        }
    }
    // Queues the store and runs enough frames for it to show. The check inside does not stop the
    // test and the result may be null, so callers assert on it before use. Without data it opens
    // with a funnel of its own and no out-of-coins line.
    StorePopup* Open(std::shared_ptr<StorePopupInData> inData = nullptr) {
        if (!inData) {
            inData = std::make_shared<StorePopupInData>(Funnel::Create("OpenStoreButton", "icon_clicked", "store"),
                                                        false, false, ScrollToEnum::None);
        }
        placements->Invoke(std::make_shared<StoreAction>(store, inData), 0);
        Step(6);
        auto* popup = dynamic_cast<StorePopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::store));
        EXPECT_TRUE(popup != nullptr && popup->IsShowing());
        return popup;
    }
    // Option ids in the order of the popup's bundle cells. The video cell is held apart from them
    // and never appears here.
    static std::vector<std::int32_t> Ids(const StorePopup& popup) {
        std::vector<std::int32_t> ids;
        for (const auto& cell : popup.Bundles()) {
            ids.push_back(cell->Option()->Id());
        }
        return ids;
    }
    std::map<std::string, std::string> EventParameters(const std::string& name) const {
        std::map<std::string, std::string> parameters;
        for (const auto& event : analytics->recorded.Events()) {
            if (event.Name == name) {
                // Clearing at each match leaves the parameters of the latest event with that name,
                // so a test that opens the store several times reads its last opening. The map is
                // empty when no such event was recorded.
                parameters.clear();
                for (const auto& parameter : event.Parameters) {
                    parameters[parameter.Name()] = parameter.ToString();
                }
            }
        }
        return parameters;
    }

    PaymentPagesFixture pages;
    std::shared_ptr<StoreFeature> store;
    std::shared_ptr<Videos> videos = std::make_shared<Videos>();
    RewardPopupProbe* rewardPopup = nullptr;
    // Zero means no no-ads time and the largest duration means endless, as the cases of the no-ads
    // test use them.
    SkuDuration noAdsLeft{0};
    std::int32_t lastLevelWon = 0;
    std::vector<std::int32_t> closed;
    // The free card's awards: "<sender> shown <sku>=<amount>...".
    Strings awarded;

private:
    // Declared after the services' data so that the scopes are destroyed first, before the store,
    // the videos and the fields their lambdas read.
    std::unique_ptr<BundleItemEnvironmentScope> cardsScope_;
    std::unique_ptr<StoreEnvironment::Scope> storeScope_;
};

TEST_F(StorePopupTest, TwelveOptionsAreListedByOrdinalWithTheSaleFirstOfATieAndTheVideoCellComesFirst) {
    // Thirteen texts give twelve rows, since sale 20 replaces option 11 of its group. The sale
    // sorts by its own ordinal 4, not by the 6 of option 11, and goes before 8 and 9, which share
    // that 4. The equal ordinals of 5 and 6, and of 2 and 3, keep the order of the page.
    SetPage({"1:5:1=500:12=2:13=2", "2:3", "3:3", "4:1", "5:2", "6:2", "7:9", "8:4", "9:4", "10:7", "11:6", "12:8",
             "20:4:sale11"});
    videos->available = true;
    StorePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Ids(*popup), (std::vector<std::int32_t>{4, 5, 6, 2, 3, 20, 8, 9, 1, 10, 12, 7}));
    ASSERT_NE(popup->VideoCell(), nullptr);
    EXPECT_EQ(popup->VideoCell()->GetGameObject()->GetTransform()->GetSiblingIndex(), 0) << "first in the list";
    // Comparing the whole list also requires that one opening asks about the video exactly once.
    EXPECT_EQ(videos->asked, Strings{"StoreItem"});
    // The option of three items takes the big cell, the others the small one.
    const auto big = std::find_if(popup->Bundles().begin(), popup->Bundles().end(),
                                  [](const auto& cell) { return cell->Option()->Id() == 1; });
    // rfind with position 0 matches at the start only, so this is a prefix test that allows a
    // suffix on the name of the created cell.
    EXPECT_EQ((*big)->GetGameObject()->Name().rfind("BigCell", 0), 0u);
    EXPECT_EQ(popup->Bundles().front()->GetGameObject()->Name().rfind("SmallCell", 0), 0u);

    // Without a video, no video cell; a rebuild keeps one cell per option.
    videos->available = false;
    // Availability is asked again on a rebuild, so the flag has to change before this call for the
    // cell to go away.
    popup->UpdatePayments(false);
    EXPECT_EQ(popup->VideoCell(), nullptr);
    EXPECT_EQ(popup->Bundles().size(), 12u);
}

// The free card's video hides the store; once watched to its end the coins are awarded and shown in the reward
// popup at once, with the common header and the store's funnel. A video closed early pays and shows nothing.
TEST_F(StorePopupTest, TheFreeCardsWatchedVideoPaysItsCoinsAndShowsThemInTheRewardPopup) {
    SetPage({"1:1"});
    // The counters, which hold the card's coins back until told.
    Strings told;
    // Unregisters when the test leaves, also through a failed assertion. It is declared after
    // `told` and so destroyed before it, which keeps the callback from writing into a list that is
    // gone.
    struct Listener {
        ~Listener() { Messenger::Default()->UnregisterAll(this); }
    } listener;
    MessengerExtensions::Register<TriggerSkuCounterUpdateMessage, Listener>(
        *Messenger::Default(), listener, [&told](Listener&, TriggerSkuCounterUpdateMessage& message) {
            told.push_back(std::to_string(static_cast<int>(message.Sku())) + " " + message.Sender());
        });
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched to its end" : "closed early");
        videos->available = true;
        // Emptied for each pass, so the assertion after the click proves that this pass started a
        // video. `videos->shown` is left to grow, and the last check counts one showing per pass.
        videos->watchedToItsEnd = nullptr;
        rewardPopup->shown.clear();
        awarded.clear();
        closed.clear();
        // Held through an engine pointer: the manager destroys the store once it has closed.
        const Engine::ObjectPtr<StorePopup> popup(Open());
        ASSERT_NE(popup.Get(), nullptr);
        ASSERT_NE(popup->VideoCell(), nullptr);
        popup->VideoCell()->buyButton->OnClick().Invoke();
        Step(6);
        // The store may already be destroyed or merely hidden by now, and either is accepted.
        EXPECT_TRUE(!popup || !popup->IsShowing()) << "the video hides the store";
        EXPECT_EQ(closed, std::vector<std::int32_t>{0});
        ASSERT_TRUE(videos->watchedToItsEnd);
        if (watched) {
            videos->watchedToItsEnd();
        }
        Step(6);
        EXPECT_EQ(awarded, watched ? Strings{"ads_store_item shown 1=20"} : Strings{});
        EXPECT_EQ(told, watched ? Strings{"1 ads_store_item"} : Strings{}) << "told once the reward popup closed";
        ASSERT_EQ(rewardPopup->shown.size(), watched ? 1u : 0u);
        if (watched) {
            const WelcomeBackGiftPopupInData& inData = *rewardPopup->shown.front();
            EXPECT_EQ(RewardPopupProbe::Line(inData.Bundle), "shown 1=20");
            EXPECT_EQ(inData.HeaderText, "Enjoy Your Reward!");
            EXPECT_TRUE(inData.AutoCollect);
        }
    }
    EXPECT_EQ(videos->shown, (Strings{"StoreItem", "StoreItem"}));
}

TEST_F(StorePopupTest, EndlessNoAdsAloneIsLeftOutForItsOwnerOnly) {
    // Option 1 holds nothing but endless no-ads, option 2 a limited amount of the same sku, and
    // option 3 endless no-ads together with 500 of sku 1. An endless owner loses only option 1;
    // someone with seven days left still sees all three.
    SetPage({"1:1:37=-1", "2:2:37=10080", "3:3:37=-1:1=500"});
    struct Case {
        const char* name;
        SkuDuration left;
        std::vector<std::int32_t> ids;
    };
    using namespace std::chrono;
    for (const Case& c : {Case{"no no-ads", SkuDuration{0}, {1, 2, 3}},
                          Case{"seven days left", duration_cast<SkuDuration>(hours(24 * 7)), {1, 2, 3}},
                          Case{"endless", SkuDuration::max(), {2, 3}}}) {
        SCOPED_TRACE(c.name);
        noAdsLeft = c.left;
        StorePopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Ids(*popup), c.ids);
        // The store must be fully closed before the next case, so that the next Open builds its
        // list from the new `noAdsLeft`.
        popup->Hide(true);
        Step(6);
    }
}

TEST_F(StorePopupTest, TheRowsReadAsTheStorePageAndTheOutOfCoinsLineShowsForAPlayerSentForCoins) {
    SetPage({"2:2"});
    StorePopup* popup =
        Open(std::make_shared<StorePopupInData>(Funnel::CreateDefault(), false, true, ScrollToEnum::None));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Engine::Frontend::ScreenReader::Read(*ui).lines,
              (Strings{"Store", "You don't have enough coins", "Option 2", "100", "$2.99", "[1] Buy", "[2] Close"}));
    popup->Hide(true);
    Step(6);
    // Opened again with the default data, to show that the line does not stay behind from the
    // opening before.
    Open();
    EXPECT_EQ(Engine::Frontend::ScreenReader::Read(*ui).lines,
              (Strings{"Store", "Option 2", "100", "$2.99", "[1] Buy", "[2] Close"}));
}

TEST_F(StorePopupTest, TheStampCardPanelTakesTheFunnelTheStoreShowsWith) {
    SetPage({"2:2"});
    const FunnelPtr funnel = Funnel::Create("BuyMultipleBoosters_hammer", "icon_clicked", "store");
    StorePopup* popup = Open(std::make_shared<StorePopupInData>(funnel, false, true, ScrollToEnum::None));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_panels.Get(), nullptr);
    Presentation::StampCardController* stampCard = popup->_panels->_stampCardController.Get();
    ASSERT_NE(stampCard, nullptr);
    EXPECT_TRUE(stampCard->GetTransform()->IsChildOf(*popup->GetGameObject()->GetTransform()->Find("Window")))
        << "the popup's own panel, not the template's";
    EXPECT_EQ(stampCard->PanelFunnel(), funnel);
    EXPECT_EQ(stampCard->ParentPopup.Get(), popup) << "a video on the panel hides this popup";
    popup->Hide(true);
    Step(6);

    // Opened without a funnel, the store makes one and the panel's video runs with it too.
    popup = Open(std::make_shared<StorePopupInData>());
    ASSERT_NE(popup, nullptr);
    stampCard = popup->_panels->_stampCardController.Get();
    ASSERT_NE(stampCard->PanelFunnel(), nullptr);
    EXPECT_NE(stampCard->PanelFunnel(), funnel);
}

TEST_F(StorePopupTest, ShownAndClosedEventsCarryTheFunnelThePageAndTheTriggerOfMultipleBoosters) {
    SetPage({"2:2"});
    for (const char* source : {"OpenStoreButton", "BuyMultipleBoosters_hammer"}) {
        SCOPED_TRACE(source);
        const FunnelPtr funnel = Funnel::Create(source, "icon_clicked", "store");
        StorePopup* popup = Open(std::make_shared<StorePopupInData>(funnel, false, false, ScrollToEnum::None));
        ASSERT_NE(popup, nullptr);
        // Whole maps are compared, so an extra parameter fails as surely as a missing one. That is
        // how "trigger" is shown to be absent for the plain button.
        std::map<std::string, std::string> expected{{"purchase_funnel_id", *funnel->Id()},
                                                    {"payment_page_SOURCE", "main_menu"},
                                                    {"payment_page_ID", "100"},
                                                    {"payment_page_TYPE", "Store"},
                                                    {"game_funnel_id", "game"}};
        // Copied before "trigger" is added, since only "store_shown" carries it; "store_closed" is
        // compared with the untouched map even for the boosters' source.
        std::map<std::string, std::string> shown = expected;
        if (std::string_view(source).starts_with("BuyMultipleBoosters")) {
            shown["trigger"] = "booster_multiple_offers";
        }
        EXPECT_EQ(EventParameters("store_shown"), shown);
        popup->Hide(true);
        Step(6);
        EXPECT_EQ(EventParameters("store_closed"), expected);
    }
}

TEST_F(StorePopupTest, AnyEndOfACellsPurchaseClosesThePopupAndALatePurchaseQueuesItsReward) {
    SetPage({"2:2"});
    struct Case {
        const char* name;
        bool succeeds;
        std::int32_t outcome;
        std::size_t rewards;
    };
    for (const Case& c : {Case{"bought", true, 1, 1}, Case{"cancelled", false, 2, 0}}) {
        SCOPED_TRACE(c.name);
        closed.clear();
        rewardPopup->shown.clear();
        purchasing->requests.clear();
        StorePopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        popup->Bundles().front()->buyButton->OnClick().Invoke();
        ASSERT_EQ(purchasing->requests.size(), 1u);
        const auto& request = purchasing->requests.front();
        auto result = std::make_shared<PurchaseResult>(nullptr, request.option, request.funnel, std::any(), false);
        if (c.succeeds) {
            request.callback(PurchaseCompletedEventArgs(result, false));
        } else {
            request.callback(PurchaseCompletedEventArgs(nullptr, request.option, request.funnel, false,
                                                        Billing::PurchaseFailureReason::UserCancelled, ""));
        }
        // Two seconds of frames, longer than elsewhere, because the store has to close and, when
        // bought, the reward popup has to come and go before no popup is active.
        Step(20);
        EXPECT_FALSE(manager->HasActivePopups());
        EXPECT_EQ(closed, std::vector<std::int32_t>{c.outcome});
        EXPECT_EQ(rewardPopup->shown.size(), c.rewards);
    }

    // The player closes the store while the sheet is up; the purchase ends afterwards.
    closed.clear();
    rewardPopup->shown.clear();
    purchasing->requests.clear();
    StorePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->Bundles().front()->buyButton->OnClick().Invoke();
    // Closes the store with the request still unanswered, so the closing reports 0 and the
    // callback below runs without an open store.
    popup->Hide(true);
    Step(6);
    EXPECT_EQ(closed, std::vector<std::int32_t>{0});
    const auto& request = purchasing->requests.front();
    placements->Invoke(std::make_shared<JournalAction>(PopupTest::journal, "ran before"), 5);
    request.callback(PurchaseCompletedEventArgs(
        std::make_shared<PurchaseResult>(nullptr, request.option, request.funnel, std::any(), false), false));
    Step(10);
    ASSERT_EQ(rewardPopup->shown.size(), 1u) << "the late purchase's reward is queued at 0";
    // "2:2" names no skus, so the reward is the default 100 of sku 1.
    EXPECT_EQ(rewardPopup->shown.front()->Bundle.GetSkuAmount(1), 100);
    EXPECT_EQ(rewardPopup->shown.front()->HeaderText, "Thank you for your purchase, enjoy!");
}

TEST_F(StorePopupTest, TheLevelScreensButtonWaitsForTheFirstWonLevelAndTheButtonOpensTheStorePlacement) {
    std::vector<std::string> invoked;
    (*placements)["Store"]->AddListener([&invoked](IUiActionQueue&, PlacementArgs& args) {
        const FunnelPtr& funnel = args.Funnel();
        invoked.push_back(funnel->Source().value_or("") + "/" + funnel->Trigger().value_or("") + "/" +
                          funnel->Type().value_or(""));
    });
    const auto button = [this](bool inWordGame) {
        Engine::GameObject* go = Rect("StoreButton", nullptr, {0, 0}, {200, 100})->GetGameObject();
        // Switched off while the components are added and on again at the end, so that the button
        // starts up with `inWordGame` already set.
        go->SetActive(false);
        go->AddComponent<Engine::UI::Button>();
        go->AddComponent<OpenStoreButton>()->inWordGame = inWordGame;
        go->SetActive(true);
        return go->GetComponent<OpenStoreButton>();
    };
    struct Case {
        bool inWordGame;
        std::int32_t lastWon;
        bool opens;
    };
    // The level screen needs at least one won level, so 0 leaves its button unwired and 1 wires
    // it. The lobby's button works even at 0.
    for (const Case c : {Case{true, 0, false}, Case{true, 1, true}, Case{false, 0, true}}) {
        SCOPED_TRACE(std::string(c.inWordGame ? "level screen" : "lobby") + " after level " +
                     std::to_string(c.lastWon));
        invoked.clear();
        // Set to another value for each case, so that "main_menu" afterwards can only come from
        // the click, and an unwired button is seen to leave it alone.
        purchasing->source = "lobby";
        lastLevelWon = c.lastWon;
        OpenStoreButton* store = button(c.inWordGame);
        EXPECT_EQ(store->IsWired(), c.opens);
        store->button->OnClick().Invoke();
        EXPECT_EQ(invoked, c.opens ? Strings{"OpenStoreButton/icon_clicked/store"} : Strings{});
        EXPECT_EQ(purchasing->source, c.opens ? "main_menu" : "lobby");
    }
    // The latest click is the lobby's, from the last case. `at` throws if a parameter is missing,
    // which fails the test as well.
    const auto clicked = EventParameters("icon_clicked");
    EXPECT_EQ(clicked.at("source"), "OpenStoreButton");
    EXPECT_EQ(clicked.at("type"), "store");
    EXPECT_EQ(clicked.at("game_funnel_id"), "game");

    // The no-ads tutorial's entry opens the store itself, at the no-ads bundle.
    SetPage({"2:2"});
    // Emptied so that the zero at the end shows the tutorial's entry did not go through the
    // "Store" placement.
    invoked.clear();
    OpenStoreButton::OpenStoreWithNoAdsTutorial();
    Step(6);
    auto* popup = dynamic_cast<StorePopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::store));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->Data()->ScrollTo, ScrollToEnum::NoAdsBundle);
    EXPECT_EQ(popup->Data()->Funnel->Source(), "no_ads_bundle_tutorial");
    EXPECT_EQ(invoked.size(), 0u) << "not through the placement";
}

// The shipped store record opens its campaign for good with the store's reading order, and the shipped store
// page lists the main road's rows.
TEST_F(StorePopupTest, TheShippedFilesListTheMainRoadsRows) {
    const std::filesystem::path folder = std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration";
    DataTagTable tags;
    AddStoreAndPaymentTags(tags);
    const auto config =
        Data::DataResults::Cast<StoreConfig>(tags.Bind("store", Corvella::Testing::ReadBytes(folder / "store.json")));
    ASSERT_NE(config, nullptr);
    // Set before the feature is made, so that the campaign does not depend on the day the test
    // runs.
    pages.clock->SetUtcNow(UtcTime{std::chrono::seconds{1'798'761'600}}); // 2027-01-01
    // A second feature, used for the campaign's sections only. The popup opened further down still
    // runs on the fixture's `store`, which was made without a config; the two share the same pages
    // object.
    auto shipped = MakeInitializedStoreFeature({pages.pages, purchasing, *config});
    std::shared_ptr<StoreCampaign> campaign;
    ASSERT_TRUE(shipped->TryGetCampaign(campaign));
    std::vector<StoreItemType> sections;
    for (const StoreBundle& bundle : campaign->Bundles()) {
        sections.push_back(bundle.Type());
    }
    using T = StoreItemType;
    // The piggy's entry last: above the packs it pushed them below the store's first screen.
    EXPECT_EQ(sections, (std::vector<T>{T::RollingShopOffer, T::RewardedVideo, T::StoreOffer, T::RegularOffer, T::Vip,
                                        T::Piggy}));

    pages.pages->Reset(ReadPaymentConfig(Corvella::Testing::ReadBytes(folder / "pp.json")).get());
    Store::ProductCollection products;
    // SetPage is not used here, because it makes prices from option ids while these rows need the
    // prices listed here. The product at "$6.99" is known to the shop yet has no row in the
    // expected screen.
    for (const auto& [id, price] : std::vector<std::pair<std::string, std::string>>{{"com.pellimoremp.2", "$1.99"},
                                                                                    {"com.pellimoremp.5", "$4.99"},
                                                                                    {"com.pellimoremp.7", "$6.99"},
                                                                                    {"com.pellimorepob.10", "$9.99"},
                                                                                    {"com.pellimorena.10", "$2.99"}}) {
        purchasing->Know(id, price);
        products.Add(purchasing->known[id]);
    }
    pages.pages->SetProductInfo(&products);
    StorePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // No video was made available, so the list begins with the first pack. Badges are read after
    // the price, and the close button takes the number after the last row's button.
    EXPECT_EQ(Engine::Frontend::ScreenReader::Read(*ui).lines,
              (Strings{"Store",   "Pile of coins", "500",     "$1.99",          "[1] Buy", "Bag of coins", "1,400",
                       "$4.99",   "MOST POPULAR",  "[2] Buy", "Chest of coins", "3,200",   "$9.99",        "BEST VALUE",
                       "[3] Buy", "No ads",        "7d",      "$2.99",          "[4] Buy", "[5] Close"}));
}

} // namespace
} // namespace Corvella::Tillora::Testing
