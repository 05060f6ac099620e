// The puzzle promotion's popup from its shipped template: how it opens (revealed, open and locked pieces, their
// tints, the staggered arrows), the input it refuses while a showing starts and while a claim is presented, the
// claims of each kind (each paid once, the presentation's slots in their order and timing), and the completed
// picture.

#include "promotions/MultiplePromotionTestSupport.h"
#include "support/AnsweredImages.h"

#include "promotions/popups/PuzzlePromotionPopup.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "backend/images/IImageLoader.h"
#include "placements/PlacementCollection.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using OfferType = MultiPromotionOfferType;

// The console's errors.
class PuzzlePopupErrorLog final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType type, const Engine::Object*, std::string_view format,
                   std::span<const std::string> args) override {
        if (type == Engine::LogType::Error) {
            errors.push_back(Engine::Debug::Format(format, args));
        }
    }
    void LogException(std::exception_ptr, const Engine::Object*) override {}
    std::vector<std::string> errors;
};

struct PuzzleVideo {
    std::function<void()> rewarded;
    std::function<void()> ended;
};

class PuzzlePromotionPopupTest : public Popups::Testing::PopupTest {
protected:
    PuzzlePromotionPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        PuzzlePromotionPopup::RegisterLayout(*loader);
        Popups::PopupLayouts::Register<Popups::Testing::JournalPopup>(*loader, "JournalPopup");
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::puzzle_promotion, "puzzle_promotion_popup.json");
        TemplatePopup(Popups::PopupID::product_purchased, "product_purchased_probe", JournalLayout());

        auto& popupServices = MultiplePromotionPopupServices::Current();
        popupServices.Feature = [this] { return feature; };
        popupServices.CanShowVideo = [this] { return videoReady; };
        popupServices.ShowVideo = [this](const std::string&, std::function<void()> rewarded,
                                         std::function<void()> ended) {
            videos.push_back({std::move(rewarded), std::move(ended)});
        };
        popupServices.Placements = placements;
        // The queues run once a first placement has (as the game's start does).
        (*placements)["Started"];
        placements->Invoke("Started");
        popupServices.Analytics = analytics;
    }
    ~PuzzlePromotionPopupTest() override {
        MultiplePromotionPopupServices::Current() = MultiplePromotionPopupServices();
        ReleaseScene();
    }

    // A puzzle promotion (id 7) of these offers, with the saved state `state` (none: nothing claimed yet).
    void Start(std::vector<MultiplePromotionOfferData> offers, const std::string& state = {}) {
        MultiplePromotionData puzzle = Promotion(7, std::move(offers));
        puzzle.Type = MultiPromotionType::Puzzle;
        promotion.Configure({puzzle});
        if (!state.empty()) {
            promotion.SaveState(state);
        }
        feature = promotion.Start();
    }
    static std::vector<MultiplePromotionOfferData> FreeOffers(std::int32_t count) {
        std::vector<MultiplePromotionOfferData> offers;
        for (std::int32_t id = 1; id <= count; ++id) {
            offers.push_back(PromotionOffer(id, OfferType::Free, 1, 10 * id));
        }
        return offers;
    }

    PuzzlePromotionPopup* Open() {
        EXPECT_TRUE(manager->Show(Popups::PopupID::puzzle_promotion));
        Run(0.5);
        popup.Reset(
            dynamic_cast<PuzzlePromotionPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::puzzle_promotion)));
        return popup.Get();
    }
    // Opened, past the first two seconds in which it takes no input.
    PuzzlePromotionPopup* OpenForInput() {
        PuzzlePromotionPopup* shown = Open();
        Run(1.7);
        EXPECT_TRUE(shown == nullptr || !shown->InputBlocked());
        return shown;
    }

    std::int32_t StagesOf(std::int32_t offerId) const {
        const MultiPromotionSaveData* record = feature->CurrentMultiPromotionSave();
        const MultiPromotionOfferSaveData* entry = record ? record->Find(offerId) : nullptr;
        return entry ? entry->CompletedStageCount : 0;
    }
    std::size_t Sent(const std::string& name) const {
        const auto names = analytics->recorded.EventNames();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
    bool PictureShown(std::size_t piece) const {
        const Engine::GameObject* picture = popup->_panels[piece]->GetGameObject()->FindChild("Picture");
        return picture != nullptr && picture->ActiveSelf();
    }
    // Frames of 0.1 s with the placements' queues run after each.
    void RunWithPlacements(double seconds) {
        for (double t = 0; t < seconds - 1e-6; t += 0.1) {
            Run(0.1);
            placements->Update();
        }
    }
    bool Payable(std::size_t piece) const { return popup->PieceText(piece).find(" [") != std::string::npos; }

    PromotionFixture promotion;
    std::shared_ptr<MultiplePromotionFeature> feature;
    std::shared_ptr<PlacementCollection> placements = std::make_shared<PlacementCollection>();
    Engine::ObjectPtr<PuzzlePromotionPopup> popup;
    bool videoReady = true;
    std::vector<PuzzleVideo> videos;
};

// Five pieces with the first two claimed: those are revealed and their arrows hidden, the third is open and tinted
// as the current piece, the fourth and fifth locked in the odd and even tints; the open and locked pieces' arrows
// come in one after the other.
TEST_F(PuzzlePromotionPopupTest, OpensWithClaimedPiecesRevealedAndTheArrowsOfTheOthersStaggered) {
    Start(FreeOffers(5), R"({"pid":7,"o":[{"id":1,"sc":1,"c":true},{"id":2,"sc":1,"c":true}]})");
    ASSERT_NE(Open(), nullptr);
    Run(1.5);

    EXPECT_EQ(popup->PieceText(0), "Free: 10 Coins claimed");
    EXPECT_EQ(popup->PieceText(2), "Free: 30 Coins [Claim]");
    EXPECT_EQ(popup->PieceText(3), "Free: 40 Coins locked");
    EXPECT_TRUE(PictureShown(0) && PictureShown(1));
    EXPECT_FALSE(PictureShown(2) || PictureShown(3) || PictureShown(4));

    const auto tint = [this](std::size_t piece) { return popup->_panels[piece]->PanelColor(); };
    EXPECT_EQ(tint(2), popup->currentItem);
    EXPECT_EQ(tint(3), popup->secondPanelColor);
    EXPECT_EQ(tint(4), popup->firstPanelColor);
    EXPECT_NE(popup->currentItem, popup->secondPanelColor) << "the shipped tints tell the pieces apart";

    const float expected[] = {1.64f, 1.71f, 1.78f};
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_NEAR(popup->_arrows[i]->_showEffect->Delay(), expected[i - 2], 1e-4) << "arrow " << i;
    }
    Run(0.4);
    const auto arrowShown = [this](std::size_t i) {
        return popup->_arrows[i]->GetGameObject()->FindChild("Shape")->ActiveSelf();
    };
    EXPECT_FALSE(arrowShown(0) || arrowShown(1)) << "the claimed pieces' arrows";
    EXPECT_TRUE(arrowShown(2) && arrowShown(3) && arrowShown(4));
    EXPECT_FALSE(popup->_panels[5]->GetGameObject()->ActiveSelf()) << "a piece without an offer stays off";

    const auto names = analytics->recorded.EventNames();
    const auto at = [&names](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("promotion_popup_opened_b"), at("promotion_popup_opened_a"));
    EXPECT_LT(at("promotion_popup_opened_a"), at("offer_opened"));
    EXPECT_EQ(Sent("offer_opened"), 1u);
    // The offers shown: the unclaimed ones (the record belongs to the promotion), as the puzzle's events name them.
    for (const std::string& text : analytics->recorded.EventTexts()) {
        if (text.starts_with("promotion_popup_opened_b(")) {
            EXPECT_NE(text.find("offer_1_amount=reward_1:30;"), std::string::npos) << text;
            EXPECT_EQ(text.find("reward_1:10;"), std::string::npos) << "a claimed offer is not listed\n" << text;
        }
        if (text.starts_with("promotion_popup_opened_a(")) {
            EXPECT_NE(text.find("puzzle_promotion"), std::string::npos) << text;
        }
    }
}

// For its first two seconds the popup takes neither the piece's press nor the close button; a claim blocks both
// again until two seconds after its presentation began.
TEST_F(PuzzlePromotionPopupTest, InputIsBlockedAsAShowingStartsAndWhileAClaimIsPresented) {
    Start(FreeOffers(3));
    ASSERT_NE(Open(), nullptr);
    const std::int64_t coins = promotion.Coins();
    Run(1.5);
    EXPECT_TRUE(popup->InputBlocked());
    EXPECT_FALSE(popup->closeButton->Interactable());
    popup->Press(0);
    EXPECT_EQ(StagesOf(1), 0) << "a press within the first two seconds";

    Run(0.6);
    ASSERT_FALSE(popup->InputBlocked());
    EXPECT_TRUE(popup->closeButton->Interactable());
    popup->Press(0);
    popup->Press(0);
    EXPECT_EQ(StagesOf(1), 1);
    EXPECT_EQ(promotion.Coins(), coins + 10) << "the free piece pays once";
    EXPECT_TRUE(popup->InputBlocked());
    EXPECT_FALSE(popup->closeButton->Interactable());

    Run(1.8);
    EXPECT_TRUE(popup->InputBlocked()) << "still presenting";
    Run(0.4);
    EXPECT_FALSE(popup->InputBlocked());
    EXPECT_TRUE(popup->closeButton->Interactable());
}

// A claimed offer turns claimed after one second (slot 2), and the next piece opens after a second and a half
// (slot 3); a piece of two stages stays open after its first claim.
TEST_F(PuzzlePromotionPopupTest, TheClaimedLookAndTheNextPieceComeInTheirSlotsAfterTheirDelays) {
    std::vector<MultiplePromotionOfferData> offers = FreeOffers(3);
    offers[1].Available = 2;
    Start(offers);
    ASSERT_NE(OpenForInput(), nullptr);
    const std::size_t opened = Sent("offer_opened");

    popup->Press(0);
    EXPECT_TRUE(popup->Slot(PuzzlePromotionPopup::ClaimedLookSlot).IsRunning());
    EXPECT_TRUE(popup->Slot(PuzzlePromotionPopup::NextPieceSlot).IsRunning());
    EXPECT_TRUE(popup->Slot(PuzzlePromotionPopup::CloseButtonSlot).IsRunning());
    Run(0.8);
    EXPECT_EQ(popup->PieceText(0), "Free: 10 Coins");
    Run(0.3);
    EXPECT_EQ(popup->PieceText(0), "Free: 10 Coins claimed");
    EXPECT_EQ(popup->PieceText(1), "Free: 20 Coins 2/2 locked");
    Run(0.5);
    EXPECT_EQ(popup->PieceText(1), "Free: 20 Coins 2/2 [Claim]");
    EXPECT_EQ(Sent("offer_opened"), opened + 1);
    EXPECT_EQ(Sent("offer_completed"), 1u);

    Run(1.0);
    popup->Press(1);
    EXPECT_EQ(StagesOf(2), 1);
    EXPECT_EQ(popup->PieceText(1), "Free: 20 Coins 1/2 [Claim]") << "two stages: open again";
    EXPECT_FALSE(popup->Slot(PuzzlePromotionPopup::NextPieceSlot).IsRunning());
    EXPECT_EQ(popup->PieceText(2), "Free: 30 Coins locked");
    Run(2.1);
    popup->Press(1);
    EXPECT_EQ(StagesOf(2), 2);
    Run(1.6);
    EXPECT_EQ(popup->PieceText(1), "Free: 20 Coins claimed");
    EXPECT_EQ(popup->PieceText(2), "Free: 30 Coins [Claim]");
}

struct PuzzleClaimCase {
    const char* name;
    OfferType kind;
    std::int64_t balance;
    bool video;
    // Coins after the claim, and whether it was recorded.
    std::int64_t coinsAfter;
    bool recorded;
};

class PuzzlePromotionClaimTest : public PuzzlePromotionPopupTest,
                                 public ::testing::WithParamInterface<PuzzleClaimCase> {};

// Free, coin and video pieces paid in the popup: the price taken with the stage and the reward in one change, each
// paid once; too few coins take and grant nothing and leave the piece payable and the popup open to input.
TEST_P(PuzzlePromotionClaimTest, ThePieceIsPaidOnceByItsKind) {
    const PuzzleClaimCase& c = GetParam();
    MultiplePromotionOfferData first = PromotionOffer(1, c.kind, 1, 50);
    first.Price = 100;
    first.VideoRewardFallbackType = OfferType::Soft;
    Start({first, PromotionOffer(2)});
    videoReady = c.video;
    SetBalance(*promotion.player, SkuId::Coins, c.balance);
    ASSERT_NE(OpenForInput(), nullptr);

    popup->Press(0);
    popup->Press(0);
    for (auto& video : videos) {
        video.rewarded();
        video.rewarded();
        video.ended();
    }
    EXPECT_EQ(videos.size(), c.kind == OfferType::VideoReward && c.video ? 1u : 0u);
    EXPECT_EQ(promotion.Coins(), c.coinsAfter);
    EXPECT_EQ(StagesOf(1), c.recorded ? 1 : 0);
    EXPECT_EQ(promotion.SavedState().find(R"("pid":7)") != std::string::npos, c.recorded) << promotion.SavedState();
    EXPECT_EQ(Sent("offer_completed"), c.recorded ? 1u : 0u);
    EXPECT_EQ(popup->InputBlocked(), c.recorded);
    Run(2.1);
    EXPECT_EQ(Payable(0), !c.recorded);
    EXPECT_EQ(Payable(1), c.recorded);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PuzzlePromotionClaimTest,
    ::testing::Values(PuzzleClaimCase{"Free", OfferType::Free, 0, true, 50, true},
                      PuzzleClaimCase{"Soft", OfferType::Soft, 120, true, 70, true},
                      PuzzleClaimCase{"SoftTooFewCoins", OfferType::Soft, 90, true, 90, false},
                      PuzzleClaimCase{"Video", OfferType::VideoReward, 0, true, 50, true},
                      PuzzleClaimCase{"VideoFallsBackToCoins", OfferType::VideoReward, 120, false, 70, true}),
    [](const ::testing::TestParamInfo<PuzzleClaimCase>& info) { return std::string(info.param.name); });

// A store-bought piece is granted with its stage by the feature's purchase consumer alone: the popup grants nothing
// more, reports the purchase and shows the product-purchased popup, and the presentation waits for its close.
TEST_F(PuzzlePromotionPopupTest, AStorePieceIsGrantedByTheConsumerAndPresentedAfterTheProductPurchasedPopup) {
    MultiplePromotionOfferData hard = PromotionOffer(1, OfferType::Hard, 1, 0);
    hard.BundleId = 103;
    Start({hard, PromotionOffer(2)});
    ASSERT_NE(OpenForInput(), nullptr);
    const std::int64_t coins = promotion.Coins();
    ASSERT_TRUE(feature->Consume(PromotionPurchase(2500, std::string("7, 1"))));
    EXPECT_EQ(promotion.Coins(), coins + 2500);

    popup->OnClaimOffer(SkuBundle(), hard);
    RunWithPlacements(0.5);
    EXPECT_EQ(StagesOf(1), 1) << "the consumer's stage only";
    EXPECT_EQ(promotion.Coins(), coins + 2500) << "nothing granted twice";
    EXPECT_EQ(Sent("promotion_purchased"), 1u);
    EXPECT_EQ(Sent("offer_completed"), 1u);
    auto* thanks = manager->GetPopupByIdIfLoaded(Popups::PopupID::product_purchased);
    ASSERT_NE(thanks, nullptr);
    ASSERT_TRUE(thanks->IsShowing());
    RunWithPlacements(3.0);
    EXPECT_TRUE(popup->InputBlocked()) << "the presentation waits for the product-purchased popup";
    EXPECT_FALSE(Payable(1));

    thanks->Hide(false);
    RunWithPlacements(0.5);
    EXPECT_TRUE(popup->InputBlocked());
    RunWithPlacements(1.7);
    EXPECT_FALSE(popup->InputBlocked());
    EXPECT_TRUE(Payable(1));
    EXPECT_EQ(popup->PieceText(0), " claimed") << "a store piece shows no price without its option";
}

// The last piece completes the picture: nothing opens, the completed picture plays five seconds later, and the
// popup then opens on the completed picture alone.
TEST_F(PuzzlePromotionPopupTest, TheLastPieceCompletesThePictureWhichReopensAlone) {
    Start(FreeOffers(6), R"({"pid":7,"o":[{"id":1,"sc":1,"c":true},{"id":2,"sc":1,"c":true},)"
                         R"({"id":3,"sc":1,"c":true},{"id":4,"sc":1,"c":true},{"id":5,"sc":1,"c":true}]})");
    ASSERT_NE(OpenForInput(), nullptr);
    EXPECT_FALSE(popup->GetBigPuzzleStatus());
    popup->Press(5);
    EXPECT_TRUE(popup->GetBigPuzzleStatus());
    EXPECT_TRUE(feature->IsPromotionClaimed());
    const auto completed = [this] { return popup->GetGameObject()->FindChild("Window/Completed")->ActiveSelf(); };
    Run(4.8);
    EXPECT_FALSE(completed());
    Run(0.4);
    EXPECT_TRUE(completed());

    popup->Hide(true);
    Run(1.0);
    const std::size_t opened = Sent("offer_opened");
    ASSERT_NE(Open(), nullptr);
    Run(0.5);
    EXPECT_TRUE(completed());
    for (std::size_t i = 0; i < popup->_panels.size(); ++i) {
        EXPECT_FALSE(popup->_panels[i]->GetGameObject()->ActiveSelf()) << "piece " << i;
    }
    EXPECT_EQ(Sent("offer_opened"), opened) << "a completed promotion opens no offer";
}

// A promotion of more offers than the picture has pieces: each piece takes the offer of its place, the offers past
// the last piece get none, and one warning a showing says so, however many offers are left out.
TEST_F(PuzzlePromotionPopupTest, OffersPastTheLastPieceGetNoneWithOneWarningAShowing) {
    Start(FreeOffers(8));
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(popup->_panels.size(), 6u);
    for (std::size_t i = 0; i < popup->_panels.size(); ++i) {
        EXPECT_TRUE(popup->_panels[i]->GetGameObject()->ActiveSelf()) << "piece " << i;
    }
    EXPECT_NE(popup->PieceText(5).find("60 Coins"), std::string::npos) << popup->PieceText(5);
    const std::string warning =
        "[PuzzlePromotion] The promotion has 8 offers and the picture 6 pieces: the last 2 get no piece";
    EXPECT_EQ(promotion.CountOf(warning), 1u);
    popup->Hide(true);
    Run(1.0);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(promotion.CountOf(warning), 2u) << "one line for the second showing";
}

// An arrow without its effects logs the missing one and plays nothing; a missing arrow is skipped.
TEST_F(PuzzlePromotionPopupTest, AnArrowWithoutItsEffectsLogsTheMissingOne) {
    Start(FreeOffers(2));
    ASSERT_NE(Open(), nullptr);
    auto log = std::make_shared<PuzzlePopupErrorLog>();
    const Engine::LogHandlerScope scope(log);
    popup->_arrows[0]->_showEffect.Reset(nullptr);
    popup->_arrows[0]->_hideEffect.Reset(nullptr);
    popup->SetArrowState(0, true, false);
    popup->SetArrowState(0, false, true);
    popup->SetArrowState(40, true, true);
    EXPECT_EQ(log->errors, (std::vector<std::string>{"_showEffect is NULL", "_hideEffect is NULL"}));
}

// Pictures by URL, answered at once: a sprite for a known URL, a failed download for any other; each one handed out
// is kept, with how often it was released.
class PuzzlePictures final : public Assets::IImageLoader {
public:
    bool IsInCache(const Assets::ImageId&) override { return false; }
    Task<std::shared_ptr<Assets::ISpriteReference>> GetFromCache(Assets::ImageId, CancellationToken) override {
        return Task<std::shared_ptr<Assets::ISpriteReference>>::FromResult(nullptr);
    }
    Task<std::shared_ptr<Assets::ISpriteReference>> Get(Assets::ImageId id, AsyncActionPriority,
                                                        std::chrono::nanoseconds, CancellationToken) override {
        asked.push_back(id.Id() + " " + id.GetUrl());
        if (!known.contains(id.GetUrl())) {
            return Task<std::shared_ptr<Assets::ISpriteReference>>::FromException(
                std::make_exception_ptr(std::runtime_error("no such picture")));
        }
        auto sprite = MakePictureSprite(known.at(id.GetUrl()));
        auto reference = std::make_shared<RecordedSpriteReference>(std::move(id), std::move(sprite));
        handedOut.push_back(reference);
        return Task<std::shared_ptr<Assets::ISpriteReference>>::FromResult(reference);
    }

    std::map<std::string, std::string> known;
    std::vector<std::string> asked;
    std::vector<std::shared_ptr<RecordedSpriteReference>> handedOut;
};

// The promotion's title and picture come through the image loader: the title onto the title image, the picture
// onto the frame and every piece; a picture that does not come clears the pieces (the frame keeps its built-in
// look); closing the popup gives both sprites back.
TEST_F(PuzzlePromotionPopupTest, TheTitleAndThePictureComeFromTheImageLoaderAndAMissingPictureClearsThePieces) {
    auto pictures = std::make_shared<PuzzlePictures>();
    pictures->known = {{"https://cdn.test/title.png", "harvest_title"}, {"https://cdn.test/barn.png", "barn"}};
    MultiplePromotionPopupServices::Current().Images = pictures;
    MultiplePromotionData puzzle = Promotion(7, FreeOffers(3));
    puzzle.Type = MultiPromotionType::Puzzle;
    puzzle.HeadlineAsset = "https://cdn.test/title.png";
    puzzle.PuzzleAsset = "https://cdn.test/barn.png";
    promotion.Configure({puzzle});
    feature = promotion.Start();

    ASSERT_NE(Open(), nullptr);
    PuzzlePromotionPopupView* view = popup->_view.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(pictures->asked, (std::vector<std::string>{"puzzle_promo_title https://cdn.test/title.png",
                                                         "puzzle_sprite https://cdn.test/barn.png"}));
    ASSERT_EQ(pictures->handedOut.size(), 2u);
    const std::string title = pictures->handedOut[0]->Sprite()->CatalogName();
    const std::string barn = pictures->handedOut[1]->Sprite()->CatalogName();
    EXPECT_EQ(view->_titleImage->Sprite(), title);
    EXPECT_EQ(view->_puzzleImage->Sprite(), barn);
    ASSERT_FALSE(view->_puzzleImages.empty());
    for (std::size_t i = 0; i < view->_puzzleImages.size(); ++i) {
        EXPECT_EQ(view->_puzzleImages[i]->Sprite(), barn) << "piece " << i;
    }

    // Shown again with a picture that does not come: the pieces are cleared, the frame keeps the last picture.
    pictures->known.erase("https://cdn.test/barn.png");
    view->Init(feature, pictures);
    EXPECT_EQ(pictures->handedOut.size(), 3u) << "only the title came again";
    EXPECT_EQ(pictures->handedOut[0]->disposals, 1) << "the new title replaces the held one";
    EXPECT_EQ(view->_titleImage->Sprite(), pictures->handedOut[2]->Sprite()->CatalogName());
    EXPECT_EQ(view->_puzzleImage->Sprite(), barn);
    for (std::size_t i = 0; i < view->_puzzleImages.size(); ++i) {
        EXPECT_EQ(view->_puzzleImages[i]->Sprite(), "") << "piece " << i;
    }

    popup->Hide(true);
    Run(1.0);
    EXPECT_EQ(pictures->handedOut[2]->disposals, 1) << "closing gives the title back";
    EXPECT_EQ(pictures->handedOut[1]->disposals, 1) << "and the picture";
}

} // namespace
} // namespace Corvella::Tillora::Testing
