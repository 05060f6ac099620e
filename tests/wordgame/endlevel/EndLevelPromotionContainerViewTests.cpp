// The banner strip on the engine: pages appear as their pictures arrive, in banner order; Initialize destroys the
// pages waiting for a picture too, so a late picture is refused; a click acts only on a shown page outside a drag;
// the call-to-action button and the ads holder follow the banner, and a page shows one of its two holders.

#include "wordgame/endlevel/EndLevelPromotionContainerView.h"

#include "support/ScratchFolder.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace Corvella::Tillora {
namespace {

// The pixels are irrelevant to the tests; the strip just needs a real sprite to accept or refuse,
// and a new one is made for each call.
std::shared_ptr<Engine::Sprite> StripPicture() {
    auto texture = Engine::Texture2D::Create(4, 4, Engine::TextureFormat::RGBA32, false);
    return Engine::Sprite::Create(texture, {0, 0, 4, 4}, {0, 0}, 100, 0, Engine::SpriteMeshType::FullRect);
}

// Holds the strip's picture requests unanswered, keyed by address, so a test decides which picture
// arrives, when, and in what order. Clicks are recorded by the banner's type.
class EndLevelPromotionContainerViewTest : public ::testing::Test {
protected:
    EndLevelPromotionContainerViewTest() {
        strip = Engine::GameObject::Create("Strip")->AddComponent<EndLevelPromotionContainerView>();
        strip->SetPageWidth(100.0f);
        strip->SetPictureSource([this](const std::string& url, EndLevelPromotionContainerView::PictureArrived done) {
            waiting[url] = std::move(done);
        });
        // One key has a translation; the others return nothing, which lets a test see the fallback
        // text of the button.
        strip->SetTranslate([](const std::string& key) -> std::optional<std::string> {
            return key == "banner_store" ? std::optional<std::string>("Open") : std::nullopt;
        });
    }
    // The strip's object, with the pages beneath it, is destroyed while the engine runtime is
    // still alive.
    ~EndLevelPromotionContainerViewTest() override {
        Engine::Object::DestroyImmediate(strip->GetGameObject());
        runtime.reset();
    }
    static RollingBannerPage Banner(std::int32_t type, std::string key, std::string url) {
        return {.ctaType = type, .ctaId = 0, .ctaTextKey = std::move(key), .backgroundImageUrl = std::move(url)};
    }
    // Initialize has to come first, since it clears the pages. The index passed on picks the
    // banner and becomes the page's order id, which is what the order checks compare.
    void ThreeBanners() {
        strip->Initialize(6.0f);
        for (std::int32_t i = 0; i < 3; ++i) {
            strip->SetupSimpleBannerPage(i, banners,
                                         [this](const RollingBannerPage& b) { clicked.push_back(b.ctaType); });
        }
    }
    // Delivers a picture and returns whether the strip took it. The callback is removed from the
    // map before it runs, so a request is answered once; an address that was not requested, or was
    // already answered, throws from the lookup.
    bool Arrive(const std::string& url) {
        auto done = std::move(waiting.at(url));
        waiting.erase(url);
        return done(StripPicture());
    }
    // Reads the order ids in the sequence in which the strip holds its visible pages.
    std::vector<std::int32_t> Order() const {
        std::vector<std::int32_t> ids;
        for (const auto* page : strip->Pages()) {
            ids.push_back(page->OrderID());
        }
        return ids;
    }

    Corvella::Testing::ScratchFolder folder{"promo_strip"};
    std::unique_ptr<Engine::EngineRuntime> runtime = std::make_unique<Engine::EngineRuntime>(
        Engine::EngineRuntimeOptions{.clock = std::make_shared<ManualClock>(),
                                     .random = std::make_shared<SeededRandom>(5),
                                     .persistentDataPath = folder.Path() / "data",
                                     .temporaryCachePath = folder.Path() / "cache",
                                     .streamingAssetsPath = folder.Path()});
    EndLevelPromotionContainerView* strip = nullptr;
    std::map<std::string, EndLevelPromotionContainerView::PictureArrived> waiting;
    // The types differ, so a recorded click identifies its banner. Type 6 is the level-reward one,
    // whose page shows the ads holder.
    std::vector<RollingBannerPage> banners{Banner(10, "banner_store", "store.png"),
                                           Banner(6, "banner_gift", "gift.png"), Banner(2, "", "offer.png")};
    std::vector<std::int32_t> clicked;
};

TEST_F(EndLevelPromotionContainerViewTest, PagesAppearAsTheirPicturesArriveInBannerOrder) {
    ThreeBanners();
    EXPECT_FALSE(strip->IsVisible());
    EXPECT_TRUE(Arrive("offer.png"));
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{2}));
    // The page of the first banner arrives after that of the third and still has to be placed
    // ahead of it.
    EXPECT_TRUE(Arrive("store.png"));
    EXPECT_TRUE(Arrive("gift.png"));
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{0, 1, 2}));
    // One mark per visible page, separated by spaces; the first differs from the other two because
    // the strip stands on the first page.
    EXPECT_EQ(strip->Dots(), "\xE2\x97\x8F \xE2\x97\x8B \xE2\x97\x8B");
    for (const auto* page : strip->Pages()) {
        EXPECT_TRUE(page->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(page->Background());
    }
}

TEST_F(EndLevelPromotionContainerViewTest, InitializeDestroysWaitingPagesAndTheirLatePicturesAreRefused) {
    ThreeBanners();
    ASSERT_TRUE(Arrive("store.png"));
    // The callback is taken out before the strip is cleared, as a slow load would hold it. When it
    // runs, its page no longer exists, so it must answer with false and not touch the page.
    auto late = std::move(waiting.at("gift.png"));
    strip->Initialize(6.0f);
    EXPECT_FALSE(late(StripPicture())) << "the picture is to be released";
    EXPECT_TRUE(strip->Pages().empty());
    EXPECT_FALSE(strip->IsVisible());
}

// The final list holds a single 10, the first banner's type, so the two ignored clicks were
// dropped and not kept for later.
TEST_F(EndLevelPromotionContainerViewTest, AClickActsOnAShownPageOutsideADrag) {
    ThreeBanners();
    Arrive("store.png");
    strip->ClickPage(1);
    EXPECT_TRUE(clicked.empty()) << "page 1 waits for its picture";
    strip->BeginDrag();
    strip->ClickPage(0);
    EXPECT_TRUE(clicked.empty()) << "a click during a drag does nothing";
    strip->EndDrag();
    strip->ClickPage(0);
    EXPECT_EQ(clicked, (std::vector<std::int32_t>{10}));
}

TEST_F(EndLevelPromotionContainerViewTest, TheButtonAndHoldersFollowTheBanner) {
    ThreeBanners();
    Arrive("store.png");
    Arrive("gift.png");
    Arrive("offer.png");
    // With all three pictures in, the position in this list equals the banner's index, which the
    // checks below depend on.
    const auto pages = strip->Pages();
    // Stops the test here if a page is missing, since the indexing below would otherwise read past
    // the end.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0]->CtaText(), "Open");
    EXPECT_FALSE(pages[0]->AdsHolderShown());
    EXPECT_EQ(pages[1]->CtaText(), "Free") << "a key without translation";
    EXPECT_TRUE(pages[1]->AdsHolderShown()) << "a level-reward banner";
    EXPECT_FALSE(pages[2]->CtaButtonVisible()) << "no text key, no button";
}

// A level-reward banner's page shows its ads holder instead of the solo one; any other banner the reverse, also on a
// page set up again.
TEST_F(EndLevelPromotionContainerViewTest, APageShowsTheAdsHolderOfALevelRewardBannerAndTheSoloOneOtherwise) {
    // This page is made directly and not by the strip, so that both holders can be attached to it.
    // As a child of the strip's object it is destroyed along with it.
    auto* go = Engine::GameObject::Create("Page", strip->GetGameObject());
    auto* page = go->AddComponent<EndLevelPromoSimpleBannerView>();
    page->_adsHolder.Reset(Engine::GameObject::Create("AdsHolder", go));
    page->_soloHolder.Reset(Engine::GameObject::Create("SoloHolder", go));
    struct Case {
        const char* name;
        std::int32_t ctaType;
        bool ads;
    };
    // The same page goes from ads to solo and back to ads, which fails if a setup switches one
    // holder on without switching the other off.
    for (const Case& c : {Case{"level reward", EndLevelPromoSimpleBannerView::LevelRewardCtaType, true},
                          Case{"store", 10, false}, Case{"level reward again", 6, true}}) {
        SCOPED_TRACE(c.name);
        page->Setup(0, Banner(c.ctaType, "banner_store", "page.png"), nullptr);
        EXPECT_EQ(page->_adsHolder->ActiveSelf(), c.ads);
        EXPECT_EQ(page->_soloHolder->ActiveSelf(), !c.ads);
        EXPECT_EQ(page->AdsHolderShown(), c.ads);
    }
}

TEST_F(EndLevelPromotionContainerViewTest, AutomaticPagingScrollsTheContentToTheNextPage) {
    ThreeBanners();
    Arrive("store.png");
    Arrive("gift.png");
    // 6.1 s exceeds the 6 s interval given to Initialize by a little, enough for one step from
    // page 0 to page 1.
    strip->Tick(6.1f);
    EXPECT_EQ(strip->CurrentPageID(), 1);
    // The target is the page position times the page width: 1 × 100 = 100.
    EXPECT_EQ(strip->ScrollView().ScrollTarget(), 100.0f);
    // The tick above chose the target; this one lasts as long as the scroll does, so the content
    // arrives at it.
    strip->Tick(EndLevelPromotionContainerView::ScrollSeconds);
    EXPECT_FLOAT_EQ(strip->ScrollView().PositionOffset(), 100.0f);
    // Two marks and not three, because the third banner's picture has not arrived; the second mark
    // is now the current one.
    EXPECT_EQ(strip->Dots(), "\xE2\x97\x8B \xE2\x97\x8F");
}

} // namespace
} // namespace Corvella::Tillora
