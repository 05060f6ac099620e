// One collection over its shipped layout: its items popping in one after another, the event's milestone, timer
// and play button only while the event feeds this collection; "Apply" in the use-wild-card mode (the copies a card
// opens, capped by what the item needs; one card for a double press) and the completed collection's reward then
// collected once; the item viewer; back to the albums; a record it cannot show. The action before it: the loading
// circle only for a preload slower than 0.33 s, the no-internet popup when the pictures cannot load.

#include "challenges/collections/views/CollectableItemView.h"
#include "challenges/collections/views/CollectionPopup.h"

#include "challenges/collections/CollectionsTestSupport.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "support/AnsweredImages.h"

#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskExtensions.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// Collection 1 "Garden" of nine items (item 7 needs 5 copies) fed by the test event; collection 2 "Bare" of one.
const char* const NineItemsAlbumConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"Garden","st":1704067200,"et":2082758400,"o":1,"ln":{"s":"Garden"},
   "ciurl":"collections/garden/icon.png","bgurl":"collections/garden/background.png","b":{"skus":[1,300]},"i":[
    {"id":1,"mp":1},{"id":2,"mp":1},{"id":3,"mp":2},{"id":4,"mp":2},{"id":5,"mp":3},{"id":6,"mp":3,"g":true},
    {"id":7,"mp":5},{"id":8,"mp":1},{"id":9,"mp":1}]},
  {"id":2,"sg":1,"s":[0],"n":"Bare","st":1704067200,"et":2082758400,"o":2,"ln":{"s":"Bare"},"b":{"skus":[1,10]},"i":[{"id":21,"mp":1}]}]})";
// A card opens four copies.
const char* const FourCopiesCardConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"Wild cards","st":1704067200,"et":2082758400,"wcp":100,"rdv":10,"gdv":50,"ioc":4,"r":{"skus":[46,1]}}]})";

class CollectionPopupTest : public Popups::Testing::PopupTest {
protected:
    explicit CollectionPopupTest(const char* state = R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[1,1,7,3]}]})")
        : world(NineItemsAlbumConfig, EventsTestConfig, FourCopiesCardConfig) {
        world.player->Features().SetValue("Collections", state);
        world.Start();
        popupServices->Album = [this] { return world.album; };
        popupServices->WildCards = [this] { return world.wildCards; };
        popupServices->Events = [this] { return world.events; };
        popupServices->Player = [this] { return std::shared_ptr<IPlayer>(world.player); };
        popupServices->IsInLevel = [this] { return inLevel; };
        popupServices->Play = [this] { ++played; };
        popupServices->OpenAlbum = [this](FunnelPtr) { ++albums; };
        popupServices->ShowReward = [this](std::shared_ptr<CollectionsCampaign> campaign, const SkuBundle& reward,
                                           FunnelPtr) {
            rewards.push_back(campaign->LocalizedName() + " " + std::to_string(reward.Count()));
        };
        popupServices->TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s"; };
        popupServices->Save = [this] { ++saves; };
        popupServices->Logger = world.loggerFactory->CreateLogger("CollectionPopup");
        auto loader = Popups::PopupLayouts::CreateLoader();
        CollectionPopup::RegisterLayout(*loader, popupServices);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::collection_popup, std::string(CollectionPopup::Layout) + ".json",
                        GameMode::Word);
    }
    ~CollectionPopupTest() override { ReleaseScene(); }

    void ShowCollection(std::int32_t id, bool mode = false) {
        auto data = std::make_shared<CollectionPopupInData>();
        data->Campaign = id > 0 ? world.Collection(id) : nullptr;
        data->UseWildCard = mode;
        ASSERT_TRUE(manager->Show(Popups::PopupID::collection_popup, data));
        for (int frame = 0; frame < 50 && (Popup() == nullptr || !Popup()->IsShowing()); ++frame) {
            RunFor(0.01);
        }
        ASSERT_NE(Popup(), nullptr);
    }
    CollectionPopup* Popup() const {
        return dynamic_cast<CollectionPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::collection_popup));
    }
    Engine::GameObject* Root() const { return Popup() != nullptr ? Popup()->GetGameObject() : nullptr; }
    std::string Text(const std::string& path) const { return CollectionsViewParts::Text(Root(), path); }
    bool Shown(const std::string& path) const { return CollectionsViewParts::IsShown(Root(), path); }
    float Scale(const std::string& path) const {
        return CollectionsViewParts::Find(Root(), path)->GetTransform()->LocalScale().x;
    }
    void Press(const std::string& path) const {
        auto* button = CollectionsViewParts::Get<Engine::UI::Button>(Root(), path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
    void PressItem(std::size_t index) const { Popup()->Items()[index]->GetComponent<Engine::UI::Button>()->Press(); }
    // The routines' resumptions, each posted to the test's main-thread queue.
    void Drain() {
        for (int round = 0; round < 10; ++round) {
            world.queue.Pump();
            RunFor(0.01);
        }
    }
    std::int32_t Copies(std::int32_t item) const { return world.Collection(1)->FindItem(item)->CollectedCount(); }
    std::size_t Logged(const std::string& text) const {
        std::size_t found = 0;
        for (const auto& message : world.logs->Messages()) {
            found += message.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    }

    CollectionsWorld world;
    std::shared_ptr<CollectionPopupServices> popupServices = std::make_shared<CollectionPopupServices>();
    bool inLevel = false;
    int played = 0;
    int albums = 0;
    int saves = 0;
    std::vector<std::string> rewards;
};

TEST_F(CollectionPopupTest, NineItemsPopInOneAfterAnotherAndThePlayButtonAfterThem) {
    ShowCollection(1);
    ASSERT_EQ(Popup()->Items().size(), 9u);
    // Item i grows from 0 at 0.4 + 0.1 i s; the play button at 0.8 × 1.3 s.
    double now = 0;
    for (std::size_t at = 0; at < 9; ++at) {
        const double before = 0.4 + 0.1 * static_cast<double>(at) - 0.03;
        RunFor(before - now);
        now = before;
        EXPECT_EQ(Popup()->Items()[at]->GetTransform()->LocalScale().x, 0.0f) << "item " << at;
        if (at > 0) {
            EXPECT_GT(Popup()->Items()[at - 1]->GetTransform()->LocalScale().x, 0.0f) << "item " << at - 1;
        }
        EXPECT_EQ(Scale("Window/Play") == 0.0f, before < 1.04) << "play at " << before;
    }
    RunFor(0.6);
    EXPECT_NEAR(Scale("Window/Play"), 1.0f, 1e-3);
    EXPECT_NEAR(Popup()->Items()[8]->GetTransform()->LocalScale().x, 1.5f, 1e-3);
    // Each item's progress; the event's first milestone and its timer; the tile of the collection.
    EXPECT_EQ(CollectionsViewParts::Text(Popup()->Items()[0], "Progress"), "1/1");
    EXPECT_EQ(CollectionsViewParts::Text(Popup()->Items()[6], "Progress"), "3/5");
    EXPECT_EQ(CollectionsViewParts::Text(Popup()->Items()[2], "Progress"), "0/2");
    EXPECT_TRUE(Shown("Window/Milestone"));
    EXPECT_EQ(Text("Window/Milestone/Value") + Text("Window/Milestone/Max"), "0/3");
    EXPECT_NE(Text("Window/Milestone/Timer"), "");
    EXPECT_EQ(Text("Window/Icon/Unlocked/Name"), "Garden");
    EXPECT_TRUE(Shown("Window/Goal"));
}

// The shipped layout's cells are sized for the items' pop-in scale: grown, nine items in three rows stand apart
// from each other, below the collection's icon and the event's milestone, above the buttons, inside the window.
TEST_F(CollectionPopupTest, TheGrownItemsStandApartInsideTheWindowBetweenTheMilestoneAndTheButtons) {
    ShowCollection(1);
    RunFor(2.0);
    ASSERT_EQ(Popup()->Items().size(), 9u);
    const auto rect = [this](const std::string& path) {
        return CollectionsViewParts::Get<Engine::UI::RectTransform>(Root(), path)->WorldRect();
    };
    const Engine::Rect window = rect("Window");
    std::vector<Engine::Rect> items;
    for (Engine::GameObject* item : Popup()->Items()) {
        items.push_back(item->GetComponent<Engine::UI::RectTransform>()->WorldRect());
        EXPECT_GT(items.back().width, 130.0f) << "grown to 1.5 times its cell";
    }
    for (std::size_t at = 0; at < items.size(); ++at) {
        SCOPED_TRACE("item " + std::to_string(at));
        EXPECT_GE(items[at].XMin(), window.XMin());
        EXPECT_LE(items[at].XMax(), window.XMax());
        for (const char* part :
             {"Window/Icon", "Window/Milestone", "Window/Play", "Window/Albums", "Window/Cancel", "Window/Apply"}) {
            EXPECT_FALSE(items[at].Overlaps(rect(part))) << part;
        }
        for (std::size_t other = at + 1; other < items.size(); ++other) {
            EXPECT_FALSE(items[at].Overlaps(items[other])) << "item " << other;
        }
    }
}

// The background, the collection's tile picture and the event item's icon are named by addresses: they come through
// the image loader (an address is no sprite's name: the window drew it as a missing picture's slate fill), and a
// picture the loader does not have leaves the layout's own look.
TEST_F(CollectionPopupTest, PicturesNamedByAddressesComeThroughTheImageLoaderAndAMissingOneKeepsTheLayoutsLook) {
    auto images = std::make_shared<AnsweredImages>();
    popupServices->Images = [images] { return std::static_pointer_cast<Assets::IImageLoader>(images); };
    ShowCollection(1);
    struct Case {
        const char* part;
        const char* url;
        bool answered;
    };
    const std::vector<Case> cases{{"Window/Background", "collections/garden/background.png", true},
                                  {"Window/Icon/Picture", "collections/garden/icon.png", true},
                                  {"Window/Milestone/Icon", "collections/garden/token.png", false}};
    const auto image = [this](const char* part) { return CollectionsViewParts::Get<Engine::UI::Image>(Root(), part); };
    std::vector<std::string> answers(cases.size());
    for (std::size_t at = 0; at < cases.size(); ++at) {
        SCOPED_TRACE(cases[at].part);
        EXPECT_EQ(image(cases[at].part)->Sprite(), "") << "no sprite of the address's name";
        const auto asked = std::find_if(images->requests.begin(), images->requests.end(), [&](const auto& request) {
            return request->id.GetUrl().ends_with(cases[at].url) && !request->answer.Task().IsCompleted();
        });
        ASSERT_NE(asked, images->requests.end());
        if (cases[at].answered) {
            answers[at] =
                images->Answer(static_cast<std::size_t>(asked - images->requests.begin()))->Sprite()->CatalogName();
        } else {
            (*asked)->answer.TrySetResult(nullptr);
        }
    }
    Drain();
    for (std::size_t at = 0; at < cases.size(); ++at) {
        EXPECT_EQ(image(cases[at].part)->Sprite(), answers[at]) << cases[at].part;
    }
}

TEST_F(CollectionPopupTest, TheEventsPartsShowOnlyForTheCollectionItFeedsAndPlayNotInALevel) {
    struct Case {
        const char* name;
        std::int32_t collection;
        bool inLevel;
        bool milestone;
        bool play;
    };
    for (const auto& c : {Case{"its own collection", 1, false, true, true}, Case{"in a level", 1, true, true, false},
                          Case{"another collection", 2, false, false, false}}) {
        inLevel = c.inLevel;
        ShowCollection(c.collection);
        RunFor(2);
        EXPECT_EQ(Shown("Window/Milestone"), c.milestone) << c.name;
        EXPECT_EQ(Shown("Window/Play"), c.play) << c.name;
        EXPECT_FALSE(Shown("Window/Paused")) << c.name;
        Popup()->Hide(true);
        RunFor(1.5);
    }
}

TEST_F(CollectionPopupTest, ACardAppliedGivesTheCopiesItOpensCappedByWhatTheItemNeeds) {
    SetBalance(*world.player, SkuId::CollectionWildCard, 2);
    ShowCollection(1, true);
    RunFor(1.5);
    ASSERT_TRUE(Popup()->InUseWildCardState());
    // A complete item cannot be chosen; item 7 (3 of 5) can.
    PressItem(0);
    EXPECT_EQ(Popup()->SelectedItem(), -1);
    EXPECT_FALSE(Shown("Window/Apply"));
    PressItem(6);
    EXPECT_EQ(Popup()->SelectedItem(), 6);
    EXPECT_TRUE(Shown("Window/Apply"));
    // A second press while the button shrinks spends nothing more.
    Press("Window/Apply");
    Press("Window/Apply");
    EXPECT_EQ(world.Amount(SkuId::CollectionWildCard), 1);
    EXPECT_EQ(Copies(7), 5) << "a card of 4 gives the 2 the item still needs";
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(Popup()->InUseWildCardState());
    EXPECT_TRUE(Shown("Window/ApplyView"));
    RunFor(CollectionPopup::ApplyViewSeconds + 0.1);
    EXPECT_FALSE(Shown("Window/ApplyView"));
    EXPECT_FALSE(Shown("Window/Apply"));
    EXPECT_EQ(CollectionsViewParts::Text(Popup()->Items()[6], "Progress"), "5/5");
    EXPECT_TRUE(rewards.empty());
}

// Choosing an item grows its check mark to 2.4 over its selection effect; choosing another shrinks the first one's
// mark away and only then hides it and its effect; the applied card lights the item's effect for 2 s.
TEST_F(CollectionPopupTest, AChosenItemsMarkGrowsAndShrinksAwayAndTheAppliedCardLightsItForTwoSeconds) {
    SetBalance(*world.player, SkuId::CollectionWildCard, 1);
    ShowCollection(1, true);
    RunFor(1.5);
    ASSERT_TRUE(Popup()->InUseWildCardState());
    Engine::GameObject* third = Popup()->Items()[2];
    Engine::GameObject* seventh = Popup()->Items()[6];
    const auto checkScale = [](Engine::GameObject* item) {
        return item->FindChild("Check")->GetTransform()->LocalScale().x;
    };
    PressItem(2);
    EXPECT_TRUE(CollectionsViewParts::IsShown(third, "Check"));
    EXPECT_TRUE(CollectionsViewParts::IsShown(third, "Selection"));
    RunFor(0.5);
    EXPECT_NEAR(checkScale(third), CollectionPopup::CheckScale, 1e-3);
    PressItem(6);
    RunFor(0.2);
    EXPECT_TRUE(CollectionsViewParts::IsShown(third, "Check")) << "still shrinking";
    EXPECT_LT(checkScale(third), CollectionPopup::CheckScale);
    RunFor(0.2);
    EXPECT_FALSE(CollectionsViewParts::IsShown(third, "Check"));
    EXPECT_FALSE(CollectionsViewParts::IsShown(third, "Selection"));
    EXPECT_TRUE(CollectionsViewParts::IsShown(seventh, "Check"));

    Press("Window/Apply");
    RunFor(CollectionPopup::ApplyViewSeconds + 0.1);
    EXPECT_FALSE(Shown("Window/ApplyView"));
    EXPECT_FALSE(CollectionsViewParts::IsShown(seventh, "Check"));
    EXPECT_TRUE(CollectionsViewParts::IsShown(seventh, "Selection")) << "the applied card's light";
    RunFor(CollectionPopup::AppliedGlowSeconds);
    EXPECT_FALSE(CollectionsViewParts::IsShown(seventh, "Selection"));
}

// The mode's look comes in and goes out through its fades and scales; the apply view presents the card turning into
// the item's copy step by step, and only its end refreshes the item (the copy itself was added at the press).
TEST_F(CollectionPopupTest, TheModesLookAndTheApplyViewPlayTheirStepsAndTheItemRefreshesAtTheEnd) {
    SetBalance(*world.player, SkuId::CollectionWildCard, 1);
    ShowCollection(1);
    RunFor(1.5);
    auto alpha = [this](const char* path) {
        return CollectionsViewParts::Get<Engine::UI::Image>(Root(), path)->Alpha();
    };
    Popup()->SwitchUseWildCardState(true);
    EXPECT_TRUE(Shown("Window/ModeTitle"));
    RunFor(0.3);
    EXPECT_GT(Scale("Window/ModeTitle"), 1.0f);
    EXPECT_GT(alpha("Window/ModeBackground"), 0.3f);
    EXPECT_LT(alpha("Window/ModeBackground"), 0.9f);
    RunFor(0.3);
    EXPECT_NEAR(Scale("Window/ModeTitle"), 1.0f, 1e-3);
    EXPECT_NEAR(alpha("Window/ModeBackground"), 0.9f, 1e-3);
    EXPECT_NEAR(Scale("Window/Cancel"), 1.0f, 1e-3);

    PressItem(6);
    RunFor(0.5);
    Press("Window/Apply");
    // Spent and added at the press; the look goes out and its parts go once gone.
    EXPECT_EQ(Copies(7), 5);
    EXPECT_EQ(CollectionsViewParts::Text(Popup()->Items()[6], "Progress"), "3/5") << "refreshed by the view's end";
    RunFor(0.2);
    EXPECT_TRUE(Shown("Window/ModeTitle"));
    Engine::GameObject* card = CollectionsViewParts::Find(Root(), "Window/ApplyView/Card");
    Engine::GameObject* picture = CollectionsViewParts::Find(Root(), "Window/ApplyView/Item");
    EXPECT_GT(card->GetTransform()->LocalScale().x, 0.0f);
    EXPECT_EQ(picture->GetTransform()->LocalScale().x, 0.0f);
    EXPECT_GT(alpha("Window/ApplyView"), 0.0f);
    RunFor(0.4);
    EXPECT_FALSE(Shown("Window/ModeTitle"));
    EXPECT_FALSE(Shown("Window/ModeBackground"));
    EXPECT_FALSE(Shown("Window/Cancel"));
    // At 1.1 s the card is turning and the sparks are not yet there; at 1.6 s the picture is in with the sparks.
    RunFor(0.5);
    EXPECT_LT(card->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_FALSE(CollectionsViewParts::IsShown(Root(), "Window/ApplyView/Sparks"));
    RunFor(0.5);
    EXPECT_TRUE(CollectionsViewParts::IsShown(Root(), "Window/ApplyView/Sparks"));
    EXPECT_NEAR(picture->GetTransform()->LocalScale().x, 1.0f, 1e-3);
    EXPECT_EQ(CollectionsViewParts::Text(Popup()->Items()[6], "Progress"), "3/5");
    // It lands on the item, shrinks away, and the item shows its copies.
    RunFor(1.4);
    EXPECT_FALSE(Shown("Window/ApplyView"));
    EXPECT_NEAR(picture->GetTransform()->Position().x, Popup()->Items()[6]->GetTransform()->Position().x, 1.0f);
    EXPECT_EQ(CollectionsViewParts::Text(Popup()->Items()[6], "Progress"), "5/5");
    EXPECT_EQ(world.Amount(SkuId::CollectionWildCard), 0);
}

// The item view on its own: a colour from RGBA, the pop-in only with a delay, and an item chosen again while its
// mark shrinks keeping the mark and the effect (the shrink's ending must not hide them).
TEST_F(CollectionPopupTest, AnItemViewTakesItsColourPopsInOnlyWithADelayAndKeepsAMarkChosenAgain) {
    ShowCollection(1);
    RunFor(2);
    Engine::GameObject& item = *Popup()->Items()[2];
    CollectableItemView::SetIconColor(item, 0xFF8000CCu);
    const Engine::Color color = CollectionsViewParts::Get<Engine::UI::Image>(&item, "Image")->GetColor();
    EXPECT_NEAR(color.r, 1.0f, 1e-3);
    EXPECT_NEAR(color.g, 128.0f / 255, 1e-3);
    EXPECT_NEAR(color.b, 0.0f, 1e-3);
    EXPECT_NEAR(color.a, 204.0f / 255, 1e-3);

    const float standing = item.GetTransform()->LocalScale().x;
    CollectableItemView::PlayInitView(item, 0, 2);
    RunFor(0.5);
    EXPECT_EQ(item.GetTransform()->LocalScale().x, standing) << "no delay, no pop-in";
    CollectableItemView::PlayInitView(item, 0.3f, 2);
    EXPECT_EQ(item.GetTransform()->LocalScale().x, 0.0f);
    RunFor(0.2);
    EXPECT_EQ(item.GetTransform()->LocalScale().x, 0.0f) << "before its delay";
    RunFor(0.4);
    EXPECT_NEAR(item.GetTransform()->LocalScale().x, CollectableItemView::DefaultItemScale * 2, 1e-3);

    CollectableItemView::SetSelected(item, true);
    RunFor(0.5);
    CollectableItemView::SetSelected(item, false);
    RunFor(0.1);
    CollectableItemView::SetSelected(item, true);
    RunFor(0.6);
    EXPECT_TRUE(CollectionsViewParts::IsShown(&item, "Check"));
    EXPECT_TRUE(CollectionsViewParts::IsShown(&item, "Selection"));
    EXPECT_NEAR(item.FindChild("Check")->GetTransform()->LocalScale().x, CollectableItemView::CheckScale, 1e-3);
    // An applied card's light stays while the item is chosen, and goes 2 s after once it is not.
    CollectableItemView::PlayApplyWildCardAnimation(item);
    RunFor(2.1);
    EXPECT_TRUE(CollectionsViewParts::IsShown(&item, "Selection"));
    CollectableItemView::SetSelected(item, false);
    RunFor(0.4);
    EXPECT_FALSE(CollectionsViewParts::IsShown(&item, "Check"));
    CollectableItemView::PlayApplyWildCardAnimation(item);
    EXPECT_TRUE(CollectionsViewParts::IsShown(&item, "Selection"));
    RunFor(2.1);
    EXPECT_FALSE(CollectionsViewParts::IsShown(&item, "Selection"));
}

class CollectionPopupOneShort : public CollectionPopupTest {
protected:
    // Every item complete but item 9.
    CollectionPopupOneShort()
        : CollectionPopupTest(R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[1,1,2,1,3,2,4,2,5,3,6,3,7,5,8,1]}]})") {}
};

TEST_F(CollectionPopupOneShort, TheCardThatCompletesTheCollectionHasItsRewardCollectedOnce) {
    SetBalance(*world.player, SkuId::CollectionWildCard, 1);
    SetBalance(*world.player, SkuId::Coins, 0);
    ShowCollection(1, true);
    RunFor(1.5);
    PressItem(8);
    Press("Window/Apply");
    RunFor(CollectionPopup::ApplyViewSeconds + 0.1);
    EXPECT_EQ(rewards, (std::vector<std::string>{"Garden 1"}));
    EXPECT_EQ(world.Amount(SkuId::Coins), 300);
    EXPECT_TRUE(world.Collection(1)->IsRewardCollected());
    EXPECT_FALSE(Shown("Window/Goal"));
    // Shown again, nothing is collected twice.
    Popup()->Hide(true);
    RunFor(1.5);
    ShowCollection(1);
    RunFor(2);
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(world.Amount(SkuId::Coins), 300);
}

TEST_F(CollectionPopupTest, ACompletedItemOpensTheViewerAndBackClosesIt) {
    ShowCollection(1);
    RunFor(1.5);
    // An item not complete opens nothing.
    PressItem(2);
    EXPECT_FALSE(Shown("Window/Viewer"));
    PressItem(0);
    ASSERT_TRUE(Shown("Window/Viewer"));
    EXPECT_FALSE(Shown("Window/Viewer/Back"));
    RunFor(0.6);
    auto* group = CollectionsViewParts::Find(Root(), "Window/Viewer")->GetComponent<Engine::UI::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_NEAR(Scale("Window/Viewer/Image"), 1.0f, 1e-3);
    EXPECT_TRUE(Shown("Window/Viewer/Back"));
    Press("Window/Viewer/Back");
    RunFor(0.3);
    EXPECT_TRUE(Shown("Window/Viewer"));
    RunFor(0.4);
    EXPECT_FALSE(Shown("Window/Viewer"));
}

TEST_F(CollectionPopupTest, AlbumsAndPlayLeaveOnceAndAKeptInstanceWiresItsButtonsOnce) {
    ShowCollection(1);
    RunFor(1.5);
    Press("Window/Albums");
    Press("Window/Albums");
    // Nine items' 0.1 s and the clip's 0.15 s.
    RunFor(1.5);
    EXPECT_EQ(albums, 1);
    EXPECT_FALSE(Root()->ActiveSelf());
    CollectionPopup* first = Popup();
    ShowCollection(1);
    ASSERT_EQ(Popup(), first);
    RunFor(1.5);
    Press("Window/Play");
    RunFor(1);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(albums, 1);
}

TEST_F(CollectionPopupTest, ARecordWithoutACollectionIsLoggedAndCloses) {
    ShowCollection(0);
    RunFor(1);
    EXPECT_FALSE(Root()->ActiveSelf());
    EXPECT_EQ(Logged("has no collection to show"), 1u);
}

// Answers every picture when told; never from the cache.
class HeldImages final : public Assets::IImageLoader {
public:
    bool IsInCache(const Assets::ImageId&) override { return false; }
    Task<std::shared_ptr<Assets::ISpriteReference>> GetFromCache(Assets::ImageId, CancellationToken) override {
        return Task<std::shared_ptr<Assets::ISpriteReference>>::FromResult(nullptr);
    }
    Task<std::shared_ptr<Assets::ISpriteReference>> Get(Assets::ImageId, AsyncActionPriority, std::chrono::nanoseconds,
                                                        CancellationToken) override {
        return pending.emplace_back().Task();
    }
    void AnswerAll() {
        for (auto& source : pending) {
            source.TrySetResult(nullptr);
        }
    }
    std::vector<TaskCompletionSource<std::shared_ptr<Assets::ISpriteReference>>> pending;
};

TEST_F(CollectionPopupTest, TheLoadingCircleShowsOnlyForAPreloadSlowerThanItsDelay) {
    for (const bool slow : {false, true}) {
        auto images = std::make_shared<HeldImages>();
        TaskCompletionSource<> delay;
        int started = 0;
        int stopped = 0;
        auto services = std::make_shared<CollectionPopupActionServices>();
        services->Images = [images] { return images; };
        services->Delay = [delay](std::chrono::nanoseconds wait, CancellationToken) {
            EXPECT_EQ(wait, std::chrono::milliseconds(330));
            return delay.Task();
        };
        services->StartLoadingCircle = [&started] { ++started; };
        services->StopLoadingCircle = [&stopped] { ++stopped; };
        auto action = std::make_shared<CollectionPopupAction>(nullptr, world.MakeFunnel(), world.Collection(1),
                                                              std::nullopt, false, services);
        Task<> running = action->InvokeAsync({});
        ASSERT_EQ(images->pending.size(), 9u);
        if (slow) {
            delay.SetResult();
            Drain();
        }
        images->AnswerAll();
        Drain();
        if (!slow) {
            delay.SetResult();
            Drain();
        }
        RunFor(0.5);
        EXPECT_EQ(started, slow ? 1 : 0) << (slow ? "slow" : "fast");
        EXPECT_EQ(stopped, 1) << (slow ? "slow" : "fast");
        ASSERT_NE(Popup(), nullptr);
        EXPECT_TRUE(Root()->ActiveSelf()) << (slow ? "slow" : "fast");
        Popup()->Hide(true);
        RunFor(1.5);
        Drain();
        EXPECT_TRUE(running.IsCompleted());
    }
}

TEST_F(CollectionPopupTest, PicturesThatCannotLoadShowTheNoInternetPopupInstead) {
    int noInternet = 0;
    auto services = std::make_shared<CollectionPopupActionServices>();
    services->Images = [] { return std::shared_ptr<Assets::IImageLoader>(); };
    // A wait that never ends by itself, as a timer: only its cancellation ends it.
    services->Delay = [](std::chrono::nanoseconds, CancellationToken token) {
        return TaskExtensions::WithCancellation(TaskCompletionSource<>().Task(), token);
    };
    services->ShowNoInternet = [&noInternet] { ++noInternet; };
    services->Logger = world.loggerFactory->CreateLogger("CollectionPopupAction");
    auto action = std::make_shared<CollectionPopupAction>(nullptr, world.MakeFunnel(), world.Collection(1),
                                                          std::nullopt, false, services);
    Task<> running = action->InvokeAsync({});
    Drain();
    EXPECT_TRUE(running.IsCompleted());
    EXPECT_EQ(noInternet, 1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Logged("did not load"), 1u);
}

} // namespace
} // namespace Corvella::Tillora::Testing
