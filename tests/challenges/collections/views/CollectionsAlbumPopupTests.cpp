// The album over its shipped layout: the tiles by ordinal with their pop-in and the grid's height; the wild-card
// bar from the points seen last to the current ones, bar by bar, with the reward collected at the showing and
// presented after the bar; the duplicate-currency tutorial only without a reward; the use-wild-card mode and the
// tiles it sets apart; a tile press opening its collection; a kept instance shown again behaving as a new one.

#include "challenges/collections/views/CollectionsAlbumPopup.h"
#include "challenges/collections/views/CollectionsWildCardViews.h"

#include "challenges/collections/CollectionsTestSupport.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// Five collections out of order (ordinals 3, 1, 2, 5, 4); "Four" is complete (one item, one copy), "Five" locked.
const char* const OrdinalAlbumConfig = R"({"sg":1,"s":[0],"c":[
  {"id":3,"sg":1,"s":[0],"n":"Three","st":1704067200,"et":2082758400,"o":3,"ln":{"s":"Three"},"b":{"skus":[1,10]},"i":[{"id":31,"mp":2}]},
  {"id":1,"sg":1,"s":[0],"n":"One","st":1704067200,"et":2082758400,"o":1,"ln":{"s":"One"},"b":{"skus":[1,10]},"i":[{"id":11,"mp":8}]},
  {"id":2,"sg":1,"s":[0],"n":"Two","st":1704067200,"et":2082758400,"o":2,"ln":{"s":"Two"},"b":{"skus":[1,10]},"i":[{"id":21,"mp":8}]},
  {"id":5,"sg":1,"s":[0],"n":"Five","st":1704067200,"et":2082758400,"o":5,"loc":true,"ln":{"s":"Five"},"b":{"skus":[1,10]},"i":[{"id":51,"mp":2}]},
  {"id":4,"sg":1,"s":[0],"n":"Four","st":1704067200,"et":2082758400,"o":4,"ln":{"s":"Four"},"b":{"skus":[1,10]},"i":[{"id":41,"mp":1}]}]})";

const char* const PriceTenConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"Wild cards","st":1704067200,"et":2082758400,"wcp":10,"rdv":10,"gdv":50,"ioc":1,"r":{"skus":[46,1]}}]})";
const char* const PriceZeroConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"Wild cards","st":1704067200,"et":2082758400,"wcp":0,"rdv":10,"gdv":50,"ioc":1,"r":{"skus":[46,1]}}]})";

struct AlbumSetup {
    const char* album = OrdinalAlbumConfig;
    const char* cards = PriceTenConfig;
    std::string cardsState;
    std::string albumState = R"({"cs":[{"cid":4,"tsa":1709000000,"ic":[41,1]}]})";
};

class CollectionsAlbumPopupTest : public Popups::Testing::PopupTest {
protected:
    explicit CollectionsAlbumPopupTest(AlbumSetup setup = {}) : world(setup.album, EventsTestConfig, setup.cards) {
        world.player->Features().SetValue("Collections", setup.albumState);
        if (!setup.cardsState.empty()) {
            world.player->Features().SetValue("CollectionsWildCards", setup.cardsState);
        }
        world.Start();
        albumServices->Album = [this] { return world.album; };
        albumServices->WildCards = [this] { return world.wildCards; };
        albumServices->WildCardCount = [this] { return world.Amount(SkuId::CollectionWildCard); };
        albumServices->OpenCollection = [this](std::shared_ptr<CollectionsCampaign> campaign, bool mode, FunnelPtr) {
            opened.push_back(campaign->LocalizedName() + (mode ? " in the mode" : ""));
        };
        albumServices->ShowInfo = [this] { ++infoShown; };
        albumServices->MarkCurrencyTutorialWatched = [this] { ++tutorialsMarked; };
        albumServices->ScaleCoefficient = [this] { return coefficient; };
        albumServices->Logger = world.loggerFactory->CreateLogger("CollectionsAlbumPopup");
        auto loader = Popups::PopupLayouts::CreateLoader();
        CollectionsAlbumPopup::RegisterLayout(*loader, albumServices);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::collections_album_popup, std::string(CollectionsAlbumPopup::Layout) + ".json",
                        GameMode::Word);
    }
    ~CollectionsAlbumPopupTest() override { ReleaseScene(); }

    void ShowAlbum(bool tutorial = false) {
        auto data = std::make_shared<CollectionsAlbumPopupInData>();
        data->RunDoubleCurrencyTutorial = tutorial;
        ASSERT_TRUE(manager->Show(Popups::PopupID::collections_album_popup, data));
        // The template loads first: the showing is a frame or two later; the times below count from it.
        for (int frame = 0; frame < 50 && (Album() == nullptr || !Album()->IsShowing()); ++frame) {
            RunFor(0.01);
        }
        ASSERT_NE(Album(), nullptr);
    }
    CollectionsAlbumPopup* Album() const {
        return dynamic_cast<CollectionsAlbumPopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::collections_album_popup));
    }
    Engine::GameObject* Root() const { return Album() != nullptr ? Album()->GetGameObject() : nullptr; }
    std::string Text(const std::string& path) const { return CollectionsViewParts::Text(Root(), path); }
    bool Shown(const std::string& path) const { return CollectionsViewParts::IsShown(Root(), path); }
    void Press(const std::string& path) const {
        auto* button = CollectionsViewParts::Get<Engine::UI::Button>(Root(), path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
    std::vector<std::string> TileNames() const {
        std::vector<std::string> names;
        for (Engine::GameObject* tile : Album()->Tiles()) {
            names.push_back(CollectionsViewParts::Text(
                tile, tile->FindChild("Locked")->ActiveSelf() ? "Locked/LockedName" : "Unlocked/Name"));
        }
        return names;
    }
    std::string Bar() const { return Text("Window/Bar/Value") + Text("Window/Bar/Max"); }
    float BarFill() const {
        return CollectionsViewParts::Get<Engine::UI::Slider>(Root(), "Window/Bar/Fill")->NormalizedValue();
    }
    std::size_t Logged(const std::string& text) const {
        std::size_t found = 0;
        for (const auto& message : world.logs->Messages()) {
            found += message.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    }

    CollectionsWorld world;
    std::shared_ptr<CollectionsAlbumPopupServices> albumServices = std::make_shared<CollectionsAlbumPopupServices>();
    std::vector<std::string> opened;
    int infoShown = 0;
    int tutorialsMarked = 0;
    float coefficient = 1;
};

TEST_F(CollectionsAlbumPopupTest, TilesFollowTheOrdinalsAndPopInOneAfterAnother) {
    ShowAlbum();
    ASSERT_NE(Album(), nullptr);
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"One", "Two", "Three", "Four", "Five"}));
    // Each tile is at 0 until its delay (0.4 s, then 0.075 s more each) and grows to 1.45 after it.
    const std::vector<double> delays{0.4, 0.475, 0.55, 0.625, 0.7};
    double now = 0;
    for (std::size_t at = 0; at < delays.size(); ++at) {
        RunFor(delays[at] - 0.03 - now);
        now = delays[at] - 0.03;
        EXPECT_EQ(Album()->Tiles()[at]->GetTransform()->LocalScale().x, 0.0f) << "tile " << at;
        if (at > 0) {
            EXPECT_GT(Album()->Tiles()[at - 1]->GetTransform()->LocalScale().x, 0.0f) << "tile " << at - 1;
        }
    }
    RunFor(1.0);
    for (Engine::GameObject* tile : Album()->Tiles()) {
        EXPECT_NEAR(tile->GetTransform()->LocalScale().x, 1.45f, 1e-3);
    }
    // Three rows of the grid's cell height and spacing (138 + 82).
    auto* tiles = CollectionsViewParts::Find(Root(), "Window/Tiles");
    EXPECT_FLOAT_EQ(tiles->GetComponent<Engine::UI::RectTransform>()->SizeDelta().y, 3 * 220.0f);
    // The complete collection shows its completed look, the others their bar and percentage.
    Engine::GameObject* four = Album()->Tiles()[3];
    EXPECT_EQ(four->FindChild("Unlocked/Check")->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(CollectionsViewParts::Text(four, "Unlocked/Percent"), "100%");
    EXPECT_EQ(Album()->Tiles()[0]->FindChild("Unlocked/Check")->GetTransform()->LocalScale().x, 0.0f);
}

// The shipped layout's cells are sized for the tiles' pop-in scale: grown, five tiles in three rows stand apart
// from each other, below "Use wild card" and the choosing mode's title, inside the window.
TEST_F(CollectionsAlbumPopupTest, TheGrownTilesStandApartInsideTheWindowBelowUseWildCard) {
    ShowAlbum();
    RunFor(2.0);
    ASSERT_EQ(Album()->Tiles().size(), 5u);
    const auto rect = [this](const std::string& path) {
        return CollectionsViewParts::Get<Engine::UI::RectTransform>(Root(), path)->WorldRect();
    };
    const Engine::Rect window = rect("Window");
    std::vector<Engine::Rect> tiles;
    for (Engine::GameObject* tile : Album()->Tiles()) {
        tiles.push_back(tile->GetComponent<Engine::UI::RectTransform>()->WorldRect());
        EXPECT_GT(tiles.back().width, 200.0f) << "grown to 1.45 times its cell";
    }
    for (std::size_t at = 0; at < tiles.size(); ++at) {
        SCOPED_TRACE("tile " + std::to_string(at));
        EXPECT_GE(tiles[at].XMin(), window.XMin());
        EXPECT_LE(tiles[at].XMax(), window.XMax());
        EXPECT_GE(tiles[at].YMin(), window.YMin());
        EXPECT_FALSE(tiles[at].Overlaps(rect("Window/UseWildCard")));
        EXPECT_LT(tiles[at].YMax(), rect("Window/ModeTitle").YMin());
        for (std::size_t other = at + 1; other < tiles.size(); ++other) {
            EXPECT_FALSE(tiles[at].Overlaps(tiles[other])) << "tile " << other;
        }
    }
}

TEST_F(CollectionsAlbumPopupTest, ATilePressOpensItsCollectionAndALockedTileNothing) {
    ShowAlbum();
    RunFor(1);
    // "Five" is locked: its press is not wired.
    Album()->Tiles()[4]->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Album()->GetGameObject()->ActiveSelf());
    // A complete collection opens too; the locker blocks the album while it closes.
    Album()->Tiles()[3]->GetComponent<Engine::UI::Button>()->Press();
    Album()->Tiles()[0]->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"Four"}));
    RunFor(1);
    EXPECT_FALSE(Root()->ActiveSelf());
}

class CollectionsAlbumBarTest : public CollectionsAlbumPopupTest {
protected:
    explicit CollectionsAlbumBarTest(std::string state, const char* cards = PriceTenConfig)
        : CollectionsAlbumPopupTest(AlbumSetup{OrdinalAlbumConfig, cards, std::move(state)}) {}
};

class CollectionsAlbumBarEightToTwentyFive : public CollectionsAlbumBarTest {
protected:
    CollectionsAlbumBarEightToTwentyFive()
        : CollectionsAlbumBarTest(R"({"c":{"cid":1,"tsa":1709000000,"dc":25,"lsdc":8}})") {}
};

TEST_F(CollectionsAlbumBarEightToTwentyFive, TheRewardIsCollectedAtTheShowingAndTheBarFillsBarByBar) {
    const std::int64_t before = world.Amount(SkuId::CollectionWildCard);
    ShowAlbum();
    // Two cards' worth is in the inventory before any animation; the rest (5) is what the next showing starts at.
    EXPECT_EQ(world.Amount(SkuId::CollectionWildCard), before + 2);
    EXPECT_EQ(Album()->Reward().Count(), 1);
    EXPECT_EQ(world.Cards()->CollectedCurrency(), 5);
    EXPECT_EQ(world.Cards()->LastSeenCurrency(), 5);
    EXPECT_EQ(Bar(), "8/10");
    EXPECT_NEAR(BarFill(), 0.8f, 1e-4);
    // After the show animation (0.25 s): (8 → 10), empty, (0 → 10), empty, (0 → 5), then the receiver.
    struct Step {
        double at;
        const char* bar;
        bool receiver;
    };
    double now = 0;
    for (const auto& step : {Step{0.2, "8/10", false}, Step{1.2, "10/10", false}, Step{1.8, "5/10", false},
                             Step{2.3, "0/10", false}, Step{2.8, "3/10", false}, Step{3.4, "5/10", true}}) {
        RunFor(step.at - now);
        now = step.at;
        EXPECT_EQ(Bar(), step.bar) << step.at;
        EXPECT_EQ(Shown("Window/Receiver"), step.receiver) << step.at;
    }
    EXPECT_NEAR(BarFill(), 0.5f, 1e-4);
    EXPECT_FALSE(Shown("Window/UseWildCard/Badge"));
    // The receiver came at 3.25 s: its claim button 0.45 s + 30 frames later.
    EXPECT_FALSE(Shown("Window/Receiver/Claim"));
    RunFor(0.85);
    EXPECT_TRUE(Shown("Window/Receiver/Claim"));
    // Claimed, the card is back on the bar after the 45 frames of "out" and the 0.5 s flight.
    Press("Window/Receiver/Claim");
    RunFor(1.2);
    EXPECT_TRUE(Shown("Window/Receiver"));
    EXPECT_FALSE(Shown("Window/UseWildCard/Badge"));
    RunFor(0.1);
    EXPECT_FALSE(Shown("Window/Receiver"));
    EXPECT_TRUE(Shown("Window/UseWildCard/Badge"));
    EXPECT_EQ(Text("Window/UseWildCard/Badge/Count"), std::to_string(before + 2));
    // Closed and shown again, nothing more is collected and the bar stands at once.
    Album()->Hide(true);
    RunFor(1);
    ShowAlbum();
    RunFor(4);
    EXPECT_EQ(world.Amount(SkuId::CollectionWildCard), before + 2);
    EXPECT_EQ(Bar(), "5/10");
    EXPECT_FALSE(Shown("Window/Receiver"));
    // The wild-card rules show their sample bar.
    Press("Window/Bar/WildCardInfo");
    EXPECT_TRUE(Shown("Window/WildCardTutorial"));
    EXPECT_EQ(Text("Window/WildCardTutorial/Value") + Text("Window/WildCardTutorial/Max"), "3/4");
    Press("Window/WildCardTutorial/Back");
    // It closes through its "out" clip.
    RunFor(0.3);
    EXPECT_FALSE(Shown("Window/WildCardTutorial"));
}

TEST_F(CollectionsAlbumBarEightToTwentyFive, TheReceiversInfoButtonPutsTheCardBackAndOpensTheUseView) {
    const std::int64_t cards = world.Amount(SkuId::CollectionWildCard);
    ShowAlbum();
    RunFor(4.3);
    ASSERT_TRUE(Shown("Window/Receiver/Claim"));
    Engine::GameObject* card = CollectionsViewParts::Find(Root(), "Window/Receiver/Card");
    EXPECT_GT(card->GetTransform()->LocalScale().x, 1.0f);
    auto* receiver = CollectionsViewParts::Get<CollectionsWildCardReceiverView>(Root(), "Window/Receiver");
    ASSERT_NE(receiver, nullptr);
    std::vector<std::string> raised;
    auto info = receiver->InfoButtonClicked.Subscribe([&raised] { raised.emplace_back("info"); });
    auto received = receiver->WildCardReceived.Subscribe([&raised] { raised.emplace_back("received"); });
    Press("Window/Receiver/Info");
    EXPECT_EQ(raised, (std::vector<std::string>{"info", "received"}));
    EXPECT_FALSE(Shown("Window/Receiver"));
    EXPECT_NEAR(card->GetTransform()->LocalScale().x, 1.0f, 1e-4);
    // On the album: the use-wild-card view opens and the count shows the cards.
    EXPECT_TRUE(Shown("Window/UseView"));
    EXPECT_TRUE(Shown("Window/UseWildCard/Badge"));
    EXPECT_EQ(Text("Window/UseWildCard/Badge/Count"), std::to_string(cards + 2));
    // Nothing the claim would have done comes later.
    RunFor(2);
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(world.Amount(SkuId::CollectionWildCard), cards + 2);
}

TEST(WildCardViews, TheReceiverTimesAndTheCurrencyAmount) {
    const auto timing = WildCardReceiverTiming::For(0.5f, 30, 45);
    EXPECT_NEAR(timing.InClipStart, 0.45f, 1e-5);
    EXPECT_NEAR(timing.ClaimShown, 0.95f, 1e-5);
    EXPECT_NEAR(timing.CardLeaves, 0.675f, 1e-5);
    EXPECT_NEAR(timing.Received, 1.25f, 1e-5);
    struct Case {
        std::int32_t value;
        std::int32_t count;
        const char* text;
    };
    for (const auto& c : {Case{5, 1, "5"}, Case{5, 3, "3x5"}, Case{5, 0, "5"}}) {
        EXPECT_EQ(WildCardViews::AmountText(c.value, c.count), c.text) << c.count;
    }
}

struct TutorialCase {
    const char* name;
    const char* state;
    bool requested;
    bool tutorial;
    const char* barAfterShowAnimation;
};

class CollectionsAlbumTutorialTest : public CollectionsAlbumBarTest,
                                     public ::testing::WithParamInterface<TutorialCase> {
protected:
    CollectionsAlbumTutorialTest() : CollectionsAlbumBarTest(GetParam().state) {}
};

TEST_P(CollectionsAlbumTutorialTest, TheCurrencyTutorialRunsOnlyWhenAskedAndWithoutAReward) {
    const auto& c = GetParam();
    ShowAlbum(c.requested);
    RunFor(0.6);
    EXPECT_EQ(Shown("Window/CurrencyTutorial"), c.tutorial);
    EXPECT_EQ(tutorialsMarked, c.tutorial ? 1 : 0);
    EXPECT_EQ(Bar(), c.barAfterShowAnimation);
    if (c.tutorial) {
        EXPECT_EQ(Text("Window/CurrencyTutorial/Value"), "x4");
        // The bar waits for the currency to land.
        RunFor(1.2);
        EXPECT_EQ(Bar(), "3/10");
        RunFor(1.2);
        EXPECT_EQ(Bar(), "7/10");
        Press("Window/CurrencyTutorial/Button");
        // It fades out before it goes.
        EXPECT_TRUE(Shown("Window/CurrencyTutorial"));
        RunFor(0.2);
        EXPECT_FALSE(Shown("Window/CurrencyTutorial"));
    }
}

class CollectionsAlbumThreeToSeven : public CollectionsAlbumBarTest {
protected:
    CollectionsAlbumThreeToSeven() : CollectionsAlbumBarTest(R"({"c":{"cid":1,"tsa":1709000000,"dc":7,"lsdc":3}})") {}
};

// The tutorial's currency grows in, flies onto the bar and only then does the bar fill; the input stays locked
// until the view is full again and the hand has come; its button fades it out.
TEST_F(CollectionsAlbumThreeToSeven, TheCurrencyTutorialFliesOntoTheBarThenFreesTheInputAndShowsTheHand) {
    ShowAlbum(true);
    // The tutorial starts after the show animation (0.25 s).
    RunFor(0.3);
    ASSERT_TRUE(Shown("Window/CurrencyTutorial"));
    EXPECT_TRUE(Shown("Window/CurrencyTutorial/Locker"));
    EXPECT_FALSE(Shown("Window/CurrencyTutorial/Hand"));
    Engine::GameObject* mover = CollectionsViewParts::Find(Root(), "Window/CurrencyTutorial/Mover");
    EXPECT_EQ(mover->GetTransform()->LocalScale().x, 0.0f);
    RunFor(1.0);
    EXPECT_NEAR(mover->GetTransform()->LocalScale().x, 1.0f, 1e-3) << "grown";
    EXPECT_EQ(Bar(), "3/10") << "the bar waits for the landing";
    RunFor(0.65);
    // Landed on the bar's icon: the bar starts and the currency shrinks away; the input is still locked.
    const auto icon = CollectionsViewParts::Find(Root(), "Window/Bar/Icon")->GetTransform()->Position();
    EXPECT_NEAR(mover->GetTransform()->Position().x, icon.x, 1.0f);
    EXPECT_NEAR(mover->GetTransform()->Position().y, icon.y, 1.0f);
    EXPECT_TRUE(Shown("Window/CurrencyTutorial/Locker"));
    RunFor(0.6);
    EXPECT_NE(Bar(), "3/10");
    EXPECT_NEAR(mover->GetTransform()->LocalScale().x, 0.0f, 1e-3);
    EXPECT_FALSE(Shown("Window/CurrencyTutorial/Locker"));
    EXPECT_TRUE(Shown("Window/CurrencyTutorial/Hand"));
    RunFor(0.6);
    EXPECT_NEAR(CollectionsViewParts::Get<Engine::UI::CanvasGroup>(Root(), "Window/CurrencyTutorial/Hand")->Alpha(),
                1.0f, 1e-3);
    Press("Window/CurrencyTutorial/Button");
    Press("Window/CurrencyTutorial/Button");
    RunFor(0.2);
    EXPECT_FALSE(Shown("Window/CurrencyTutorial"));
    EXPECT_FALSE(Shown("Window/CurrencyTutorial/Hand"));
    EXPECT_EQ(tutorialsMarked, 1);
    // Shown again with nothing new, no tutorial, and its view is back at full for the next one.
    Album()->Hide(true);
    RunFor(1);
    ShowAlbum(true);
    RunFor(0.3);
    EXPECT_FALSE(Shown("Window/CurrencyTutorial"));
    EXPECT_EQ(tutorialsMarked, 1);
    EXPECT_NEAR(CollectionsViewParts::Get<Engine::UI::CanvasGroup>(Root(), "Window/CurrencyTutorial")->Alpha(), 1.0f,
                1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionsAlbumTutorialTest,
    ::testing::Values(
        TutorialCase{"ThreeToSeven", R"({"c":{"cid":1,"tsa":1709000000,"dc":7,"lsdc":3}})", true, true, "3/10"},
        TutorialCase{"NotAsked", R"({"c":{"cid":1,"tsa":1709000000,"dc":7,"lsdc":3}})", false, false, "4/10"},
        // A card collected at this showing: the bar animates at once, the tutorial stays pending.
        TutorialCase{"WithACard", R"({"c":{"cid":1,"tsa":1709000000,"dc":12,"lsdc":3}})", true, false, "5/10"},
        // Nothing new since the last look: no animation, the bar at its value at once.
        TutorialCase{"NothingNew", R"({"c":{"cid":1,"tsa":1709000000,"dc":7,"lsdc":7}})", true, false, "7/10"}),
    [](const auto& info) { return std::string(info.param.name); });

class CollectionsAlbumPriceZero : public CollectionsAlbumBarTest {
protected:
    CollectionsAlbumPriceZero()
        : CollectionsAlbumBarTest(R"({"c":{"cid":1,"tsa":1709000000,"dc":30,"lsdc":10}})", PriceZeroConfig) {}
};

TEST_F(CollectionsAlbumPriceZero, IsLoggedAndTheBarShowsThePointsUnsplit) {
    const std::int64_t before = world.Amount(SkuId::CollectionWildCard);
    ShowAlbum();
    RunFor(2);
    EXPECT_EQ(Bar(), "30/0");
    EXPECT_EQ(BarFill(), 0.0f);
    EXPECT_EQ(Logged("is not positive"), 1u);
    EXPECT_EQ(world.Amount(SkuId::CollectionWildCard), before);
    EXPECT_FALSE(Shown("Window/Receiver"));
}

TEST_F(CollectionsAlbumPopupTest, TheModeSetsApartTheCollectionsThatCanTakeACard) {
    // Without a card the button does nothing.
    SetBalance(*world.player, SkuId::CollectionWildCard, 0);
    ShowAlbum();
    RunFor(1);
    // Off, the mode's title and cancel button are away altogether (the screen lists no "Cancel").
    EXPECT_FALSE(Shown("Window/ModeTitle"));
    EXPECT_FALSE(Shown("Window/Cancel"));
    Press("Window/UseWildCard");
    EXPECT_FALSE(Shown("Window/UseView"));
    // With one: the view opens; "Use wild card" enters the mode, where One, Two and Three stand out.
    SetBalance(*world.player, SkuId::CollectionWildCard, 1);
    Press("Window/UseWildCard");
    EXPECT_TRUE(Shown("Window/UseView"));
    Press("Window/UseView/Use");
    RunFor(0.3);
    EXPECT_FALSE(Shown("Window/UseView"));
    ASSERT_TRUE(Album()->InUseWildCardState());
    EXPECT_TRUE(Shown("Window/ModeBackground"));
    EXPECT_TRUE(Shown("Window/ModeTitle"));
    EXPECT_TRUE(Shown("Window/Cancel"));
    std::vector<bool> standing;
    for (Engine::GameObject* tile : Album()->Tiles()) {
        standing.push_back(!tile->GetComponent<Engine::UI::Canvas>()->OverrideSorting());
    }
    EXPECT_EQ(standing, (std::vector<bool>{true, true, true, false, false}));
    // The button does nothing while the mode is on; Cancel leaves it and every tile is back.
    Press("Window/UseWildCard");
    EXPECT_FALSE(Shown("Window/UseView"));
    Press("Window/Cancel");
    EXPECT_FALSE(Album()->InUseWildCardState());
    RunFor(0.5);
    EXPECT_FALSE(Shown("Window/ModeBackground"));
    EXPECT_FALSE(Shown("Window/Cancel"));
    for (Engine::GameObject* tile : Album()->Tiles()) {
        EXPECT_TRUE(tile->GetComponent<Engine::UI::Canvas>()->OverrideSorting());
    }
    // In the mode, a press passes it on to the collection.
    ASSERT_TRUE(Album()->EnterUseWildCardState());
    Album()->Tiles()[1]->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"Two in the mode"}));
}

TEST_F(CollectionsAlbumPopupTest, ATilesCompletionCountsToAHundredThenShowsItsCompletedLookAndSaysSo) {
    ShowAlbum();
    RunFor(1.5);
    Engine::GameObject* tile = Album()->Tiles()[0];
    auto scale = [tile](const char* path) { return tile->FindChild(path)->GetTransform()->LocalScale().x; };
    int completions = 0;
    CollectionsAlbumItemView::PlayCompleted(*tile, "Unlocked/", [&completions] { ++completions; });
    // The count and the bar from 0 over 1 s.
    EXPECT_EQ(CollectionsViewParts::Text(tile, "Unlocked/Percent"), "0%");
    RunFor(0.5);
    const std::string halfway = CollectionsViewParts::Text(tile, "Unlocked/Percent");
    EXPECT_NE(halfway, "0%");
    EXPECT_NE(halfway, "100%");
    EXPECT_EQ(scale("Unlocked/Completed"), 0.0f);
    RunFor(0.55);
    EXPECT_EQ(CollectionsViewParts::Text(tile, "Unlocked/Percent"), "100%");
    EXPECT_NEAR(tile->FindChild("Unlocked/Fill")->GetComponent<Engine::UI::Slider>()->NormalizedValue(), 1.0f, 1e-4);
    // The bar shrinks away, the completed look pops in with the squash, then the check mark; then it says so.
    RunFor(0.45);
    EXPECT_NEAR(scale("Unlocked/Fill"), 0.0f, 1e-4);
    EXPECT_EQ(scale("Unlocked/Check"), 0.0f);
    RunFor(0.7);
    EXPECT_NEAR(scale("Unlocked/Completed"), 1.0f, 1e-4);
    EXPECT_EQ(completions, 0);
    RunFor(0.45);
    EXPECT_NEAR(scale("Unlocked/Check"), 1.0f, 1e-4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(CollectionsViewParts::Text(tile, "Unlocked/Percent"), "100%");
    // Stopped on the way, it says nothing.
    auto stopped = CollectionsAlbumItemView::PlayCompleted(*tile, "Unlocked/", [&completions] { ++completions; });
    RunFor(0.5);
    stopped.Kill();
    RunFor(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(CollectionsAlbumPopupTest, TheModesLookFadesAndScalesInAndOutAndATurnBackKeepsItUp) {
    SetBalance(*world.player, SkuId::CollectionWildCard, 1);
    ShowAlbum();
    RunFor(1);
    auto alpha = [this] {
        return CollectionsViewParts::Get<Engine::UI::Image>(Root(), "Window/ModeBackground")->Alpha();
    };
    auto scale = [this](const char* path) {
        return CollectionsViewParts::Find(Root(), path)->GetTransform()->LocalScale().x;
    };
    ASSERT_TRUE(Album()->EnterUseWildCardState());
    // In: the background to 0.9 over 0.44 s, the title past 1 (1.15 at 0.24 s) and back to 1, Cancel to 1 in 0.33 s.
    EXPECT_TRUE(Shown("Window/ModeBackground"));
    EXPECT_NEAR(alpha(), 0.0f, 1e-3);
    RunFor(0.22);
    EXPECT_GT(alpha(), 0.2f);
    EXPECT_LT(alpha(), 0.7f);
    EXPECT_GT(scale("Window/ModeTitle"), 1.0f);
    EXPECT_LT(scale("Window/Cancel"), 1.0f);
    RunFor(0.3);
    EXPECT_NEAR(alpha(), 0.9f, 1e-3);
    EXPECT_NEAR(scale("Window/ModeTitle"), 1.0f, 1e-3);
    EXPECT_NEAR(scale("Window/Cancel"), 1.0f, 1e-3);
    // Out: the parts stay while they fade and shrink, and go once they are gone.
    Album()->LeaveUseWildCardState();
    RunFor(0.15);
    EXPECT_TRUE(Shown("Window/ModeBackground"));
    EXPECT_TRUE(Shown("Window/Cancel"));
    EXPECT_LT(alpha(), 0.9f);
    RunFor(0.35);
    EXPECT_FALSE(Shown("Window/ModeBackground"));
    EXPECT_FALSE(Shown("Window/ModeTitle"));
    EXPECT_FALSE(Shown("Window/Cancel"));
    // Turned back on while it goes, the look stays up: the leaving turn hides nothing.
    ASSERT_TRUE(Album()->EnterUseWildCardState());
    RunFor(0.6);
    Album()->LeaveUseWildCardState();
    RunFor(0.1);
    ASSERT_TRUE(Album()->EnterUseWildCardState());
    RunFor(0.8);
    EXPECT_TRUE(Shown("Window/ModeBackground"));
    EXPECT_TRUE(Shown("Window/ModeTitle"));
    EXPECT_TRUE(Shown("Window/Cancel"));
    EXPECT_NEAR(alpha(), 0.9f, 1e-3);
    EXPECT_NEAR(scale("Window/Cancel"), 1.0f, 1e-3);
}

TEST_F(CollectionsAlbumPopupTest, TheUseViewClosesThroughItsOutClipAndItsUseCountsOnce) {
    SetBalance(*world.player, SkuId::CollectionWildCard, 1);
    ShowAlbum();
    RunFor(1);
    struct Case {
        const char* button;
        bool entersTheMode;
    };
    for (const Case& c : {Case{"Window/UseView/Back", false}, Case{"Window/UseView/Use", true}}) {
        Album()->LeaveUseWildCardState();
        RunFor(0.5);
        Press("Window/UseWildCard");
        ASSERT_TRUE(Shown("Window/UseView")) << c.button;
        Press(c.button);
        // A second press while "out" plays changes nothing more.
        Press(c.button);
        EXPECT_EQ(Album()->InUseWildCardState(), c.entersTheMode) << c.button;
        RunFor(0.1);
        EXPECT_TRUE(Shown("Window/UseView")) << c.button;
        EXPECT_LT(CollectionsViewParts::Find(Root(), "Window/UseView")->GetTransform()->LocalScale().x, 1.0f)
            << c.button;
        RunFor(0.2);
        EXPECT_FALSE(Shown("Window/UseView")) << c.button;
    }
    // Opened again, the view stands at its full size.
    Album()->LeaveUseWildCardState();
    RunFor(0.5);
    Press("Window/UseWildCard");
    EXPECT_NEAR(CollectionsViewParts::Find(Root(), "Window/UseView")->GetTransform()->LocalScale().x, 1.0f, 1e-4);
}

class CollectionsAlbumAllDone : public CollectionsAlbumPopupTest {
protected:
    // Only "Four" (complete) and "Five" (locked) take part.
    CollectionsAlbumAllDone()
        : CollectionsAlbumPopupTest(AlbumSetup{R"({"sg":1,"s":[0],"c":[
  {"id":5,"sg":1,"s":[0],"n":"Five","st":1704067200,"et":2082758400,"o":5,"loc":true,"ln":{"s":"Five"},"b":{"skus":[1,10]},"i":[{"id":51,"mp":2}]},
  {"id":4,"sg":1,"s":[0],"n":"Four","st":1704067200,"et":2082758400,"o":4,"ln":{"s":"Four"},"b":{"skus":[1,10]},"i":[{"id":41,"mp":1}]}]})",
                                               PriceTenConfig, ""}) {}
};

TEST_F(CollectionsAlbumAllDone, ConfirmingTheModeWithNoCollectionThatCanTakeACardLeavesItOff) {
    SetBalance(*world.player, SkuId::CollectionWildCard, 2);
    ShowAlbum();
    RunFor(1);
    Press("Window/UseWildCard");
    EXPECT_TRUE(Shown("Window/UseView"));
    Press("Window/UseView/Use");
    EXPECT_FALSE(Album()->InUseWildCardState());
    EXPECT_FALSE(Shown("Window/ModeBackground"));
}

TEST_F(CollectionsAlbumPopupTest, AKeptInstanceShownAgainBehavesAsANewOne) {
    coefficient = 1.5f;
    ShowAlbum();
    RunFor(1);
    SetBalance(*world.player, SkuId::CollectionWildCard, 1);
    ASSERT_TRUE(Album()->EnterUseWildCardState());
    Album()->Tiles()[0]->GetComponent<Engine::UI::Button>()->Press();
    RunFor(1);
    ASSERT_FALSE(Root()->ActiveSelf());
    // The popup is kept in this game mode: the same instance opens again.
    CollectionsAlbumPopup* first = Album();
    ShowAlbum();
    RunFor(1);
    ASSERT_EQ(Album(), first);
    // The locker is gone, the mode starts off, the tiles are new and the grid scaled once from its own values.
    EXPECT_FALSE(Shown("Locker"));
    EXPECT_FALSE(Album()->InUseWildCardState());
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"One", "Two", "Three", "Four", "Five"}));
    auto* grid = CollectionsViewParts::Get<Engine::UI::GridLayoutGroup>(Root(), "Window/Tiles");
    // The layout's 138, 82 and 10, each times 1.5.
    EXPECT_FLOAT_EQ(grid->CellSize().y, 207.0f);
    EXPECT_FLOAT_EQ(grid->Spacing().y, 123.0f);
    EXPECT_EQ(grid->Padding().top, 15);
    // Each button is wired once: one press, one rules popup; a tile press opens one collection.
    Press("Window/Info");
    EXPECT_EQ(infoShown, 1);
    Album()->Tiles()[2]->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"One in the mode", "Three"}));
}

} // namespace
} // namespace Corvella::Tillora::Testing
