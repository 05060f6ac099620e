// The adventure's card among the level-completed popup's task cards, over the shipped card node and a real feature:
// what it offers (the first unopened piece, its price, its reward look, its video button and label), videos played
// back to back until the target opens the piece in the main popup without shovels (also once the card has gone),
// and the message when no video is ready.

#include "events/adventure/AdventureTestSupport.h"

#include "events/adventure/views/PuzzleAdventureTaskCard.h"
#include "events/adventure/views/PuzzleAdventureViewServices.h"

#include "placements/PlacementArgs.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

using Testing::AdventureWorld;

// The "PuzzleEntry" node of the shipped level-completed layout.
nlohmann::json ShippedCardNode() {
    // Reading the layout the game ships means a node renamed there fails these tests, which a
    // hand-made copy would not show.
    const nlohmann::json layout = Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                         "layouts" / "level_complete.json");
    // The search is depth-first and returns the first match. A std::function captured by reference
    // lets the lambda call itself, and the pointers it returns point into `layout`.
    std::function<const nlohmann::json*(const nlohmann::json&)> find =
        [&find](const nlohmann::json& node) -> const nlohmann::json* {
        if (node.value("name", "") == "PuzzleEntry") {
            return &node;
        }
        const auto children = node.find("children");
        if (children == node.end()) {
            return nullptr;
        }
        for (const auto& child : *children) {
            if (const auto* found = find(child)) {
                return found;
            }
        }
        return nullptr;
    };
    const nlohmann::json* card = find(layout);
    // The node is copied out because `layout` ends with this function. If no node matches, the
    // result is an empty object, not null.
    return card != nullptr ? *card : nlohmann::json::object();
}

// The fixture stands in for the services the card calls. What the card asks for is logged in
// `seen`, and video callbacks wait in `videos` until a test runs them.
class PuzzleAdventureTaskCardTest : public Popups::Testing::PopupTest {
protected:
    ~PuzzleAdventureTaskCardTest() override {
        // The services are shared beyond this fixture and their lambdas capture `this`, so they
        // must be cleared before the members go. The body runs before member destruction, so
        // `world` still exists while the scene is released.
        PuzzleAdventureViewServices::Current() = {};
        ReleaseScene();
    }

    // Campaign 1 of six pieces current with these revealed; piece 2 pays 20 coins, piece 3 needs `videoTarget`.
    void StartCampaign(std::vector<std::int32_t> revealed, std::int32_t videoTarget = 2) {
        // A known balance lets a test prove that opening by videos spends nothing.
        world->SetShovels(100);
        // Piece ids count from 1 but `ps` is indexed from 0, so index 1 is piece 2 and index 2 is
        // piece 3.
        auto campaign = Testing::AdventureCampaign(1, 6);
        (*campaign.ps)[1].r = Testing::AdventureCoins(20);
        (*campaign.ps)[2].ap = videoTarget;
        // The record goes in before StartAdventure, and the campaign must be active before pieces
        // are revealed in it.
        world->records->adventure->c->push_back(campaign);
        world->StartAdventure();
        world->adventure->SetCampaignAsActive(world->adventure->Campaigns().at(1));
        for (const auto id : revealed) {
            world->adventure->RevealPiece(id, nullptr);
        }
        auto& services = PuzzleAdventureViewServices::Current();
        // This has to be set again whenever `world` is replaced, which is why it belongs here and
        // not in a constructor.
        services.Feature = world->adventure;
        // The callback is stored, not run, so a test decides when each video counts as watched and
        // can act between two of them.
        services.PlayTaskVideo = [this](const std::string& sender, std::shared_ptr<const Funnel>,
                                        std::function<void()> watched) {
            seen.push_back("video by " + sender);
            videos.push_back(std::move(watched));
        };
        // The flags are read at call time, so a test may change them after StartCampaign, or even
        // after the card is shown.
        services.CanShowTaskVideo = [this] { return videoReady; };
        services.VideosLeftUntilCap = [this] { return videosLeft; };
        services.ShowVideoNotReady = [this] { seen.push_back("no video"); };
        services.CloseAllPopups = [this] { seen.push_back("close all"); };
        // The log entry holds the placement name, then the piece and way of opening if the
        // arguments carry them, as in "PuzzleAdventure piece 2 by videos".
        services.InvokePlacement = [this](const std::string& placement, std::shared_ptr<PlacementArgs> args) {
            const auto open = args ? args->ObjectParamAs<PuzzleAdventureInData>() : nullptr;
            seen.push_back(placement + (open ? " piece " + std::to_string(open->PieceId) +
                                                   (open->RewardedVideo ? " by videos" : " by shovels")
                                             : std::string()));
        };
    }

    Engine::GameObject* MakeCard() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        Engine::GameObject* card = loader->Build(ShippedCardNode(), container);
        card->SetActive(true);
        return card;
    }
    static std::string TextOf(Engine::GameObject* card, const char* path) {
        Engine::GameObject* object = card != nullptr ? card->FindChild(path) : nullptr;
        auto* label = object != nullptr ? object->GetComponent<Engine::UI::TextLabel>() : nullptr;
        return label != nullptr ? label->Text() : "<none>";
    }
    // A missing node counts as not shown, so a false result alone does not prove that the node
    // exists.
    static bool Shows(Engine::GameObject* card, const char* path) {
        Engine::GameObject* object = card != nullptr ? card->FindChild(path) : nullptr;
        return object != nullptr && object->ActiveSelf();
    }
    // Unlike the readers above, this has no null checks: the card must have a "Video" child with a
    // Button.
    static void PressVideo(Engine::GameObject* card) {
        card->FindChild("Video")->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    }

    std::unique_ptr<AdventureWorld> world = std::make_unique<AdventureWorld>();
    bool videoReady = true;
    // Ten is above the targets used here, two and three, so the cap hides the button only where a
    // test lowers it.
    std::int32_t videosLeft = 10;
    std::vector<std::string> seen;
    std::vector<std::function<void()>> videos;
};

TEST_F(PuzzleAdventureTaskCardTest, OffersTheFirstUnopenedPieceWithItsRewardLookAndVideoState) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> revealed;
        bool videoReady;
        std::int32_t videosLeft;
        std::string piece;
        bool reward;
        bool video;
        std::string videoText;
    };
    // The last row sets the boundary: with a target of 2, 2 videos left hide the button, so more
    // than the target must remain.
    const Case cases[] = {
        {"a piece with a reward of its own", {1}, true, 10, "Piece 2", true, true, "0/2"},
        {"a piece of two videos, one ready", {1, 2}, true, 10, "Piece 3", false, true, "0/2"},
        {"no video ready yet", {1, 2}, false, 10, "Piece 3", false, true, "Loading..."},
        {"no more videos left than the target", {1, 2}, true, 2, "Piece 3", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCampaign(c.revealed);
        videoReady = c.videoReady;
        videosLeft = c.videosLeft;
        Engine::GameObject* card = MakeCard();
        const auto& shown = TodoPuzzleItemController::ShowOn(*card);
        // This must stop the test on failure, since the offer is dereferenced for its cost below.
        ASSERT_TRUE(shown.Offered().has_value());
        EXPECT_EQ(TextOf(card, "Piece"), c.piece);
        EXPECT_EQ(TextOf(card, "Cost"), std::to_string(shown.Offered()->ShovelsCost));
        EXPECT_EQ(Shows(card, "Reward"), c.reward);
        EXPECT_EQ(Shows(card, "Video"), c.video);
        // The label is checked only when the button shows, so the empty text in the last row is
        // never compared.
        if (c.video) {
            EXPECT_EQ(TextOf(card, "Video/Text"), c.videoText);
            EXPECT_EQ(Shows(card, "Video/Icon"), c.videoReady);
            EXPECT_EQ(Shows(card, "Video/Loading"), !c.videoReady);
        }
        // Each case needs a campaign with nothing opened, as reveals from the previous row would
        // move the offer on.
        world = std::make_unique<AdventureWorld>();
    }
}

TEST_F(PuzzleAdventureTaskCardTest, AShownCardReadsTheOfferAgainAndOffersNothingOnceEveryPieceIsOpen) {
    StartCampaign({1});
    Engine::GameObject* card = MakeCard();
    TodoPuzzleItemController::ShowOn(*card);
    EXPECT_EQ(TextOf(card, "Piece"), "Piece 2");
    for (const std::int32_t id : {2, 3, 4, 5, 6}) {
        world->adventure->RevealPiece(id, nullptr);
    }
    // Showing the same card a second time must replace the earlier offer and hide the parts that
    // belonged to it.
    const auto& shown = TodoPuzzleItemController::ShowOn(*card);
    EXPECT_FALSE(shown.Offered().has_value());
    EXPECT_FALSE(Shows(card, "Reward"));
    EXPECT_FALSE(Shows(card, "Video"));
}

TEST_F(PuzzleAdventureTaskCardTest, ThreeVideosBackToBackOpenThePieceForFreeAlsoAfterTheCardHasGone) {
    StartCampaign({1, 2}, 3);
    Engine::GameObject* card = MakeCard();
    TodoPuzzleItemController::ShowOn(*card);
    PressVideo(card);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"video by PuzzleAdventure"}));
    // Running the callback ends the first video: progress goes to 1 of 3, the label follows, and
    // the next video is requested within the same call.
    videos[0]();
    EXPECT_EQ(TextOf(card, "Video/Text"), "1/3");
    ASSERT_EQ(videos.size(), 2u) << "the next video at once";
    // The level-completed popup closes under the videos: the chain goes on without the card.
    Engine::Object::DestroyImmediate(card);
    // `card` now dangles, so from here on only the log, the callbacks and the world are checked.
    videos[1]();
    ASSERT_EQ(videos.size(), 3u);
    // The third video meets the target of 3, so popups are closed and then the main one is opened,
    // in that order.
    videos[2]();
    EXPECT_EQ(videos.size(), 3u) << "no fourth video";
    EXPECT_EQ(seen,
              (std::vector<std::string>{"video by PuzzleAdventure", "video by PuzzleAdventure",
                                        "video by PuzzleAdventure", "close all", "PuzzleAdventure piece 2 by videos"}));
    EXPECT_EQ(world->Shovels(), 100) << "the popup opens the piece without shovels";
    // Index 2 is the third piece, the one given the target of three videos.
    const auto& piece = world->adventure->CurrentCampaign()->Pieces()[2];
    EXPECT_EQ(piece.RvProgress().Value(), 3);
}

TEST_F(PuzzleAdventureTaskCardTest, NoVideoReadyShowsTheMessageAndPlaysNone) {
    StartCampaign({1, 2});
    Engine::GameObject* card = MakeCard();
    TodoPuzzleItemController::ShowOn(*card);
    // Readiness is lost after the card was drawn, so the press itself has to check again and not
    // rely on what the card shows.
    videoReady = false;
    PressVideo(card);
    EXPECT_TRUE(videos.empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"no video"}));
}

} // namespace
} // namespace Corvella::Tillora::Presentation
