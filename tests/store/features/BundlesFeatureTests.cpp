// The bundles' catalogue: the first entry of an id wins and only kept entries load their pictures, each id holds one
// picture reference (released when the feature goes), and every bundle handed out is the caller's own.

#include "store/features/BundlesFeature.h"

#include "features/framework/FrameworkTestSupport.h"
#include "support/AnsweredImages.h"

#include "features/framework/product/FeatureContext.h"
#include "framework/core/TaskCompletionSource.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Testing::RecordedSpriteReference;

// The numbers in skus are pairs of sku id and amount: {1, 50, 2, 1} is 50 of sku 1 and 1 of sku 2.
// An empty picture leaves img unset instead of storing an empty address.
BundleItem Entry(std::int32_t id, std::vector<std::int64_t> skus, std::string picture) {
    BundleItem item;
    item.id = id;
    item.n = "Bundle " + std::to_string(id);
    item.b.skus = std::move(skus);
    if (!picture.empty()) {
        item.img = std::move(picture);
    }
    return item;
}

struct BundlesWorld {
    BundlesWorld() {
        fixture.services->Add<Data::IDataProvider>(fixture.records);
        // Added last, so that a test can take the player out of the feature's segment again with a
        // single pop_back before Start.
        fixture.segments->members.emplace_back(BundlesFeature::FeatureSegment, 0);
    }

    // Runs what the answered pictures queued, and what that queued in turn.
    void Settle() {
        // One pump may queue further work, so the loop goes on until a pass has run nothing.
        while (fixture.queue.Pump() > 0) {
        }
    }

    // The configuration has to be in the records before the feature initializes, because the
    // catalogue is built from it. Picture requests are left waiting in images, and each test
    // chooses when to answer or fail them.
    std::shared_ptr<BundlesFeature> Start(std::vector<BundleItem> entries) {
        BundlesConfig config;
        config.bundles = std::move(entries);
        fixture.records->Set(std::string(BundlesConfig::DataAttribute.Tag), config);
        auto feature = std::make_shared<BundlesFeature>(std::make_shared<FeatureContext>(fixture.services), images);
        fixture.Pump(feature->InitializeAsync({}));
        return feature;
    }

    Features::Testing::FrameworkFixture fixture;
    std::shared_ptr<Testing::AnsweredImages> images = std::make_shared<Testing::AnsweredImages>();
};

// A sku the bundle lacks counts as 0, so this cannot tell a missing sku from one with amount 0.
std::int64_t Amount(const SkuBundle& bundle, SkuId sku) {
    SkuItem item;
    return bundle.TryGetSkuItem(static_cast<std::uint16_t>(sku), item) ? item.Amount : 0;
}

TEST(BundlesFeature, ADuplicateIdKeepsTheFirstEntryAndLoadsOnlyItsPicture) {
    BundlesWorld world;
    const auto feature = world.Start(
        {Entry(5, {1, 100}, "https://cdn.test/first.png"), Entry(5, {1, 999}, "https://cdn.test/second.png")});
    EXPECT_TRUE(feature->IsInitializedAndEnabled());
    EXPECT_EQ(world.fixture.CountOf("Bundles", "[Bundles] Duplicate bundle id=5"), 1u);
    const auto bundle = feature->GetBundle(5);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(Amount(*bundle, SkuId::Coins), 100) << "the first entry wins";

    // Both entries share id 5 and so would share one picture slot. With two requests, the later
    // answer could decide which picture is shown.
    ASSERT_EQ(world.images->requests.size(), 1u) << "the dropped entry's picture could replace the kept one's";
    const auto& request = *world.images->requests[0];
    EXPECT_EQ(request.id.Id(), "bundle_item_5");
    EXPECT_EQ(request.id.GetUrl(), "https://cdn.test/first.png");
    EXPECT_EQ(request.priority, AsyncActionPriority::Background);
    EXPECT_EQ(request.timeout, std::chrono::nanoseconds::zero());
    EXPECT_EQ(feature->GetTextureForBundleID(5), nullptr) << "nothing while loading";
    const auto picture = world.images->Answer(0);
    // The answer alone only queues the continuation; the texture can be read once the queue has
    // been run.
    world.Settle();
    EXPECT_EQ(feature->GetTextureForBundleID(5), picture->Sprite());
}

TEST(BundlesFeature, EntriesWithoutAPictureOrWithAFailedOneHaveNoTexture) {
    BundlesWorld world;
    const auto feature = world.Start({Entry(1, {1, 10}, ""), Entry(2, {1, 20}, "https://cdn.test/two.png")});
    ASSERT_EQ(world.images->requests.size(), 1u) << "an empty picture address loads nothing";
    // Request 0 belongs to bundle 2, since bundle 1 asked for nothing. After the failure, no
    // picture, a failed picture and an unknown id all give the same null texture.
    world.images->Fail(0);
    world.Settle();
    EXPECT_EQ(feature->GetTextureForBundleID(1), nullptr);
    EXPECT_EQ(feature->GetTextureForBundleID(2), nullptr);
    EXPECT_EQ(feature->GetTextureForBundleID(3), nullptr);
    EXPECT_EQ(feature->GetBundle(3), nullptr) << "an id not in the catalogue";
}

TEST(BundlesFeature, EveryBundleHandedOutIsTheCallersOwn) {
    BundlesWorld world;
    const auto feature = world.Start({Entry(7, {1, 50, 2, 1}, "")});
    const auto first = feature->GetBundle(7);
    const auto second = feature->GetBundle(7);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // Changes one copy after both were handed out. The second copy shows whether they share
    // contents, and the fresh one fetched below whether the catalogue itself was written to.
    first->SetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins), 5000);
    EXPECT_EQ(Amount(*second, SkuId::Coins), 50) << "a change of one bundle reached the other";
    EXPECT_EQ(Amount(*feature->GetBundle(7), SkuId::Coins), 50) << "a change reached the catalogue";
}

TEST(BundlesFeature, PicturesAreReleasedWithTheFeatureAndOneArrivingLaterAtOnce) {
    BundlesWorld world;
    auto feature =
        world.Start({Entry(1, {1, 10}, "https://cdn.test/one.png"), Entry(2, {1, 20}, "https://cdn.test/two.png")});
    ASSERT_EQ(world.images->requests.size(), 2u);
    const auto held = world.images->Answer(0);
    world.Settle();
    ASSERT_NE(feature->GetTextureForBundleID(1), nullptr);
    // Drops the test's reference to the feature while request 1 is still open. The held picture
    // has to be released by the destruction itself, as the queue is not run before the check.
    feature.reset();
    EXPECT_EQ(held->disposals, 1) << "the held picture outlived the feature";
    const auto late = world.images->Answer(1);
    world.Settle();
    // The continuation of request 1 runs with the feature gone, so it has to dispose of the
    // picture itself and must not reach into the feature.
    EXPECT_EQ(late->disposals, 1) << "a picture arriving after the feature is gone is kept by no one";
}

TEST(BundlesFeature, APlayerOutsideTheSegmentGetsTheCatalogueButNoPictures) {
    BundlesWorld world;
    // Removes the membership the world added last. Being outside the segment turns off the enabled
    // state and the picture loading, while GetBundle still answers.
    world.fixture.segments->members.pop_back();
    const auto feature = world.Start({Entry(1, {1, 10}, "https://cdn.test/one.png")});
    EXPECT_FALSE(feature->IsInitializedAndEnabled());
    EXPECT_TRUE(feature->GetBundle(1));
    EXPECT_TRUE(world.images->requests.empty());
}

} // namespace
} // namespace Corvella::Tillora
