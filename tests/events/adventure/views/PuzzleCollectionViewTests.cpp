// The puzzle collection's walls over the shipped layout and real features: a wall's frames (finished, current
// with its continue label, locked, none for a campaign not on the wall), the score, the pages with their arrows
// and dots, a finished wall paid once at its first drawing and congratulated then only, the viewer's date, a
// current frame going back to the main popup, and the tutorial once.

#include "events/adventure/AdventureTestSupport.h"

#include "events/adventure/views/PuzzleAdventureLayouts.h"
#include "events/adventure/views/PuzzleAdventureViewServices.h"
#include "events/adventure/views/PuzzleCollectionView.h"

#include "placements/PlacementArgs.h"
#include "player/skus/SkuTestCatalog.h"
#include "ui/items/grid/GridItemLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

class PuzzleCollectionViewTest : public Popups::Testing::PopupTest {
protected:
    PuzzleCollectionViewTest() {
        Testing::AppCatalog();
        auto loader = Popups::PopupLayouts::CreateLoader();
        GridItemLayouts::Register(*loader);
        PuzzleAdventureLayouts::Register(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::puzzle_adventure_collection_popup,
                        std::string(PuzzleAdventureLayouts::CollectionLayout) + ".json");
        ShippedTemplate(Popups::PopupID::puzzle_adventure_collection_congratulation_popup,
                        std::string(PuzzleAdventureLayouts::CollectionCongratulationLayout) + ".json");
        world->SetShovels(1000);
        for (std::int32_t id = 1; id <= 4; ++id) {
            world->records->adventure->c->push_back(Testing::AdventureCampaign(id));
        }
        world->records->collection->c->push_back(Testing::AdventureWall(10, {1, 2, 3}));
        world->records->collection->c->push_back(Testing::AdventureWall(11, {4, 9}));
        world->StartCollection();
        auto& services = PuzzleAdventureViewServices::Current();
        services.Feature = world->adventure;
        services.Collection = world->collection;
        services.IsTutorialWatched = [this](const std::string& key) { return tutorials.contains(key); };
        services.RecordTutorial = [this](const std::string& key) { tutorials.insert(key); };
        services.InvokePlacement = [this](const std::string& placement, std::shared_ptr<PlacementArgs>) {
            invoked.push_back(placement);
        };
    }
    ~PuzzleCollectionViewTest() override {
        PuzzleAdventureViewServices::Current() = {};
        ReleaseScene();
    }

    void Finish(std::int32_t id) {
        world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(id));
        for (const auto& piece : world->adventure->Campaigns().at(id)->Pieces()) {
            world->adventure->OpenPiece(piece.ID(), false, nullptr);
        }
    }
    // Pictures 1 and 2 finished, 3 current with its first piece open.
    void TwoFinishedAndOneStarted() {
        Finish(1);
        Finish(2);
        world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(3));
        world->adventure->OpenPiece(1, false, nullptr);
    }

    PuzzleCollectionView* Show() {
        EXPECT_TRUE(manager->Show(Popups::PopupID::puzzle_adventure_collection_popup,
                                  std::make_shared<Popups::PopupData>(Funnel::CreateDefault()),
                                  [this](bool cancelled, Popups::PopupDataPtr) { closed.push_back(cancelled); }));
        Run(0.5);
        return View();
    }
    PuzzleCollectionView* View() const {
        return dynamic_cast<PuzzleCollectionView*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::puzzle_adventure_collection_popup));
    }
    bool CongratulationShows() const {
        return manager->HasActivePopup(Popups::PopupID::puzzle_adventure_collection_congratulation_popup);
    }
    static bool Shows(Engine::GameObject* part) { return part != nullptr && part->ActiveSelf(); }
    static bool Shows(Engine::GameObject* frame, const char* part) {
        return frame != nullptr && Shows(frame->FindChild(part));
    }
    static float Alpha(Engine::UI::Button* arrow) {
        return arrow->GetGameObject()->GetComponent<Engine::UI::Image>()->GetColor().a;
    }

    std::unique_ptr<Testing::AdventureWorld> world = std::make_unique<Testing::AdventureWorld>();
    std::set<std::string> tutorials;
    std::vector<std::string> invoked;
    std::vector<bool> closed;
};

TEST_F(PuzzleCollectionViewTest, AWallShowsItsFinishedCurrentAndMissingFramesWithItsScore) {
    TwoFinishedAndOneStarted();
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_wallLabel->Text(), "Venice");
    EXPECT_EQ(view->_scoreText->Text(), "2");
    EXPECT_EQ(view->_scoreTextMax->Text(), "/3");
    for (const std::int32_t k : {0, 1}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Shows(view->Frame(k)));
        EXPECT_FALSE(Shows(view->Frame(k), "Locker"));
        EXPECT_FALSE(Shows(view->Frame(k), "Continue"));
    }
    EXPECT_TRUE(Shows(view->Frame(2)));
    EXPECT_TRUE(Shows(view->Frame(2), "Continue")) << "the current picture with a piece open";
    const auto covers = [&](std::int32_t k) {
        std::vector<std::string> shown;
        Engine::GameObject* palettes = view->Frame(k)->FindChild("Palettes");
        for (std::size_t i = 0; i < palettes->GetTransform()->ChildCount(); ++i) {
            Engine::GameObject* palette = palettes->GetTransform()->GetChild(i)->GetGameObject();
            if (!palette->ActiveSelf()) {
                continue;
            }
            std::int32_t open = 0;
            for (std::size_t c = 0; c < palette->GetTransform()->ChildCount(); ++c) {
                open += palette->GetTransform()->GetChild(c)->GetGameObject()->ActiveSelf() ? 1 : 0;
            }
            shown.push_back(palette->Name() + " " + std::to_string(open));
        }
        return shown;
    };
    EXPECT_EQ(covers(2), (std::vector<std::string>{"Palette_2x3 5"})) << "the revealed piece's cover gone";
    EXPECT_TRUE(covers(0).empty()) << "a finished picture has no covers";
    EXPECT_FALSE(Shows(view->Frame(3))) << "the wall has three pictures";
    EXPECT_FALSE(Shows(view->_dots.Get())) << "one wall: no dots";
    EXPECT_EQ(Alpha(view->_scrollBack.Get()), 0.0f);
    EXPECT_EQ(Alpha(view->_scrollNext.Get()), 0.0f);
    EXPECT_FALSE(CongratulationShows());
}

TEST_F(PuzzleCollectionViewTest, TheNextArrowTurnsToTheSecondWallWhoseUnknownPictureLeavesItsFrameHidden) {
    Finish(4);
    TwoFinishedAndOneStarted();
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Pages()->Walls().size(), 2u);
    EXPECT_TRUE(Shows(view->_dots.Get()));
    EXPECT_FALSE(Shows(view->_dots->FindChild("Dot2"))) << "two walls: the third dot hidden";
    EXPECT_EQ(Alpha(view->_scrollNext.Get()), 1.0f);
    view->_scrollNext->OnClick().Invoke();
    EXPECT_EQ(view->Pages()->CurrentWall(), 1);
    EXPECT_EQ(view->_scoreText->Text(), "1");
    EXPECT_EQ(view->_scoreTextMax->Text(), "/2");
    EXPECT_TRUE(Shows(view->Frame(0)));
    EXPECT_FALSE(Shows(view->Frame(1))) << "campaign 9 is unknown";
    EXPECT_EQ(Alpha(view->_scrollNext.Get()), 0.0f);
    EXPECT_EQ(Alpha(view->_scrollBack.Get()), 1.0f);
    EXPECT_FALSE(CongratulationShows()) << "a wall with an unknown picture never counts as finished";
    view->_scrollBack->OnClick().Invoke();
    EXPECT_EQ(view->Pages()->CurrentWall(), 0);
    EXPECT_EQ(view->_scoreText->Text(), "2");
}

TEST_F(PuzzleCollectionViewTest, AFinishedWallIsPaidOnceAtItsFirstDrawingAndCongratulatedThenOnly) {
    Finish(1);
    Finish(2);
    Finish(3);
    const std::int64_t coins = world->Coins();
    ASSERT_NE(Show(), nullptr);
    EXPECT_EQ(world->Coins(), coins + 500);
    EXPECT_TRUE(world->collection->IsCampainCompleted(10));
    EXPECT_TRUE(CongratulationShows());
    manager->ForceCloseAllPopups();
    Run(0.5);
    ASSERT_NE(Show(), nullptr);
    EXPECT_EQ(world->Coins(), coins + 500) << "showing the wall again grants nothing";
    EXPECT_FALSE(CongratulationShows());
}

TEST_F(PuzzleCollectionViewTest, AFinishedFrameOpensTheViewerWithItsDateAndALockedOneNothing) {
    Finish(1);
    world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(2));
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Shows(view->Frame(2), "Locker"));
    view->FrameDataClick(2);
    EXPECT_FALSE(Shows(view->_frameViewer.Get()));
    EXPECT_TRUE(closed.empty());
    view->Frame(0)->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    ASSERT_TRUE(Shows(view->_frameViewer.Get()));
    const UtcTime at = world->adventure->Campaigns().at(1)->CompletingData();
    EXPECT_EQ(view->_frameViewerCollectedText->Text(), "Collected at " + PuzzleCollectionView::ShortDate(at));
    view->_frameViewerClose->OnClick().Invoke();
    EXPECT_FALSE(Shows(view->_frameViewer.Get()));
}

// A locked frame tells it is locked until a page turns; the tooltip button shows the current wall's reward, also
// after a page turn, until the tooltip is tapped.
TEST_F(PuzzleCollectionViewTest, TheLockedTooltipAndTheWallsRewardTooltipFollowTheCurrentWall) {
    PuzzleAdventureViewServices::Current().RewardText = [](const SkuBundle& reward) {
        return std::to_string(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins))) + " Coins";
    };
    world->records->collection->c->at(1)->r = Testing::AdventureCoins(70);
    world->Restart();
    world->StartCollection();
    PuzzleAdventureViewServices::Current().Feature = world->adventure;
    PuzzleAdventureViewServices::Current().Collection = world->collection;
    Finish(4);
    Finish(1);
    world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(2));
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shows(view->_lockerTooltip.Get()));
    view->Frame(2)->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    EXPECT_TRUE(Shows(view->_lockerTooltip.Get()));
    EXPECT_TRUE(closed.empty()) << "a locked frame opens nothing";

    Engine::GameObject* tooltip = view->_prizeTooltip->GetGameObject();
    EXPECT_FALSE(Shows(tooltip));
    view->_tooltipButton->OnClick().Invoke();
    EXPECT_TRUE(Shows(tooltip));
    EXPECT_EQ(tooltip->FindChild("Text")->GetComponent<Engine::UI::TextLabel>()->Text(), "500 Coins");
    view->_scrollNext->OnClick().Invoke();
    EXPECT_FALSE(Shows(view->_lockerTooltip.Get())) << "a page turn hides the locked tooltip";
    EXPECT_EQ(tooltip->FindChild("Text")->GetComponent<Engine::UI::TextLabel>()->Text(), "70 Coins");
    view->_prizeTooltip->OnClick().Invoke();
    EXPECT_FALSE(Shows(tooltip));
}

TEST_F(PuzzleCollectionViewTest, TheCurrentFrameOpensTheMainPopupAndTheTutorialShowsOnce) {
    world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(1));
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shows(view->_tutorial.Get()));
    EXPECT_TRUE(tutorials.contains(PuzzleCollectionView::TutorialKey));
    EXPECT_FALSE(Shows(view->Frame(0), "Continue")) << "no piece open yet";
    EXPECT_FALSE(Shows(view->Frame(0), "Locker"));
    view->FrameDataClick(0);
    Run(0.5);
    EXPECT_EQ(closed, (std::vector<bool>{true}));
    EXPECT_EQ(invoked, (std::vector<std::string>{"PuzzleAdventure"}));
    view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shows(view->_tutorial.Get())) << "watched once";
}

// A page turn ends with the new wall's colour (reached after the turn), the marker opaque at its new dot and the
// screen free again once the turn is over; the tutorial overlay fades out before it goes.
TEST_F(PuzzleCollectionViewTest, APageTurnEndsOnTheNewWallsColourWithTheMarkerInAndTheScreenFree) {
    world->records->collection->c->at(0)->sbc = "#203040";
    world->records->collection->c->at(1)->sbc = "#C08000";
    world->Restart();
    world->StartCollection();
    PuzzleAdventureViewServices::Current().Feature = world->adventure;
    PuzzleAdventureViewServices::Current().Collection = world->collection;
    Finish(4);
    TwoFinishedAndOneStarted();
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Pages()->Walls().size(), 2u);
    const Engine::Color first = view->_wallImage->GetColor();
    EXPECT_NEAR(first.b, 0x40 / 255.0f, 0.01f) << "the first wall's colour at once";
    EXPECT_FALSE(view->ScreenLocked());
    Engine::UI::Image* marker = view->_dots->FindChild("Marker")->GetComponent<Engine::UI::Image>();

    view->_scrollNext->OnClick().Invoke();
    EXPECT_TRUE(view->ScreenLocked()) << "the turn takes the presses";
    Run(0.3);
    EXPECT_NEAR(view->_wallImage->GetColor().r, first.r, 0.01f) << "the colour waits for the turn";
    Run(2.0);
    const Engine::Color second = view->_wallImage->GetColor();
    EXPECT_NEAR(second.r, 0xC0 / 255.0f, 0.01f);
    EXPECT_NEAR(second.g, 0x80 / 255.0f, 0.01f);
    EXPECT_NEAR(second.b, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(marker->GetColor().a, 1.0f);
    EXPECT_FALSE(view->ScreenLocked()) << "free once the turn is over";
    EXPECT_EQ(view->_scoreText->Text(), "1");

    // Back, and closed in the middle of the turn: the view shows again still and free.
    view->_scrollBack->OnClick().Invoke();
    Run(0.2);
    view->Hide(true);
    Run(0.5);
    view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->ScreenLocked());
    EXPECT_NEAR(view->_wallImage->GetColor().b, 0x40 / 255.0f, 0.01f);

    view->_infoButton->OnClick().Invoke();
    ASSERT_TRUE(Shows(view->_tutorial.Get()));
    view->CloseTutorial();
    Run(0.5);
    EXPECT_TRUE(Shows(view->_tutorial.Get())) << "fading out";
    Run(1.0);
    EXPECT_FALSE(Shows(view->_tutorial.Get()));
    view->_infoButton->OnClick().Invoke();
    ASSERT_TRUE(Shows(view->_tutorial.Get()));
    EXPECT_FLOAT_EQ(view->_tutorial->GetComponent<Engine::UI::CanvasGroup>()->Alpha(), 1.0f) << "shown whole again";
}

TEST(PuzzleCollectionViewDates, AreTheCompletionDayInUtc) {
    using namespace std::chrono;
    const std::vector<std::pair<UtcTime, std::string>> cases = {
        {UtcTime{}, "1970-01-01"},
        {sys_days{year{2027} / January / 3} + hours{23} + minutes{59}, "2027-01-03"},
        {sys_days{year{2024} / February / 29}, "2024-02-29"},
    };
    for (const auto& [at, text] : cases) {
        EXPECT_EQ(PuzzleCollectionView::ShortDate(at), text);
    }
}

} // namespace
} // namespace Corvella::Tillora::Presentation
