// The adventure's main popup and its completion popups over their shipped layouts and a real feature: the palette
// the piece count chooses with its covers, the offered row, a piece bought through its button flying to its cover
// with the reward and the interstitial after it and the locker held until a second after, too few shovels, the
// videos of a piece, the last piece through the congratulation and the reward popup (granted once, presented once),
// the in-data's opening, and the tutorial once.

#include "events/adventure/AdventureTestSupport.h"

#include "events/adventure/views/PuzzleAdventureCompletionPopups.h"
#include "events/adventure/views/PuzzleAdventureLayouts.h"
#include "events/adventure/views/PuzzleAdventurePopup.h"
#include "events/adventure/views/PuzzleAdventureViewServices.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UILayoutLoader.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

using Testing::AdventureWorld;

// Fixture that runs the main popup and the two popups after it over a real adventure feature. The
// services around it are replaced by recorders, and time moves on only when a test runs it.
class PuzzleAdventureMainPopupTest : public Popups::Testing::PopupTest {
protected:
    PuzzleAdventureMainPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        PuzzleAdventureLayouts::Register(*loader);
        manager->SetLayoutLoader(loader);
        // All three templates are needed, because the last piece closes the main popup and leads
        // through the other two.
        ShippedTemplate(Popups::PopupID::puzzle_adventure_main_popup,
                        std::string(PuzzleAdventureLayouts::MainLayout) + ".json");
        ShippedTemplate(Popups::PopupID::puzzle_adventure_congratulation_popup,
                        std::string(PuzzleAdventureLayouts::CongratulationLayout) + ".json");
        ShippedTemplate(Popups::PopupID::puzzle_adventure_reward_popup,
                        std::string(PuzzleAdventureLayouts::RewardLayout) + ".json");
    }
    ~PuzzleAdventureMainPopupTest() override {
        // The callbacks stored in the shared services point at this fixture and sometimes at a
        // test's locals, so they are dropped first.
        PuzzleAdventureViewServices::Current() = {};
        ReleaseScene();
    }

    // Campaign 1 of `pieces` pieces current (piece 2 pays 20 coins, piece 3 needs 2 videos), with those revealed.
    void StartCampaign(std::int32_t pieces = 6, std::vector<std::int32_t> revealed = {}) {
        world->SetShovels(100);
        auto campaign = Testing::AdventureCampaign(1, pieces);
        (*campaign.ps)[1].r = Testing::AdventureCoins(20);
        (*campaign.ps)[2].ap = 2;
        // The campaign must be complete before it is stored and the feature started, which is why
        // its reward and video target are set beforehand.
        world->records->adventure->c->push_back(campaign);
        world->StartAdventure();
        world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(1));
        // Reveals by piece number, counted from 1, while the popup's own positions count from 0:
        // piece 3 is position 2. Revealing this way costs no shovels.
        for (const auto id : revealed) {
            world->adventure->RevealPiece(id, nullptr);
        }
        auto& services = PuzzleAdventureViewServices::Current();
        // Taken anew in every call, because a test may have replaced the world since the last one.
        services.Feature = world->adventure;
        services.ShowOutOfShovels = [this](const std::string& place) { seen.push_back("out_of_shovels " + place); };
        // Records the presentation and pays nothing, so a change of the coin balance can come from
        // the feature alone. The request for an interstitial afterwards becomes an entry of its
        // own.
        services.PresentReward = [this](const SkuBundle& reward, std::shared_ptr<const Funnel>, bool thenInterstitial) {
            seen.push_back("reward " + std::to_string(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins))));
            if (thenInterstitial) {
                seen.push_back("interstitial after it");
            }
        };
        // A plain "interstitial" entry stands for the path without a piece reward, as opposed to
        // one requested through PresentReward.
        services.RunTaskInterstitial = [this](std::shared_ptr<const Funnel>) { seen.push_back("interstitial"); };
        // Playing a video stores its completion callback. The video counts as watched when the
        // test calls that callback, so the state during playback can be examined.
        services.PlayTaskVideo = [this](const std::string&, std::shared_ptr<const Funnel>,
                                        std::function<void()> watched) { videos.push_back(std::move(watched)); };
        // Videos are ready and the cap is far off by default. Tests about loading replace the
        // first of these.
        services.CanShowTaskVideo = [] { return true; };
        services.VideosLeftUntilCap = [] { return 10; };
        services.IsTutorialWatched = [this](const std::string& key) { return tutorials.contains(key); };
        services.RecordTutorial = [this](const std::string& key) { tutorials.insert(key); };
    }

    // Shows the popup and runs half a second. A piece opened by the in-data would already have
    // landed by then, so the test of that data shows the popup itself.
    PuzzleAdventurePopup* Show(PuzzleAdventureInData open = {}) {
        auto data = std::make_shared<PuzzleAdventurePopupData>(Funnel::CreateDefault());
        data->Open = open;
        EXPECT_TRUE(manager->Show(Popups::PopupID::puzzle_adventure_main_popup, data));
        Run(0.5);
        return Popup();
    }
    PuzzleAdventurePopup* Popup() const {
        return dynamic_cast<PuzzleAdventurePopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::puzzle_adventure_main_popup));
    }
    static std::string TextOf(Engine::GameObject* root, const char* path) {
        Engine::GameObject* object = root != nullptr ? root->FindChild(path) : nullptr;
        auto* label = object != nullptr ? object->GetComponent<Engine::UI::TextLabel>() : nullptr;
        return label != nullptr ? label->Text() : "<none>";
    }
    // Raises the click event itself, so a press can be sent while the button is disabled and must
    // be turned away by the popup. The assertion leaves this helper alone and does not end the
    // calling test.
    static void Click(Engine::GameObject* root, const char* path) {
        Engine::GameObject* object = root != nullptr ? root->FindChild(path) : nullptr;
        auto* button = object != nullptr ? object->GetComponent<Engine::UI::Button>() : nullptr;
        ASSERT_NE(button, nullptr) << path;
        button->OnClick().Invoke();
    }
    // The pieces the row's shown slots offer, by their labels.
    static std::vector<std::string> Offered(const PuzzleAdventurePopup& popup) {
        std::vector<std::string> labels;
        // Hidden slots are skipped, so a finished picture gives an empty list.
        for (PuzzleBottomPiece* piece : popup.BottomPieces()) {
            if (piece->GetGameObject()->ActiveSelf()) {
                labels.push_back(TextOf(piece->GetGameObject(), "Label"));
            }
        }
        return labels;
    }
    // Tells for each child of the palette whether it still covers the picture. The children run
    // from the last piece to the first: of six pieces, index 0 is piece 6 and index 4 is piece 2.
    // Without a palette the result is empty.
    static std::vector<bool> Covers(const PuzzleAdventurePopup& popup) {
        std::vector<bool> shown;
        Engine::GameObject* palette = popup.CurrentPalette() ? popup.CurrentPalette()->GetGameObject() : nullptr;
        for (std::size_t i = 0; palette != nullptr && i < palette->ChildCount(); ++i) {
            shown.push_back(palette->GetChild(i)->ActiveSelf());
        }
        return shown;
    }

    // Held by pointer so that a test with several cases can swap in a fresh world between them.
    std::unique_ptr<AdventureWorld> world = std::make_unique<AdventureWorld>();
    std::vector<std::string> seen;
    // The completion callbacks of the videos started so far, in order. Its size is also the count
    // of videos started.
    std::vector<std::function<void()>> videos;
    std::set<std::string> tutorials;
};

TEST_F(PuzzleAdventureMainPopupTest, ThePieceCountShowsItsPaletteAloneWithTheRevealedCoverGone) {
    // The cases go up and down in size, so a palette left visible from the case before would be
    // counted.
    const std::pair<std::int32_t, std::string> cases[] = {
        {9, "Palette_3x3"}, {16, "Palette_4x4"}, {6, "Palette_2x3"}, {20, "Palette_4x5"}};
    for (const auto& [pieces, name] : cases) {
        SCOPED_TRACE(pieces);
        StartCampaign(pieces, {3});
        PuzzleAdventurePopup* popup = Show();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->CurrentPalette(), nullptr);
        EXPECT_EQ(popup->CurrentPalette()->GetGameObject()->Name(), name);
        std::int32_t palettesShown = 0;
        // Inactive palettes are included in the search, since the point is to count how many of
        // them are active.
        for (auto* palette :
             popup->GetGameObject()->FindChild("Window/Palettes")->GetComponentsInChildren<PuzzlePalleteView>(true)) {
            palettesShown += palette->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(palettesShown, 1);
        // All covers start as shown, and the one of the revealed piece 3 is then taken out: of
        // nine pieces it is index 9 - 3 = 6.
        std::vector<bool> expected(static_cast<std::size_t>(pieces), true);
        // Position 2 is the third cover from the end of the layout.
        expected[static_cast<std::size_t>(pieces - 3)] = false;
        EXPECT_EQ(Covers(*popup), expected);
        // The first child carries the highest number, which confirms the reversed order used
        // above.
        EXPECT_EQ(TextOf(popup->CurrentPalette()->GetGameObject(), "Cover_0/Number"), std::to_string(pieces));
        // Each cover position covers the piece of its own number.
        for (std::int32_t position = 0; position < pieces; ++position) {
            Engine::GameObject* cover = popup->CurrentPalette()->Cover(position);
            auto* piece = cover != nullptr ? cover->GetComponent<PuzzlePiece>() : nullptr;
            ASSERT_NE(piece, nullptr) << position;
            EXPECT_EQ(piece->PieceID(), position);
            EXPECT_EQ(piece->OrderID(), position);
        }
        // Three slots offer the lowest unrevealed pieces, so piece 3 is passed over and piece 4
        // takes the last slot.
        EXPECT_EQ(Offered(*popup), (std::vector<std::string>{"Piece 1", "Piece 2", "Piece 4"}));
        EXPECT_EQ(TextOf(popup->GetGameObject(), "Window/Progress/Score"), "1");
        EXPECT_EQ(TextOf(popup->GetGameObject(), "Window/Progress/Max"), "/" + std::to_string(pieces));
        EXPECT_EQ(TextOf(popup->GetGameObject(), "Window/Shovels/Value"), "100");
        // The popup still uses the old world, so it is closed and given time to go before that
        // world is replaced.
        manager->ForceCloseAllPopups();
        Run(0.5);
        world = std::make_unique<AdventureWorld>();
    }
}

TEST_F(PuzzleAdventureMainPopupTest,
       ABoughtPieceFliesToItsCoverThenItsRewardAndTheInterstitialAndTheLockerWaitsASecond) {
    StartCampaign();
    PuzzleAdventurePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    // A checked pointer, as the object is used again after time has run.
    const Engine::ObjectPtr<Engine::GameObject> root(popup->GetGameObject());
    // Read from the label before the purchase, since the slot will show another piece later. The
    // test then holds the label and the amount paid to each other.
    const std::string price = TextOf(root.Get(), "Window/Pieces/Piece_1/Price");
    // Slots count from 0, so Piece_1 offers piece number 2, the one that pays 20 coins.
    Click(root.Get(), "Window/Pieces/Piece_1/Buy");
    EXPECT_TRUE(popup->IsLocked());
    EXPECT_EQ(world->Shovels(), 100 - std::stoi(price)) << "paid at the tap, before the flight";
    auto* bar = root->FindChild("Window/Progress")->GetComponent<Engine::UI::Slider>();
    EXPECT_EQ(TextOf(root.Get(), "Window/Progress/Score"), "0") << "the score counts up from the count before";
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    // Sent while the first piece is in the air. The feature's count stays at 1, because the popup
    // refuses the press before it reaches the feature.
    Click(root.Get(), "Window/Pieces/Piece_0/Buy");
    EXPECT_EQ(world->adventure->RevealedPiecesCount(), 1) << "a second tap while locked opens nothing";
    EXPECT_TRUE(seen.empty()) << "nothing presented before the piece landed";
    // Within the half-second flight, so the bar must lie strictly between the old count and the
    // new.
    Run(0.3);
    EXPECT_GT(bar->Value(), 0.0f);
    EXPECT_LT(bar->Value(), 1.0f) << "the bar on its way";
    // Now 0.6 seconds after the press. The piece has landed and its reward is presented, while the
    // lock lasts until about 1.5 seconds.
    Run(0.3);
    EXPECT_EQ(seen, (std::vector<std::string>{"reward 20", "interstitial after it"}));
    // Covers run from the last piece to the first, so piece 2 of 6 is index 6 - 2 = 4.
    EXPECT_FALSE(Covers(*popup)[4]) << "cover of piece 2 gone";
    EXPECT_TRUE(popup->IsLocked()) << "held a second after the flight";
    const auto buyable = [&root] {
        return root->FindChild("Window/Pieces/Piece_0/Buy")->GetComponent<Engine::UI::Button>()->IsInteractable();
    };
    EXPECT_FALSE(buyable()) << "the buttons read as disabled while locked";
    // Reaches 1.8 seconds, past the end of the lock.
    Run(1.2);
    EXPECT_FALSE(popup->IsLocked());
    EXPECT_TRUE(buyable());
    // The emptied slot is refilled in place with the next unoffered piece. The row is not sorted
    // again, so piece 4 stands before piece 3.
    EXPECT_EQ(Offered(*popup), (std::vector<std::string>{"Piece 1", "Piece 4", "Piece 3"}));
    EXPECT_EQ(TextOf(root.Get(), "Window/Progress/Score"), "1");
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    EXPECT_EQ(TextOf(root.Get(), "Window/Progress/Max"), "/6");
    // A purchase with shovels reports its end once. A piece opened by videos does not, as the
    // video test shows.
    EXPECT_EQ(world->Events("bonus_task_ended").size(), 1u);
}

// A bought piece holds its own locker while it flies and lets it go when its slot shows the next piece; the screen's
// lock outlasts it by a second, and a piece enabled again meanwhile releases only its own locker.
TEST_F(PuzzleAdventureMainPopupTest, AFlyingPieceHoldsItsLockerUntilItsSlotIsRefilledAndTheScreenLockStillHolds) {
    StartCampaign();
    PuzzleAdventurePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    const Engine::ObjectPtr<Engine::GameObject> root(popup->GetGameObject());
    Engine::GameObject* slot = root->FindChild("Window/Pieces/Piece_1");
    auto* piece = slot->GetComponent<PuzzleBottomPiece>();
    // The object that blocks the slot itself, apart from the popup's lock over the whole screen.
    Engine::GameObject* blocker = slot->FindChild("Locker");
    ASSERT_NE(blocker, nullptr);
    const auto buyable = [slot] {
        return slot->FindChild("Buy")->GetComponent<Engine::UI::Button>()->IsInteractable();
    };
    EXPECT_FALSE(piece->Locker());
    EXPECT_FALSE(blocker->ActiveSelf());

    Click(root.Get(), "Window/Pieces/Piece_1/Buy");
    EXPECT_TRUE(piece->Locker()) << "locked for its flight";
    EXPECT_TRUE(blocker->ActiveSelf());
    // A moment between two releases: the slot has its next piece by 1.1 seconds, while the screen
    // is held until about 1.5.
    Run(1.1);
    ASSERT_EQ(TextOf(slot, "Label"), "Piece 4");
    EXPECT_FALSE(piece->Locker()) << "released with the next piece";
    EXPECT_FALSE(blocker->ActiveSelf());
    ASSERT_TRUE(popup->IsLocked()) << "the screen is held a second after the flight";
    EXPECT_FALSE(buyable());

    // Disabled and enabled again while the screen is held: its own locker goes, no press gets through.
    piece->SetLocker(true);
    // Turning the slot off and on runs its enabling code, which clears the piece's own locker but
    // must leave the screen's lock alone.
    slot->SetActive(false);
    slot->SetActive(true);
    EXPECT_FALSE(piece->Locker());
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_FALSE(buyable());
    // Both ways to open a piece are tried, shovels and video, as each could slip past the lock
    // separately.
    Click(root.Get(), "Window/Pieces/Piece_1/Buy");
    Click(root.Get(), "Window/Pieces/Piece_2/Video");
    EXPECT_EQ(world->adventure->RevealedPiecesCount(), 1);
    EXPECT_TRUE(videos.empty());

    // Brings the time to 1.7 seconds after the press, past the screen's release.
    Run(0.6);
    EXPECT_FALSE(popup->IsLocked());
    EXPECT_TRUE(buyable());
    Click(root.Get(), "Window/Pieces/Piece_1/Buy");
    EXPECT_EQ(world->adventure->RevealedPiecesCount(), 2) << "free again once the screen is released";
}

// The bought piece flies from its slot onto its cover, shrinking to the cover's size at the end, and fades out
// there; the slot then shows the next piece back in its place at its own size, fading in.
TEST_F(PuzzleAdventureMainPopupTest, ABoughtPieceFliesOntoItsCoverAndItsSlotComesBackWithTheNextPiece) {
    StartCampaign();
    PuzzleAdventurePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    const Engine::ObjectPtr<Engine::GameObject> root(popup->GetGameObject());
    Engine::GameObject* slot = root->FindChild("Window/Pieces/Piece_1");
    auto* rect = slot->GetComponent<Engine::UI::RectTransform>();
    // Remembered before the press, so the test can tell that the slot comes back to exactly this
    // place.
    const Engine::Vector2 home = rect->AnchoredPosition();
    // The slot and the cover sit under different parents, so their distance is measured between
    // world positions and not anchored ones.
    const Engine::Vector3 cover = popup->CurrentPalette()->Cover(1)->GetTransform()->Position();
    const auto distance = [&] {
        const Engine::Vector3 at = rect->Position();
        return std::hypot(at.x - cover.x, at.y - cover.y);
    };
    const float before = distance();
    Click(root.Get(), "Window/Pieces/Piece_1/Buy");
    // Halfway through the flight of half a second.
    RunFor(0.25);
    EXPECT_LT(distance(), before) << "on its way to the cover of piece 2";
    EXPECT_NE(rect->AnchoredPosition().y, home.y) << "on an arc";
    // At 0.48 seconds, just before the flight ends. The distance is compared with a tenth of the
    // starting one, which does not demand an exact landing.
    RunFor(0.23);
    EXPECT_LT(distance(), 0.1f * before) << "onto its cover";
    EXPECT_LT(rect->LocalScale().x, 1.0f) << "at the cover's size";
    // Looked up at each call, so the test does not need the group to exist before the fade begins.
    const auto group = [slot] { return slot->GetComponent<Engine::UI::CanvasGroup>(); };
    // At 0.78 seconds the piece is fading on its cover. Its label is still the old one, so the
    // slot may not be refilled before the fade is over.
    RunFor(0.3);
    ASSERT_NE(group(), nullptr);
    EXPECT_LT(group()->Alpha(), 1.0f) << "fading out on the cover";
    EXPECT_LT(distance(), 0.1f * before) << "still on the cover";
    EXPECT_EQ(TextOf(slot, "Label"), "Piece 2");
    // At 1.08 seconds the slot is refilled. Place and scale must be restored together with the
    // label, or the next piece would appear on the cover at the small size.
    RunFor(0.3);
    EXPECT_EQ(TextOf(slot, "Label"), "Piece 4");
    EXPECT_NEAR(rect->AnchoredPosition().x, home.x, 0.01f);
    EXPECT_NEAR(rect->AnchoredPosition().y, home.y, 0.01f);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.0f);
    // The fade in of the new piece is over by 1.38 seconds.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(group()->Alpha(), 1.0f) << "faded in";
}

// On its arc a bought piece carries its sparks, spreading from its middle and fading; on the cover they are gone and
// the piece swells a little before it settles at the cover's size. The bought piece's score pops while it counts
// up and is back at its own size once counted.
TEST_F(PuzzleAdventureMainPopupTest, ABoughtPiecesSparksFollowItsArcThenItPopsOntoItsCoverAndTheScorePops) {
    StartCampaign();
    PuzzleAdventurePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    const Engine::ObjectPtr<Engine::GameObject> root(popup->GetGameObject());
    // Slot 0, whose press below buys piece number 1.
    PuzzleBottomPiece* piece = popup->BottomPieces().at(0);
    Engine::GameObject* sparks = piece->Particles();
    ASSERT_NE(sparks, nullptr);
    ASSERT_GE(sparks->ChildCount(), 3u) << "a few sparks";
    EXPECT_FALSE(sparks->ActiveSelf()) << "none before the flight";
    auto* spark = sparks->GetChild(0)->GetComponent<Engine::UI::RectTransform>();
    // The place the layout gives the spark, used as the far end of its spread.
    const Engine::Vector2 sparkHome = spark->AnchoredPosition();
    auto* rect = piece->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    Engine::Transform* score = root->FindChild("Window/Progress/Score")->GetTransform();

    Click(root.Get(), "Window/Pieces/Piece_0/Buy");
    RunFor(0.15);
    EXPECT_TRUE(sparks->ActiveInHierarchy()) << "on the arc";
    // The distance from the middle of the sparks' own parent. On the way it lies above 0 and below
    // the distance in the layout.
    const float spread = std::hypot(spark->AnchoredPosition().x, spark->AnchoredPosition().y);
    EXPECT_GT(spread, 0.0f);
    EXPECT_LT(spread, std::hypot(sparkHome.x, sparkHome.y)) << "spreading from the piece's middle";
    EXPECT_LT(sparks->GetChild(0)->GetComponent<Engine::UI::Image>()->GetColor().a, 1.0f) << "fading";
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.0f) << "its own size on the arc";
    float peak = 0;
    // To the flight's end, 0.5 s after the press.
    for (int step = 0; step < 32; ++step) {
        RunFor(0.01);
        // The scale stays at exactly 1 on the arc, so any other value means that the piece has
        // reached its cover and the sparks must be off.
        if (rect->LocalScale().x != 1.0f) {
            EXPECT_FALSE(sparks->ActiveSelf()) << "gone once it is on the cover";
        }
        peak = std::max(peak, rect->LocalScale().x);
    }
    // At 0.49 seconds, the last moment before the flight ends, the scale has come down from the
    // swell to below 1.
    RunFor(0.02);
    EXPECT_GT(peak, 1.05f) << "a swell on the cover";
    EXPECT_LT(rect->LocalScale().x, 1.0f) << "settled at the cover's size";
    EXPECT_GT(score->LocalScale().x, 1.0f) << "the score pops while it counts";
    // Leaves the count and its pop ample time to finish.
    RunFor(1.0);
    EXPECT_FLOAT_EQ(score->LocalScale().x, 1.0f);
    EXPECT_EQ(TextOf(root.Get(), "Window/Progress/Score"), "1");
}

// The farm map button opens "farm_navigation" with the popup's event data.
TEST_F(PuzzleAdventureMainPopupTest, TheFarmMapButtonOpensTheMapWithItsPopupEventData) {
    StartCampaign();
    std::vector<Popups::PopupEventDataPtr> opened;
    // Replaces the opener by a recorder before the popup shows. It writes to a local list, which
    // the press below fills at once.
    PuzzleAdventureViewServices::Current().ShowFarmNavigation = [&opened](Popups::PopupEventDataPtr data) {
        opened.push_back(std::move(data));
    };
    PuzzleAdventurePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    Click(popup->GetGameObject(), "Window/FarmNavigation");
    // The size is asserted before the entry is read, so a press that opened nothing ends the test
    // here.
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_NE(opened[0], nullptr);
    EXPECT_EQ(opened[0]->Name, "farm_navigation");
    EXPECT_FALSE(opened[0]->IsInapp);
    EXPECT_EQ(opened[0]->TriggerPlace, "FarmNavigationButton");
    EXPECT_EQ(opened[0]->Trigger, "icon_clicked");
}

TEST_F(PuzzleAdventureMainPopupTest, TooFewShovelsShowTheOutOfShovelsPopupAndReleaseTheScreen) {
    StartCampaign();
    // Must follow StartCampaign, which sets 100 shovels.
    world->SetShovels(0);
    PuzzleAdventurePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    Click(popup->GetGameObject(), "Window/Pieces/Piece_0/Buy");
    // The refusal comes straight from the press, without running any time, and carries the place
    // the popup reports for it.
    EXPECT_EQ(seen, (std::vector<std::string>{"out_of_shovels PuzzleAdventure::OpenPuzzlePiece"}));
    EXPECT_FALSE(popup->IsLocked());
    EXPECT_TRUE(popup->Flying().empty());
    EXPECT_EQ(world->adventure->RevealedPiecesCount(), 0);
}

TEST_F(PuzzleAdventureMainPopupTest, TheSecondVideoOfAPieceOfTargetTwoOpensItWithoutShovels) {
    StartCampaign();
    PuzzleAdventurePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    const Engine::ObjectPtr<Engine::GameObject> root(popup->GetGameObject());
    // Slot 2 offers piece 3, the one with a target of two videos.
    EXPECT_EQ(TextOf(root.Get(), "Window/Pieces/Piece_2/Video/Text"), "0/2");
    Click(root.Get(), "Window/Pieces/Piece_2/Video");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_TRUE(popup->IsLocked()) << "locked while the video plays";
    // Ends the first video as watched. One of two is not enough, so the popup unlocks at once and
    // the piece stays in its slot.
    videos[0]();
    EXPECT_EQ(TextOf(root.Get(), "Window/Pieces/Piece_2/Video/Text"), "1/2");
    EXPECT_FALSE(popup->IsLocked());
    EXPECT_TRUE(popup->Flying().empty()) << "still offered";
    Click(root.Get(), "Window/Pieces/Piece_2/Video");
    ASSERT_EQ(videos.size(), 2u);
    videos[1]();
    // Flying lists positions counted from 0, so piece 3 appears as 2.
    EXPECT_EQ(popup->Flying(), (std::vector<std::int32_t>{2}));
    // The full 100 remain: videos replace the price and do not merely lower it.
    EXPECT_EQ(world->Shovels(), 100);
    Run(0.6);
    EXPECT_EQ(world->adventure->RevealedPiecesCount(), 1);
    EXPECT_TRUE(world->Events("bonus_task_ended").empty());
}

// The video label of an offered piece follows the ads while the popup shows (checked every second), in the
// player's language: loading while no video is ready, the watched videos over the target once one is.
TEST_F(PuzzleAdventureMainPopupTest, AnOfferedPiecesVideoLabelFollowsTheAdsEverySecondInThePlayersLanguage) {
    StartCampaign();
    // Read by reference, so the test can change the state of the ads while the popup is open.
    bool ready = false;
    auto& services = PuzzleAdventureViewServices::Current();
    services.CanShowTaskVideo = [&ready] { return ready; };
    // Translates one key and returns the fallback for the others. The test can so tell a localized
    // text from the built-in one.
    services.Localize = [](const std::string& key, const std::string& fallback) {
        return key == PuzzleBottomPiece::LoadingTextKey ? std::string("Laden ...") : fallback;
    };
    PuzzleAdventurePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    const Engine::ObjectPtr<Engine::GameObject> root(popup->GetGameObject());
    EXPECT_EQ(TextOf(root.Get(), "Window/Pieces/Piece_2/Video/Text"), "Laden ...");
    const auto icons = [&root] {
        Engine::GameObject* video = root->FindChild("Window/Pieces/Piece_2/Video");
        return std::make_pair(video->FindChild("Icon")->ActiveSelf(), video->FindChild("Loading")->ActiveSelf());
    };
    EXPECT_EQ(icons(), std::make_pair(false, true)) << "the loading icon while no video is ready";
    ready = true;
    // Together with the half second in Show this makes 0.9 seconds, still before the first check,
    // so the old text must stand.
    Run(0.4);
    EXPECT_EQ(TextOf(root.Get(), "Window/Pieces/Piece_2/Video/Text"), "Laden ...") << "within its second";
    // Now 1.7 seconds after the showing, with one check behind it.
    Run(0.8);
    EXPECT_EQ(TextOf(root.Get(), "Window/Pieces/Piece_2/Video/Text"), "0/2");
    EXPECT_EQ(icons(), std::make_pair(true, false)) << "the video icon once one is";
    ready = false;
    // More than a full period, so a check falls into it. The label must also go back to loading,
    // not just forward.
    Run(1.2);
    EXPECT_EQ(TextOf(root.Get(), "Window/Pieces/Piece_2/Video/Text"), "Laden ...");
    EXPECT_EQ(icons(), std::make_pair(false, true));
}

TEST_F(PuzzleAdventureMainPopupTest, TheLastPieceLeadsThroughTheCongratulationToTheRewardPresentedOnceAndPaidOnce) {
    // Five of six are revealed, so piece 6 is the one left and takes slot 0.
    StartCampaign(6, {1, 2, 3, 4, 5});
    // Read after the setup, so that only the coins gained from here on count.
    const std::int64_t coins = world->Coins();
    PuzzleAdventurePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    std::int32_t collected = 0;
    auto subscription = popup->LastPieceCollected().Subscribe([&] { ++collected; });
    Click(popup->GetGameObject(), "Window/Pieces/Piece_0/Buy");
    // The feature pays the campaign's 200 coins at the press, before the flight and long before a
    // popup shows them.
    EXPECT_EQ(world->Coins(), coins + 200) << "granted with the last piece";
    Run(1.0);
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(manager->HasActivePopup(Popups::PopupID::puzzle_adventure_main_popup));
    ASSERT_TRUE(manager->HasActivePopup(Popups::PopupID::puzzle_adventure_congratulation_popup));
    // Piece 6 has no reward of its own, so the interstitial runs by itself, and the campaign's
    // reward is not presented yet.
    EXPECT_EQ(seen, (std::vector<std::string>{"interstitial"}));
    Click(manager->GetPopupByIdIfLoaded(Popups::PopupID::puzzle_adventure_congratulation_popup)->GetGameObject(),
          "Window/Claim");
    Run(1.0);
    EXPECT_FALSE(manager->HasActivePopup(Popups::PopupID::puzzle_adventure_congratulation_popup));
    ASSERT_TRUE(manager->HasActivePopup(Popups::PopupID::puzzle_adventure_reward_popup));
    Click(manager->GetPopupByIdIfLoaded(Popups::PopupID::puzzle_adventure_reward_popup)->GetGameObject(),
          "Window/Claim");
    Run(1.0);
    // The reward is presented after the second claim and without another interstitial behind it.
    EXPECT_EQ(seen, (std::vector<std::string>{"interstitial", "reward 200"}));
    // The balance has not moved since the press, which proves that neither claim paid again.
    EXPECT_EQ(world->Coins(), coins + 200) << "presented, never paid again";
}

// The last piece's opening fills the bar to its end (counting the score up) and then shows it completed; the
// popup goes at that moment with the congratulation, its completion over with it (ProgressCompleted once). An
// opening before the last only moves the bar.
TEST_F(PuzzleAdventureMainPopupTest, TheLastPieceFillsTheBarToItsCompletedStateBeforeThePopupGoes) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> revealed;
        bool last;
    };
    const Case cases[] = {{"the fifth of six", {1, 2, 3, 4}, false}, {"the last of six", {1, 2, 3, 4, 5}, true}};
    // Both cases run the same timeline and differ in their end alone, so the bar's movement can be
    // compared with the popup's closing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartCampaign(6, c.revealed);
        PuzzleAdventurePopup* popup = Show();
        ASSERT_NE(popup, nullptr);
        const Engine::ObjectPtr<Engine::GameObject> root(popup->GetGameObject());
        Engine::GameObject* completed = root->FindChild("Window/Progress/Completed");
        ASSERT_NE(completed, nullptr);
        EXPECT_FALSE(completed->ActiveSelf());
        auto* bar = root->FindChild("Window/Progress")->GetComponent<Engine::UI::Slider>();
        std::int32_t progressCompleted = 0;
        std::int32_t collected = 0;
        auto onCompleted = popup->ProgressCompleted().Subscribe([&] { ++progressCompleted; });
        auto onCollected = popup->LastPieceCollected().Subscribe([&] { ++collected; });
        // The count before the press, 4 or 5. The bar runs from here to one more.
        const auto before = static_cast<float>(c.revealed.size());

        Click(root.Get(), "Window/Pieces/Piece_0/Buy");
        RunFor(0.3);
        EXPECT_GT(bar->Value(), before);
        EXPECT_LT(bar->Value(), before + 1) << "on its way";
        EXPECT_FALSE(completed->ActiveSelf());
        // At 0.6 seconds the flight is over but the bar is not full. Closing at the landing would
        // cut the fill short.
        RunFor(0.3);
        EXPECT_FALSE(completed->ActiveSelf()) << "still filling when the piece landed";
        EXPECT_TRUE(manager->HasActivePopup(Popups::PopupID::puzzle_adventure_main_popup));
        EXPECT_EQ(collected, 0);
        // By 0.7 seconds the bar has reached its end. For the last piece, completion, the
        // collected event and the change of popups all belong to this moment.
        RunFor(0.1);
        EXPECT_EQ(completed->ActiveSelf(), c.last);
        if (c.last) {
            EXPECT_FLOAT_EQ(bar->Value(), before + 1) << "full";
            EXPECT_EQ(TextOf(root.Get(), "Window/Progress/Score"), "6");
        }
        EXPECT_EQ(collected, c.last ? 1 : 0);
        EXPECT_EQ(manager->HasActivePopup(Popups::PopupID::puzzle_adventure_main_popup), !c.last);
        EXPECT_EQ(manager->HasActivePopup(Popups::PopupID::puzzle_adventure_congratulation_popup), c.last);
        EXPECT_EQ(progressCompleted, c.last ? 1 : 0);
        // A further second in which neither event may be raised again.
        Run(1.0);
        EXPECT_EQ(progressCompleted, c.last ? 1 : 0) << "once";
        EXPECT_EQ(collected, c.last ? 1 : 0);
        // Checked for the fifth piece alone, since after the last one the main popup has closed.
        if (!c.last) {
            EXPECT_FLOAT_EQ(bar->Value(), before + 1);
            EXPECT_EQ(TextOf(root.Get(), "Window/Progress/Score"), "5");
        }
        // Closes whichever popup the case left open, the main one or the congratulation, before
        // its world is replaced.
        manager->ForceCloseAllPopups();
        Run(0.5);
        world = std::make_unique<AdventureWorld>();
    }
}

// Shown again on its finished picture the bar is full and completed at once; reset, it goes back to 0 in a
// second, the score counting down, its completed state gone.
TEST_F(PuzzleAdventureMainPopupTest, AFinishedPictureShowsTheBarCompletedAndAResetTakesItBackToZero) {
    // All six are revealed before the popup shows, so its completed state comes from the stored
    // progress and not from an animation.
    StartCampaign(6, {1, 2, 3, 4, 5, 6});
    PuzzleAdventurePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    const Engine::ObjectPtr<Engine::GameObject> root(popup->GetGameObject());
    Engine::GameObject* completed = root->FindChild("Window/Progress/Completed");
    auto* bar = root->FindChild("Window/Progress")->GetComponent<Engine::UI::Slider>();
    EXPECT_TRUE(completed->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->Value(), 6.0f);
    EXPECT_EQ(Offered(*popup), std::vector<std::string>{});
    std::int32_t animated = 0;
    popup->ResetProgressStateAnimated([&] { ++animated; });
    EXPECT_FALSE(completed->ActiveSelf());
    // Half of the one-second reset, so the bar is between its ends and the callback has not been
    // called.
    RunFor(0.5);
    EXPECT_GT(bar->Value(), 0.0f);
    EXPECT_LT(bar->Value(), 6.0f);
    EXPECT_EQ(animated, 0);
    // At 1.1 seconds the reset is over, and the callback must have come exactly once.
    RunFor(0.6);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    EXPECT_EQ(TextOf(root.Get(), "Window/Progress/Score"), "0");
    // The reset takes back the score alone. The maximum still names the campaign's six pieces.
    EXPECT_EQ(TextOf(root.Get(), "Window/Progress/Max"), "/6");
    EXPECT_EQ(animated, 1);

    // Completed at once without filling: the state shows now, the completion is over a moment later.
    std::int32_t progressCompleted = 0;
    auto onCompleted = popup->ProgressCompleted().Subscribe([&] { ++progressCompleted; });
    // With false the bar keeps its value, which is 0 after the reset, so the completed state does
    // not depend on a full bar.
    popup->PlayBarCompleted(false);
    EXPECT_TRUE(completed->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f) << "not filled";
    // The completion is reported with a delay: not yet at 0.3 seconds, but by 0.5.
    RunFor(0.3);
    EXPECT_EQ(progressCompleted, 0);
    RunFor(0.2);
    EXPECT_EQ(progressCompleted, 1);
}

TEST_F(PuzzleAdventureMainPopupTest, TheInDataOpensAnUnopenedPieceAtOnce) {
    // The data given, the positions expected in flight and the shovels left. PieceId counts from
    // 0, so 5 is the highest valid value for six pieces and 6 is out of range.
    struct Case {
        const char* name;
        PuzzleAdventureInData open;
        std::vector<std::int32_t> flying;
        std::int64_t shovels;
    };
    const Case cases[] = {
        {"none", {.PieceId = -1, .RewardedVideo = false}, {}, 100},
        {"out of range", {.PieceId = 6, .RewardedVideo = false}, {}, 100},
        {"already opened", {.PieceId = 0, .RewardedVideo = false}, {}, 100},
        {"by videos", {.PieceId = 3, .RewardedVideo = true}, {3}, 100},
        {"with shovels", {.PieceId = 1, .RewardedVideo = false}, {1}, 97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reveals piece number 1, which is position 0 and so the case that is already opened.
        StartCampaign(6, {1});
        auto data = std::make_shared<PuzzleAdventurePopupData>(Funnel::CreateDefault());
        data->Open = c.open;
        ASSERT_TRUE(manager->Show(Popups::PopupID::puzzle_adventure_main_popup, data));
        // Short on purpose of the half-second flight, so that an opened piece is still listed as
        // flying.
        Run(0.1);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->Flying(), c.flying);
        // The screen is locked exactly when something flies. Data that opens nothing must leave
        // the popup usable.
        EXPECT_EQ(Popup()->IsLocked(), !c.flying.empty());
        // Position 1 costs 3 shovels, leaving 97. Opening by videos and the refused cases leave
        // all 100.
        EXPECT_EQ(world->Shovels(), c.shovels);
        manager->ForceCloseAllPopups();
        Run(0.5);
        world = std::make_unique<AdventureWorld>();
    }
}

TEST_F(PuzzleAdventureMainPopupTest, TheTutorialShowsAtTheFirstShowingOnly) {
    StartCampaign();
    PuzzleAdventurePopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetGameObject()->FindChild("Tutorial")->ActiveSelf());
    // Recorded at the showing, before Continue is pressed, so closing the popup early does not
    // bring the tutorial back.
    EXPECT_TRUE(tutorials.contains(PuzzleAdventurePopup::MainTutorial));
    Click(popup->GetGameObject(), "Tutorial/Continue");
    EXPECT_FALSE(popup->GetGameObject()->FindChild("Tutorial")->ActiveSelf());
    manager->ForceCloseAllPopups();
    Run(0.5);
    // The watched keys live in the fixture and outlast the popup, so the second showing finds the
    // tutorial recorded.
    popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetGameObject()->FindChild("Tutorial")->ActiveSelf());
}

// The screens the main popup opens over itself draw above it: their canvases sort after its own. (The farm map,
// which sorts under the lobby's stories, is raised over the popup by the application when the popup opens it.)
TEST(PuzzleAdventureLayoutOrder, TheScreensOpenedFromTheMainPopupDrawAboveIt) {
    // Reads the sorting order of the first Canvas on the layout's root node. Children are not
    // searched, and a missing Canvas or a missing field counts as 0.
    const auto sortingOrder = [](const std::string& layout) -> std::int64_t {
        const nlohmann::json root = Engine::UI::UILayoutLoader::ReadLayout(
            std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / (layout + ".json"));
        for (const auto& component : root.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "Canvas") {
                return component.value("sortingOrder", std::int64_t{0});
            }
        }
        return 0;
    };
    const std::int64_t main = sortingOrder(PuzzleAdventureLayouts::MainLayout);
    for (const std::string& layout :
         std::vector<std::string>{"out_of_shovels_popup", std::string(PuzzleAdventureLayouts::CollectionLayout),
                                  std::string(PuzzleAdventureLayouts::CongratulationLayout)}) {
        // Strictly greater, since an equal order would not settle which of the two draws on top.
        EXPECT_GT(sortingOrder(layout), main) << layout;
    }
}

} // namespace
} // namespace Corvella::Tillora::Presentation
