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

#include "framework/core/Random.h"
#include "framework/logging/ILogState.h"
#include "framework/logging/ILogger.h"

#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// The view's error lines.
class CollectionViewLog final : public Logging::ILogger {
public:
    // Every level is enabled so that no line is held back before it reaches Log, which does the
    // filtering.
    bool IsEnabled(Logging::LogLevel) const override { return true; }
    void Log(Logging::LogLevel level, Logging::EventId, const Logging::ILogState& state,
             const std::exception_ptr& exception) override {
        // Lines of other levels are dropped, so an empty list means no error was logged, not that
        // nothing was logged.
        if (level == Logging::LogLevel::Error) {
            std::string text;
            state.FormatMessage(text, exception);
            errors.push_back(text);
        }
    }
    std::vector<std::string> errors;
};

// The values it is given, in turn.
class QueuedCollectionRandom final : public IRandom {
public:
    explicit QueuedCollectionRandom(std::vector<std::uint64_t> values) : values_(std::move(values)) {}
    // The index wraps, so after the last value the first comes again. The list must not be empty,
    // because the modulo would then divide by zero.
    std::uint64_t NextUInt64() override { return values_.at(next_++ % values_.size()); }

private:
    std::vector<std::uint64_t> values_;
    std::size_t next_ = 0;
};

// Fixture that shows the collection popup over an adventure world held in memory. Tests first
// bring campaigns into the state they need, then call Show() and read the view's parts. The view
// reaches the world through the process-wide view services, which the constructor fills and the
// destructor clears.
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
        // The first wall has three known pictures. The second names campaign 9, which the loop
        // above does not create, so it has one frame without a campaign.
        world->records->collection->c->push_back(Testing::AdventureWall(10, {1, 2, 3}));
        world->records->collection->c->push_back(Testing::AdventureWall(11, {4, 9}));
        // The records must be filled before this call. A test that changes them later restarts the
        // world, starts the collection again and points the services at the new features.
        world->StartCollection();
        auto& services = PuzzleAdventureViewServices::Current();
        services.Feature = world->adventure;
        services.Collection = world->collection;
        // Watched tutorials are kept in the fixture's own set, so each test begins with none
        // watched and its first showing brings up the overlay.
        services.IsTutorialWatched = [this](const std::string& key) { return tutorials.contains(key); };
        services.RecordTutorial = [this](const std::string& key) { tutorials.insert(key); };
        services.InvokePlacement = [this](const std::string& placement, std::shared_ptr<PlacementArgs>) {
            invoked.push_back(placement);
        };
    }
    ~PuzzleCollectionViewTest() override {
        // The services outlive the fixture and hold lambdas that capture it. Left in place, they
        // would call into a destroyed object in a later test.
        PuzzleAdventureViewServices::Current() = {};
        ReleaseScene();
    }

    // Opens every piece of one campaign. The campaign is made active first and stays so, which
    // means that the last call to activate a campaign decides which picture is current when the
    // view is shown.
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
        // Campaign 3 is activated after the two finished ones so that it ends up as the current
        // picture.
        world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(3));
        world->adventure->OpenPiece(1, false, nullptr);
    }

    // Shows the popup, lets its opening run for half a second and returns the view, or null when
    // it did not load. Callers assert on the result, since a failed showing is reported here only
    // as a non-fatal failure.
    PuzzleCollectionView* Show() {
        EXPECT_TRUE(manager->Show(Popups::PopupID::puzzle_adventure_collection_popup,
                                  std::make_shared<Popups::PopupData>(Funnel::CreateDefault()),
                                  [this](bool cancelled, Popups::PopupDataPtr) { closed.push_back(cancelled); }));
        Run(0.5);
        return View();
    }
    // Looks the view up afresh on each call. Tests that close the popup and show it again take the
    // new result instead of reusing the old pointer.
    PuzzleCollectionView* View() const {
        return dynamic_cast<PuzzleCollectionView*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::puzzle_adventure_collection_popup));
    }
    bool CongratulationShows() const {
        return manager->HasActivePopup(Popups::PopupID::puzzle_adventure_collection_congratulation_popup);
    }
    // A missing part counts as not shown. An expectation that something is hidden therefore also
    // passes when the layout lacks it, so a test should find the part shown at some point as well.
    static bool Shows(Engine::GameObject* part) { return part != nullptr && part->ActiveSelf(); }
    static bool Shows(Engine::GameObject* frame, const char* part) {
        return frame != nullptr && Shows(frame->FindChild(part));
    }
    // The arrows fade instead of being switched off, so their visibility is read from the alpha of
    // their image: 0 is hidden and 1 is fully shown. The button's object must carry an Image.
    static float Alpha(Engine::UI::Button* arrow) {
        return arrow->GetGameObject()->GetComponent<Engine::UI::Image>()->GetColor().a;
    }

    // Built anew for each test. The destructor's body releases the scene before this member is
    // destroyed, so the view does not outlive its features.
    std::unique_ptr<Testing::AdventureWorld> world = std::make_unique<Testing::AdventureWorld>();
    // Keys of the tutorials recorded as watched. They survive a second showing within one test.
    std::set<std::string> tutorials;
    // Names of the placements the view asked for, in order.
    std::vector<std::string> invoked;
    // Cancelled flags of the popups opened through Show(), one for each closing. Popups shown
    // directly through the manager add nothing here.
    std::vector<bool> closed;
};

// Places a finished, a current and an unused frame side by side on one wall, so that each kind is
// checked against the others in a single drawing.
TEST_F(PuzzleCollectionViewTest, AWallShowsItsFinishedCurrentAndMissingFramesWithItsScore) {
    TwoFinishedAndOneStarted();
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_wallLabel->Text(), "Venice");
    // Pictures 1 and 2 are finished and 3 is only started, so the score is 2 out of the wall's 3.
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
    // Lists each active palette of a frame with the number of its covers still active. One entry
    // means that one palette is in use, and an empty list means that nothing covers the picture.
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
    // One piece of picture 3 has been opened, so five covers of its 2x3 palette are left.
    EXPECT_EQ(covers(2), (std::vector<std::string>{"Palette_2x3 5"})) << "the revealed piece's cover gone";
    EXPECT_TRUE(covers(0).empty()) << "a finished picture has no covers";
    EXPECT_FALSE(Shows(view->Frame(3))) << "the wall has three pictures";
    // The records hold a second wall, but nothing on it has been started, so it does not become a
    // page.
    EXPECT_FALSE(Shows(view->_dots.Get())) << "one wall: no dots";
    EXPECT_EQ(Alpha(view->_scrollBack.Get()), 0.0f);
    EXPECT_EQ(Alpha(view->_scrollNext.Get()), 0.0f);
    EXPECT_FALSE(CongratulationShows());
}

// Two walls become pages once picture 4 is finished as well. It is finished before the others so
// that picture 3 remains the current one.
TEST_F(PuzzleCollectionViewTest, TheNextArrowTurnsToTheSecondWallWhoseUnknownPictureLeavesItsFrameHidden) {
    Finish(4);
    TwoFinishedAndOneStarted();
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Pages()->Walls().size(), 2u);
    EXPECT_TRUE(Shows(view->_dots.Get()));
    // The dots are numbered from 0, so Dot2 is the one that a third wall would use.
    EXPECT_FALSE(Shows(view->_dots->FindChild("Dot2"))) << "two walls: the third dot hidden";
    EXPECT_EQ(Alpha(view->_scrollNext.Get()), 1.0f);
    view->_scrollNext->OnClick().Invoke();
    EXPECT_EQ(view->Pages()->CurrentWall(), 1);
    // Picture 4 is finished and campaign 9 is unknown. The unknown one still counts in the wall's
    // size, which gives 1 out of 2.
    EXPECT_EQ(view->_scoreText->Text(), "1");
    EXPECT_EQ(view->_scoreTextMax->Text(), "/2");
    EXPECT_TRUE(Shows(view->Frame(0)));
    EXPECT_FALSE(Shows(view->Frame(1))) << "campaign 9 is unknown";
    // The arrow stops taking taps within the call itself, while its alpha needs the fade that runs
    // below. The two are therefore checked at different times.
    EXPECT_FALSE(view->_scrollNext->Interactable()) << "no wall beyond: no tap at once";
    Run(1.0);
    EXPECT_EQ(Alpha(view->_scrollNext.Get()), 0.0f);
    EXPECT_EQ(Alpha(view->_scrollBack.Get()), 1.0f);
    EXPECT_FALSE(CongratulationShows()) << "a wall with an unknown picture never counts as finished";
    view->_scrollBack->OnClick().Invoke();
    EXPECT_EQ(view->Pages()->CurrentWall(), 0);
    EXPECT_EQ(view->_scoreText->Text(), "2");
}

// The payment belongs to the drawing, not to the finishing of the last picture, so the wall is
// completed first and the coins are compared around the showing.
TEST_F(PuzzleCollectionViewTest, AFinishedWallIsPaidOnceAtItsFirstDrawingAndCongratulatedThenOnly) {
    Finish(1);
    Finish(2);
    Finish(3);
    // Read after the pictures are finished, so anything that finishing them pays is already
    // included and the difference below is the wall's reward alone.
    const std::int64_t coins = world->Coins();
    ASSERT_NE(Show(), nullptr);
    EXPECT_EQ(world->Coins(), coins + 500);
    EXPECT_TRUE(world->collection->IsCampainCompleted(10));
    EXPECT_TRUE(CongratulationShows());
    // Closes the congratulation together with the view, so that if one is active after the next
    // showing, that showing opened it.
    manager->ForceCloseAllPopups();
    Run(0.5);
    ASSERT_NE(Show(), nullptr);
    EXPECT_EQ(world->Coins(), coins + 500) << "showing the wall again grants nothing";
    EXPECT_FALSE(CongratulationShows());
}

// A finished frame flies out onto the viewer's picture (drawn above the other frames, the screen locked), the
// viewer opens with the frame's picture and its date; closed, the viewer fades out, the frame flies back to its
// place and order, and only then the viewer goes and the screen is free. A frame whose picture is not loaded
// yet still opens the viewer, with the error logged.
TEST_F(PuzzleCollectionViewTest, AFinishedFrameFliesOutToTheViewerAndBackAndALockedOneOpensNothing) {
    auto log = std::make_shared<CollectionViewLog>();
    // Set before the popup is shown, so the view's whole life is covered by this log.
    PuzzleAdventureViewServices::Current().Logger = log;
    Finish(1);
    // With picture 1 finished and 2 current, picture 3 is the locked one, at frame position 2.
    world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(2));
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Shows(view->Frame(2), "Locker"));
    // Goes through the click handler by position, without the frame's button. A second is more
    // than a finished frame needs to open the viewer, so a viewer still hidden means that it was
    // not started.
    view->FrameDataClick(2);
    Run(1.0);
    EXPECT_FALSE(Shows(view->_frameViewer.Get()));
    EXPECT_TRUE(closed.empty());

    Engine::GameObject* frame = view->Frame(0);
    auto* rect = frame->GetComponent<Engine::UI::RectTransform>();
    // The resting place is noted before the flight, because the frame must come back to exactly
    // this point.
    const Engine::Vector2 home = rect->AnchoredPosition();
    // The sprite is set by hand so that the viewer has a loaded picture to take over from the
    // frame.
    frame->FindChild("Picture")->GetComponent<Engine::UI::Image>()->SetSprite("il_venice.png");
    Engine::GameObject* picture = view->_frameViewer->FindChild("Picture");
    frame->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    EXPECT_TRUE(view->ScreenLocked());
    EXPECT_FALSE(Shows(view->_frameViewer.Get())) << "the frame flies first";
    // Later siblings are drawn on top, so the flying frame has to be its parent's last child.
    EXPECT_EQ(frame->GetTransform()->GetSiblingIndex(), frame->GetTransform()->Parent()->ChildCount() - 1)
        << "drawn above the other frames";
    // Moving the frame among its siblings must not change which position it answers to. Otherwise
    // a tap during or after the flight would concern another picture.
    EXPECT_EQ(view->Frame(0), frame) << "the frames keep their wall order";
    RunFor(0.2);
    EXPECT_NE(rect->AnchoredPosition().x, home.x) << "on its way";
    // The flight is over 0.6 s after the tap, and only then does the viewer appear and the screen
    // become free.
    RunFor(0.4);
    ASSERT_TRUE(Shows(view->_frameViewer.Get()));
    EXPECT_FALSE(view->ScreenLocked());
    // The frame and the viewer's picture have different parents, so their anchored positions
    // cannot be compared. World positions can.
    const Engine::Vector3 out = frame->GetTransform()->Position();
    const Engine::Vector3 onto = picture->GetTransform()->Position();
    EXPECT_NEAR(out.x, onto.x, 1.0f);
    EXPECT_NEAR(out.y, onto.y, 1.0f);
    EXPECT_GT(frame->GetTransform()->LocalScale().x, 1.5f) << "at the viewer's size";
    EXPECT_EQ(picture->GetComponent<Engine::UI::Image>()->Sprite(), "il_venice.png");
    const UtcTime at = world->adventure->Campaigns().at(1)->CompletingData();
    EXPECT_EQ(view->_frameViewerCollectedText->Text(), "Collected at " + PuzzleCollectionView::ShortDate(at));
    // Confirms that the log is empty after a normal opening, so the error expected at the end
    // comes from the last opening alone.
    EXPECT_TRUE(log->errors.empty());

    view->_frameViewerClose->OnClick().Invoke();
    EXPECT_TRUE(view->ScreenLocked());
    RunFor(0.2);
    const float fading = view->_frameViewer->GetComponent<Engine::UI::CanvasGroup>()->Alpha();
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    EXPECT_TRUE(Shows(view->_frameViewer.Get())) << "fading out";
    // Half a second after closing, the fade is done but the flight back is not, so the viewer must
    // stay active and the screen locked.
    RunFor(0.3);
    EXPECT_TRUE(Shows(view->_frameViewer.Get())) << "the frame flying back";
    EXPECT_TRUE(view->ScreenLocked());
    // By 0.9 s after closing the frame has landed. Position, scale and sibling order must all be
    // restored, or the next flight would start from the wrong state.
    RunFor(0.4);
    EXPECT_FALSE(Shows(view->_frameViewer.Get()));
    EXPECT_FALSE(view->ScreenLocked());
    EXPECT_NEAR(rect->AnchoredPosition().x, home.x, 0.01f);
    EXPECT_NEAR(rect->AnchoredPosition().y, home.y, 0.01f);
    EXPECT_FLOAT_EQ(frame->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(frame->GetTransform()->GetSiblingIndex(), 0u) << "back in its order";

    frame->FindChild("Picture")->GetComponent<Engine::UI::Image>()->SetSprite("");
    view->FrameDataClick(0);
    Run(1.0);
    EXPECT_TRUE(Shows(view->_frameViewer.Get())) << "the viewer opens without the frame's picture";
    // The exact list is compared: one opening without a picture logs one error.
    EXPECT_EQ(log->errors, (std::vector<std::string>{PuzzleCollectionView::ViewerSpriteMissing}));
}

// A locked frame tells it is locked until a page turns; the tooltip button shows the current wall's reward, also
// after a page turn, until the tooltip is tapped.
TEST_F(PuzzleCollectionViewTest, TheLockedTooltipAndTheWallsRewardTooltipFollowTheCurrentWall) {
    // Turns a reward into a text that names its coins, so the tooltip shows which wall it speaks
    // for: 500 for the first and 70 for the second.
    PuzzleAdventureViewServices::Current().RewardText = [](const SkuBundle& reward) {
        return std::to_string(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins))) + " Coins";
    };
    world->records->collection->c->at(1)->r = Testing::AdventureCoins(70);
    // The changed record is taken up by restarting. The services still point at the features from
    // before, so they are set again below.
    world->Restart();
    world->StartCollection();
    PuzzleAdventureViewServices::Current().Feature = world->adventure;
    PuzzleAdventureViewServices::Current().Collection = world->collection;
    Finish(4);
    Finish(1);
    // Activated last, which leaves picture 3 locked while 1 is finished and 2 is current.
    world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(2));
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shows(view->_lockerTooltip.Get()));
    view->Frame(2)->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    EXPECT_TRUE(Shows(view->_lockerTooltip.Get()));
    EXPECT_TRUE(closed.empty()) << "a locked frame opens nothing";

    // The tooltip is itself a button, so the object that shows the reward also takes the tap that
    // hides it.
    Engine::GameObject* tooltip = view->_prizeTooltip->GetGameObject();
    EXPECT_FALSE(Shows(tooltip));
    view->_tooltipButton->OnClick().Invoke();
    EXPECT_TRUE(Shows(tooltip));
    EXPECT_EQ(tooltip->FindChild("Text")->GetComponent<Engine::UI::TextLabel>()->Text(), "500 Coins");
    // No time passes after this tap, so both tooltips must react within the call and not at the
    // end of the turn.
    view->_scrollNext->OnClick().Invoke();
    EXPECT_FALSE(Shows(view->_lockerTooltip.Get())) << "a page turn hides the locked tooltip";
    EXPECT_EQ(tooltip->FindChild("Text")->GetComponent<Engine::UI::TextLabel>()->Text(), "70 Coins");
    view->_prizeTooltip->OnClick().Invoke();
    EXPECT_FALSE(Shows(tooltip));
}

// One activated campaign without an open piece is enough to show a wall. Tapping its frame leaves
// the collection, and the second showing then finds the tutorial already recorded.
TEST_F(PuzzleCollectionViewTest, TheCurrentFrameOpensTheMainPopupAndTheTutorialShowsOnce) {
    world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(1));
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shows(view->_tutorial.Get()));
    // The key is recorded when the overlay appears. It is present here although nobody has closed
    // the tutorial yet.
    EXPECT_TRUE(tutorials.contains(PuzzleCollectionView::TutorialKey));
    EXPECT_FALSE(Shows(view->Frame(0), "Continue")) << "no piece open yet";
    EXPECT_FALSE(Shows(view->Frame(0), "Locker"));
    view->FrameDataClick(0);
    Run(0.5);
    // Leaving for the main popup closes this one as cancelled, and the placement named below is
    // what the view asks for next.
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
    // The new colours reach the view only through features built again from the records, hence the
    // restart and the two services set anew.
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
    // The blue part of #203040 is 0x40, which is 64 / 255 or about 0.25. The second wall has no
    // blue, so this channel tells the two walls apart.
    EXPECT_NEAR(first.b, 0x40 / 255.0f, 0.01f) << "the first wall's colour at once";
    EXPECT_FALSE(view->ScreenLocked());
    Engine::UI::Image* marker = view->_dots->FindChild("Marker")->GetComponent<Engine::UI::Image>();

    view->_scrollNext->OnClick().Invoke();
    EXPECT_TRUE(view->ScreenLocked()) << "the turn takes the presses";
    Run(0.3);
    // Red starts at 0x20 / 255, about 0.13, and ends at 0xC0 / 255, about 0.75. A colour change
    // that had already begun would soon leave the tolerance of 0.01.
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
    // Hiding in mid-turn must also end the lock and the pending animations. If they carried over,
    // the next showing could open locked or between two colours.
    view->Hide(true);
    Run(0.5);
    view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->ScreenLocked());
    EXPECT_NEAR(view->_wallImage->GetColor().b, 0x40 / 255.0f, 0.01f);

    auto* tutorial = view->_tutorial->GetComponent<Engine::UI::CanvasGroup>();
    // The info button brings the overlay up although its key is already recorded as watched.
    view->_infoButton->OnClick().Invoke();
    ASSERT_TRUE(Shows(view->_tutorial.Get()));
    RunFor(0.1);
    EXPECT_GT(tutorial->Alpha(), 0.0f);
    EXPECT_LT(tutorial->Alpha(), 1.0f) << "fading in";
    RunFor(0.3);
    EXPECT_FLOAT_EQ(tutorial->Alpha(), 1.0f);
    view->CloseTutorial();
    Run(0.5);
    EXPECT_TRUE(Shows(view->_tutorial.Get())) << "fading out";
    // Asked for halfway through the fade-out. The second that follows runs past the moment when
    // that fade would have ended, so a fade-out that was not dropped would have hidden the overlay
    // by then.
    view->_infoButton->OnClick().Invoke();
    Run(1.0);
    EXPECT_TRUE(Shows(view->_tutorial.Get())) << "shown again while it faded out: the fade-out gave way";
    EXPECT_FLOAT_EQ(tutorial->Alpha(), 1.0f);
    view->CloseTutorial();
    // Longer than the whole fade-out, so the overlay must be gone this time.
    Run(1.5);
    EXPECT_FALSE(Shows(view->_tutorial.Get()));
    view->_infoButton->OnClick().Invoke();
    ASSERT_TRUE(Shows(view->_tutorial.Get()));
    // The completed fade-out left the overlay transparent, so showing it again has to bring its
    // alpha back to 1.
    Run(0.5);
    EXPECT_FLOAT_EQ(tutorial->Alpha(), 1.0f) << "shown whole again";
}

// The locked tooltip wakes transparent as the view shows and sleeps a moment later; a locked frame shakes and
// the tooltip fades in, and stays even when the frame is tapped while the tooltip is still awake.
TEST_F(PuzzleCollectionViewTest, TheLockedTooltipWakesAsTheViewShowsAndFadesInWhenALockedFrameIsTapped) {
    Finish(1);
    world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(2));
    // Shown through the manager directly, because Show() runs half a second and the tooltip would
    // be asleep before it returned.
    ASSERT_TRUE(manager->Show(Popups::PopupID::puzzle_adventure_collection_popup,
                              std::make_shared<Popups::PopupData>(Funnel::CreateDefault())));
    RunFor(0.02);
    auto* view = View();
    ASSERT_NE(view, nullptr);
    Engine::GameObject* tooltip = view->_lockerTooltip.Get();
    auto* group = tooltip->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(Shows(tooltip)) << "awake";
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // The tooltip is awake at 0.02 s and asleep by 0.17 s after the showing.
    RunFor(0.15);
    EXPECT_FALSE(Shows(tooltip)) << "asleep again";

    Engine::GameObject* locked = view->Frame(2);
    locked->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    ASSERT_TRUE(Shows(tooltip));
    RunFor(0.1);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    // Read in the middle of the shake. Half a second later the rotation must be back near 0, so
    // that the frame does not stay tilted.
    EXPECT_NE(locked->GetTransform()->LocalRotationZ(), 0.0f) << "the locked frame shakes";
    RunFor(0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_NEAR(locked->GetTransform()->LocalRotationZ(), 0.0f, 0.01f);
    EXPECT_TRUE(Shows(tooltip));

    manager->ForceCloseAllPopups();
    Run(0.5);
    ASSERT_TRUE(manager->Show(Popups::PopupID::puzzle_adventure_collection_popup,
                              std::make_shared<Popups::PopupData>(Funnel::CreateDefault())));
    RunFor(0.02);
    view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Shows(view->_lockerTooltip.Get())) << "awake";
    // The tap arrives while the sleep that began with the showing is still pending. That sleep
    // falls within the next second and would hide the tooltip if the tap did not call it off.
    view->FrameDataClick(2);
    Run(1.0);
    EXPECT_TRUE(Shows(view->_lockerTooltip.Get())) << "tapped while awake, it stays";
    EXPECT_FLOAT_EQ(view->_lockerTooltip->GetComponent<Engine::UI::CanvasGroup>()->Alpha(), 1.0f);
}

// A page turn fades the arrows to where they lead and shifts each frame in from the turn's side after a wait of
// its own from the game's random source, in [0, 0.24) s: the frame given the longest wait is still at its start
// when the one given none has moved.
TEST_F(PuzzleCollectionViewTest, APageTurnFadesTheArrowsAndShiftsEachFrameInAfterItsOwnRandomWait) {
    // Half of the 64-bit range, which gives a wait of half the limit: 0.5 * 0.24 = 0.12 s.
    constexpr std::uint64_t Half = 1ull << 63;
    // The first value serves the one frame of the second wall. The other three serve the frames of
    // the first wall on the way back and give 0, just under 0.24 and 0.12 s.
    PuzzleAdventureViewServices::Current().Random =
        std::make_shared<QueuedCollectionRandom>(std::vector<std::uint64_t>{Half, 0, ~0ull, Half});
    Finish(4);
    TwoFinishedAndOneStarted();
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    // The first drawing must not take a value either, or the waits expected below would all move
    // by one.
    EXPECT_TRUE(view->ShiftDelays().empty()) << "the first drawing does not shift";
    // Taken while the frames are at rest, as the reference for every offset below.
    std::vector<Engine::Vector2> homes;
    for (std::int32_t k = 0; k < 3; ++k) {
        homes.push_back(view->Frame(k)->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition());
    }
    const auto x = [&](std::int32_t k) {
        return view->Frame(k)->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x;
    };

    view->ScrollNext();
    EXPECT_EQ(view->ShiftDelays(), (std::vector<float>{0.12f})) << "one frame shown on the second wall";
    // The offset is applied within the call, before any time has run.
    EXPECT_FLOAT_EQ(x(0), homes[0].x + PuzzleCollectionView::ShiftDistance) << "towards the next wall: from the right";
    RunFor(0.15);
    EXPECT_GT(Alpha(view->_scrollBack.Get()), 0.0f);
    EXPECT_LT(Alpha(view->_scrollBack.Get()), 1.0f) << "fading in";
    EXPECT_GT(Alpha(view->_scrollNext.Get()), 0.0f) << "fading out";
    RunFor(1.0);
    EXPECT_FLOAT_EQ(Alpha(view->_scrollBack.Get()), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(view->_scrollNext.Get()), 0.0f);
    EXPECT_NEAR(x(0), homes[0].x, 0.01f);

    view->ScrollPrevius();
    ASSERT_EQ(view->ShiftDelays().size(), 3u);
    EXPECT_FLOAT_EQ(view->ShiftDelays()[0], 0.0f);
    // The largest random value lies so close to the limit that rounding could reach it. The range
    // excludes the limit, so nearness and strict order are both checked.
    EXPECT_NEAR(view->ShiftDelays()[1], PuzzleCollectionView::ShiftDelayLimit, 1e-6f);
    EXPECT_LT(view->ShiftDelays()[1], PuzzleCollectionView::ShiftDelayLimit);
    EXPECT_FLOAT_EQ(view->ShiftDelays()[2], 0.12f);
    // Turning back shifts the frames in from the left, hence the minus sign.
    const float start = homes[1].x - PuzzleCollectionView::ShiftDistance;
    // At 0.2 s the longest wait of nearly 0.24 s has not passed. The further 0.1 s takes it to 0.3
    // s, and the frame has started.
    RunFor(0.2);
    EXPECT_GT(x(0), homes[0].x - PuzzleCollectionView::ShiftDistance) << "no wait: moving";
    EXPECT_FLOAT_EQ(x(1), start) << "the longest wait: still at its start";
    RunFor(0.1);
    EXPECT_GT(x(1), start);
    RunFor(0.5);
    for (std::int32_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(x(k), homes[k].x, 0.01f) << k;
    }
}

TEST_F(PuzzleCollectionViewTest, TheShiftWaitsOfASeededSourceSpreadOverTheirWholeRange) {
    // A fixed seed gives the same waits on each run, so the spread checked below does not depend
    // on chance.
    PuzzleAdventureViewServices::Current().Random = std::make_shared<SeededRandom>(121);
    Finish(4);
    TwoFinishedAndOneStarted();
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    std::vector<float> waits;
    // Turns alternate between the two walls without any time between them. Each turn replaces the
    // list of waits, so it is collected straight after the call.
    for (std::int32_t turn = 0; turn < 20; ++turn) {
        if (turn % 2 == 0) {
            view->ScrollNext();
        } else {
            view->ScrollPrevius();
        }
        waits.insert(waits.end(), view->ShiftDelays().begin(), view->ShiftDelays().end());
    }
    // Ten turns to the second wall shift one frame each and ten turns back shift three: 10 + 30 =
    // 40.
    ASSERT_EQ(waits.size(), 40u);
    for (const float wait : waits) {
        EXPECT_GE(wait, 0.0f);
        EXPECT_LT(wait, PuzzleCollectionView::ShiftDelayLimit);
    }
    // Both ends of the range must be reached to within 0.05 s of 0 and of 0.24. Waits bunched
    // around the middle or cut to a part of the range would fail.
    EXPECT_LT(*std::min_element(waits.begin(), waits.end()), 0.05f);
    EXPECT_GT(*std::max_element(waits.begin(), waits.end()), 0.19f);
}

// The wall's progress bar holds its finished pictures over its size and follows the pages; a turn slides the
// wall in from the side it turned to (the right towards the next wall), and it is back in place when the turn is
// over.
TEST_F(PuzzleCollectionViewTest, TheWallsBarFollowsThePagesAndATurnSlidesTheWallInFromItsSide) {
    Finish(4);
    TwoFinishedAndOneStarted();
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    Engine::UI::Slider* bar = view->_mainProgressBar.Get();
    ASSERT_NE(bar, nullptr);
    auto* wall = view->_wallImage->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    const Engine::Vector2 home = wall->AnchoredPosition();
    // Checks the bar as a pair, the finished pictures over the wall's size, and that it is visible
    // at all.
    const auto barIs = [&](float value, float max) {
        EXPECT_TRUE(Shows(bar->GetGameObject()));
        EXPECT_FLOAT_EQ(bar->Value(), value);
        EXPECT_FLOAT_EQ(bar->MaxValue(), max);
    };
    barIs(2, 3);

    // One page turn with the bar expected after it and the signed distance from which the wall
    // slides in.
    struct Turn {
        const char* name;
        bool next;
        float value, max, from;
    };
    // The rows depend on their order: the second turns back from the page that the first one
    // reached.
    const Turn turns[] = {{"next", true, 1, 2, PuzzleCollectionView::PageSlideDistance},
                          {"back", false, 2, 3, -PuzzleCollectionView::PageSlideDistance}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.name);
        if (turn.next) {
            view->ScrollNext();
        } else {
            view->ScrollPrevius();
        }
        // No time has run since the turn, so the bar and the wall's starting offset must both be
        // set by the call itself.
        barIs(turn.value, turn.max);
        EXPECT_FLOAT_EQ(wall->AnchoredPosition().x, home.x + turn.from) << "the wall starts on the turn's side";
        RunFor(0.2);
        EXPECT_GT(std::abs(wall->AnchoredPosition().x - home.x), 0.0f);
        EXPECT_LT(std::abs(wall->AnchoredPosition().x - home.x), std::abs(turn.from)) << "sliding in";
        RunFor(0.4);
        EXPECT_NEAR(wall->AnchoredPosition().x, home.x, 0.01f);
        EXPECT_FLOAT_EQ(wall->AnchoredPosition().y, home.y);
        // The wall is in place after 0.6 s, but other parts of the turn may still be moving. They
        // are left to finish before the next row starts.
        RunFor(0.5);
    }

    // Closed in the middle of a turn, the wall is back in place when the view shows again.
    view->ScrollNext();
    RunFor(0.1);
    view->Hide(true);
    Run(0.5);
    view = Show();
    ASSERT_NE(view, nullptr);
    // Fetched again from the new view, since the earlier pointer belonged to the popup that was
    // hidden.
    wall = view->_wallImage->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    EXPECT_NEAR(wall->AnchoredPosition().x, home.x, 0.01f);
    // The view is on its first wall again, with 2 finished pictures, although it was closed while
    // turning to the second.
    EXPECT_FLOAT_EQ(view->_mainProgressBar->Value(), 2.0f);
}

// No campaign is activated or finished here, so no wall becomes a page. The popup must still open,
// with the bar hidden and both score texts blank.
TEST_F(PuzzleCollectionViewTest, WithoutAWallTheViewShowsNoProgress) {
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Pages()->Walls().empty());
    EXPECT_FALSE(Shows(view->_mainProgressBar->GetGameObject()));
    EXPECT_EQ(view->_scoreText->Text(), "");
    EXPECT_EQ(view->_scoreTextMax->Text(), "");
}

// The viewer shows the slot of the finished frame's position alone, with that frame's picture.
TEST_F(PuzzleCollectionViewTest, TheViewerShowsTheSlotOfTheFramesPositionWithItsPicture) {
    Finish(1);
    Finish(2);
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    // Position 1 comes before 0, so the second case also proves that the slot used before is
    // switched off again.
    const std::pair<std::int32_t, std::string> cases[] = {{1, "il_villa.png"}, {0, "il_venice.png"}};
    for (const auto& [position, sprite] : cases) {
        SCOPED_TRACE(position);
        view->Frame(position)->FindChild("Picture")->GetComponent<Engine::UI::Image>()->SetSprite(sprite);
        view->FrameDataClick(position);
        Run(1.0);
        ASSERT_TRUE(Shows(view->_frameViewer.Get()));
        Engine::GameObject* slots = view->_frameViewerSlots.Get();
        ASSERT_NE(slots, nullptr);
        ASSERT_GE(slots->ChildCount(), 4u) << "one slot per frame position";
        for (std::int32_t k = 0; k < static_cast<std::int32_t>(slots->ChildCount()); ++k) {
            // Compares each slot with the tapped position, so exactly one may be shown.
            EXPECT_EQ(Shows(slots->GetChild(static_cast<std::size_t>(k))), k == position) << k;
        }
        ASSERT_NE(view->ViewerSlot(position), nullptr);
        EXPECT_EQ(view->ViewerSlot(position)->Sprite(), sprite);
        // Closes the viewer without a tap. The time that follows covers both its fade and the
        // frame's flight back, so the next case begins with a free screen.
        view->ShowFrameViewer(false, nullptr);
        Run(1.5);
        ASSERT_FALSE(Shows(view->_frameViewer.Get()));
    }
}

// Each frame plays its own named states: a finished frame "fly_out" and, once the viewer closes, "fly_in", its
// FrameHided telling out (false) and back (true) and the viewer following it; a locked frame "lock"; a page turn
// "shift_r" towards the next wall and "shift_l" back. Each drawing raises DrawWallData with the drawn wall's id, and
// FrameClick is never raised.
TEST_F(PuzzleCollectionViewTest, EachFramePlaysItsNamedStatesAndEachDrawingNamesItsWall) {
    Finish(4);
    Finish(1);
    world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(2));
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    std::vector<std::int32_t> drawn;
    std::int32_t frameClicks = 0;
    // Subscribed after the popup is shown, so the first drawing is not recorded and the list
    // starts with the first page turn.
    auto drawing = view->DrawWallData().Subscribe([&drawn](std::int32_t wall) { drawn.push_back(wall); });
    auto clicking = view->FrameClick().Subscribe([&frameClicks](std::int32_t, std::int32_t) { ++frameClicks; });
    PuzzleCollectionWallFrame* finished = view->WallFrameAt(0);
    PuzzleCollectionWallFrame* locked = view->WallFrameAt(2);
    ASSERT_NE(finished, nullptr);
    ASSERT_NE(locked, nullptr);
    std::vector<bool> hided;
    auto hiding = finished->FrameHided().Subscribe([&hided](bool back) { hided.push_back(back); });

    finished->FrameButton()->OnClick().Invoke();
    // The state changes within the click, while the viewer waits for the end of the flight.
    EXPECT_EQ(finished->State(), PuzzleCollectionWallFrame::FlyOutState);
    EXPECT_FALSE(Shows(view->_frameViewer.Get()));
    Run(0.6);
    EXPECT_EQ(hided, (std::vector<bool>{false}));
    EXPECT_TRUE(Shows(view->_frameViewer.Get())) << "opened by the frame's FrameHided(false)";
    view->ShowFrameViewer(false, nullptr);
    // The fade is over at this point and the flight back has begun, so the frame is in its return
    // state and the viewer is still active.
    Run(0.4);
    EXPECT_EQ(finished->State(), PuzzleCollectionWallFrame::FlyInState) << "after the viewer's fade";
    EXPECT_TRUE(Shows(view->_frameViewer.Get()));
    Run(0.6);
    EXPECT_EQ(hided, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Shows(view->_frameViewer.Get())) << "closed by the frame's FrameHided(true)";

    locked->FrameButton()->OnClick().Invoke();
    EXPECT_EQ(locked->State(), PuzzleCollectionWallFrame::LockState);
    // Neither the viewer nor the locked frame's shake draws the wall again.
    EXPECT_TRUE(drawn.empty());
    view->ScrollNext();
    EXPECT_EQ(view->WallFrameAt(0)->State(), PuzzleCollectionWallFrame::ShiftRightState);
    Run(1.5);
    view->ScrollPrevius();
    EXPECT_EQ(view->WallFrameAt(0)->State(), PuzzleCollectionWallFrame::ShiftLeftState);
    // The events carry the pages' indices, 1 and then 0, whereas the records number these walls 10
    // and 11.
    EXPECT_EQ(drawn, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(frameClicks, 0);
}

// The shipped frames carry their layout variant and their position on the wall as their id; a variant outside 0 to 6
// does not load.
TEST_F(PuzzleCollectionViewTest, TheWallsFramesCarryTheirVariantAndPositionAndAStrangeVariantDoesNotLoad) {
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    // In the shipped layout the first four variants stand in order, so a frame's type and its
    // position have the same number.
    for (std::int32_t k = 0; k < 4; ++k) {
        PuzzleCollectionWallFrame* frame = view->WallFrameAt(k);
        ASSERT_NE(frame, nullptr) << k;
        EXPECT_EQ(frame->FrameID(), k);
        EXPECT_EQ(frame->FrameType(), static_cast<WallFrameType>(k));
    }
    // A separate loader builds a single frame from a small node, so a variant can be tried without
    // changing the shipped file.
    auto loader = Popups::PopupLayouts::CreateLoader();
    PuzzleAdventureLayouts::Register(*loader);
    // Both edges of the range and the first value beyond each of them.
    const std::pair<int, bool> cases[] = {{0, true}, {6, true}, {7, false}, {-1, false}};
    for (const auto& [type, loads] : cases) {
        SCOPED_TRACE(type);
        // The extra pair of braces makes the components an array holding one object. The id 5
        // matches none of the tried variants, so a mix-up of the two fields would show.
        const nlohmann::json node = {
            {"name", "Frame"},
            {"components", {{{"type", "PuzzleCollectionWallFrame"}, {"frameType", type}, {"frameId", 5}}}}};
        if (!loads) {
            EXPECT_ANY_THROW(loader->Build(node, container));
            continue;
        }
        Engine::GameObject* built = loader->Build(node, container);
        auto* frame = built != nullptr ? built->GetComponent<PuzzleCollectionWallFrame>() : nullptr;
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->FrameType(), static_cast<WallFrameType>(type));
        EXPECT_EQ(frame->FrameID(), 5);
    }
}

// FlyCompleted of a frame's animations tells FrameHided only for its two states.
TEST_F(PuzzleCollectionViewTest, AFramesFlyCompletedRaisesFrameHidedForItsTwoStatesOnly) {
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    PuzzleCollectionWallFrame* frame = view->WallFrameAt(1);
    ASSERT_NE(frame, nullptr);
    // State 0 tells out and 1 tells back. The values 2 and -1 must raise nothing, which an empty
    // list expresses.
    const std::pair<std::int32_t, std::vector<bool>> cases[] = {{0, {false}}, {1, {true}}, {2, {}}, {-1, {}}};
    for (const auto& [state, raised] : cases) {
        SCOPED_TRACE(state);
        std::vector<bool> seen;
        auto hiding = frame->FrameHided().Subscribe([&seen](bool back) { seen.push_back(back); });
        // Called directly, without an animation, so that only the mapping from state to event is
        // tested.
        frame->FlyCompleted(state);
        EXPECT_EQ(seen, raised);
    }
}

// The tutorial overlay plays "in" when shown; its continue button plays "out" once (a second press while it fades
// changes nothing) and the overlay goes when the fade is over; shown again it plays "in" with its button working.
TEST_F(PuzzleCollectionViewTest, TheTutorialOverlaysContinueFadesItOutOnceAndItComesBackWorking) {
    auto* view = Show();
    ASSERT_NE(view, nullptr);
    PuzzleCollectionTutorial* tutorial = view->Tutorial();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(Shows(view->_tutorial.Get())) << "the first showing";
    EXPECT_EQ(tutorial->State(), PuzzleCollectionTutorial::InState);
    Engine::UI::Button* next = view->_tutorial->FindChild("Continue")->GetComponent<Engine::UI::Button>();
    // The second round repeats the first on the overlay that the info button brought back, which
    // shows that its button works again after a fade-out.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Run(0.5);
        next->OnClick().Invoke();
        EXPECT_EQ(tutorial->State(), PuzzleCollectionTutorial::OutState);
        RunFor(0.6);
        // This second press comes 0.6 s into the fade. If it restarted the fade, the overlay would
        // last until 1.6 s. It has to be active at 0.9 s and gone at 1.1 s.
        next->OnClick().Invoke();
        RunFor(0.3);
        EXPECT_TRUE(Shows(view->_tutorial.Get())) << "one fade of a second";
        RunFor(0.2);
        EXPECT_FALSE(Shows(view->_tutorial.Get()));
        view->_infoButton->OnClick().Invoke();
        ASSERT_TRUE(Shows(view->_tutorial.Get()));
        EXPECT_EQ(tutorial->State(), PuzzleCollectionTutorial::InState);
    }
}

TEST(PuzzleCollectionViewDates, AreTheCompletionDayInUtc) {
    using namespace std::chrono;
    // A default time is the epoch. A minute before midnight would move to the next day in a zone
    // ahead of UTC, and midnight itself would fall back a day in a zone behind it. The leap day
    // checks the calendar, and the single-digit months and days check the padding.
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
