#pragma once

// The remote catalogue of named reward bundles ("bundles"): each entry has an id, a name, a SKU bundle and an
// optional picture. Other features ask for a bundle by id and for its picture, which the feature loads in the
// background at its initialization ("bundle_item_<id>", background priority, no time-out) and holds for the rest
// of the run: one reference per id, released when the feature goes. The first entry of an id wins (a later one is
// logged and dropped, its picture never loaded). The feature runs for the players of segment 76; for a player
// outside it the catalogue is read but no picture is loaded. Main thread only.

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/product/AbstractFeature.h"

#include "backend/images/IImageLoader.h"
#include "backend/images/ISpriteReference.h"
#include "platform/graphics/Sprite.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Corvella::Tillora {

class BundlesFeature final : public AbstractFeatureOf<BundlesConfig, NoRecord> {
public:
    static constexpr const char* FeatureTag = "Bundles";
    static constexpr std::int32_t FeatureSegment = 76;

    // Without an image loader no picture is loaded.
    BundlesFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<Assets::IImageLoader> images);
    ~BundlesFeature() override;

    // A new writable bundle of the entry; null for an id not in the catalogue.
    std::shared_ptr<SkuBundle> GetBundle(std::int32_t id) const;
    // The loaded picture; null while loading, after a failed load, or for an entry without one.
    std::shared_ptr<Engine::Sprite> GetTextureForBundleID(std::int32_t id) const;

protected:
    // Fills the catalogue and starts the picture loads; completes without waiting for them.
    Task<> InitializeWithConfigAsync(std::shared_ptr<BundlesConfig> config, CancellationToken) override;
    Task<> FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) override {
        return Task<>::CompletedTask();
    }

private:
    void LoadBundleImage(const BundleItem& entry);
    // Runs without a caller: it holds the feature weakly, and a picture arriving after the feature is gone is
    // released at once.
    static Task<> LoadBundleImageAsync(std::weak_ptr<BundlesFeature> feature,
                                       std::shared_ptr<Assets::IImageLoader> images,
                                       std::shared_ptr<Logging::ILogger> logger, std::int32_t id, std::string url);
    // Keeps the reference unless one is held for the id already (which it then releases).
    void StorePicture(std::int32_t id, std::shared_ptr<Assets::ISpriteReference> picture);

    std::shared_ptr<Assets::IImageLoader> images_;
    std::unordered_map<std::int32_t, BundleItem> bundles_;
    std::unordered_map<std::int32_t, std::shared_ptr<Assets::ISpriteReference>> pictures_;
};

} // namespace Corvella::Tillora
