/*
 * Fills a catalogue keyed by id from the remote configuration, and beside it a map of picture
 * references that background loads complete later. Initialization stores an entry first and then
 * starts its load, which runs detached and comes back through StorePicture. The getters only read
 * the two maps, so a bundle can be available well before its picture.
 */
#include "store/features/BundlesFeature.h"

#include "backend/images/ImageLoaderExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "player/skus/SkuBundleExtensions.h"

#include <chrono>
#include <exception>
#include <utility>

namespace Corvella::Tillora {

namespace {

FeatureAttribute BundlesAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = BundlesFeature::FeatureTag;
    attribute.Segment = BundlesFeature::FeatureSegment;
    attribute.Required = true;
    return attribute;
}

// Swallows every exception because the destructor calls it, and one escaping there would end the
// program. The picture must not be null; the callers check that first.
void Release(const std::shared_ptr<Assets::ISpriteReference>& picture) noexcept {
    try {
        picture->Dispose();
    } catch (...) {
        // A reference that cannot be released is dropped all the same.
    }
}

} // namespace

BundlesFeature::BundlesFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<Assets::IImageLoader> images)
    : AbstractFeatureOf(std::move(context), BundlesAttribute(), 0, -1.0), images_(std::move(images)) {
    bundles_.reserve(32);
    pictures_.reserve(32);
}

BundlesFeature::~BundlesFeature() {
    for (const auto& [id, picture] : pictures_) {
        if (picture) {
            Release(picture);
        }
    }
}

Task<> BundlesFeature::InitializeWithConfigAsync(std::shared_ptr<BundlesConfig> config, CancellationToken) {
    if (!config || !config->bundles) {
        co_return;
    }
    // A player outside the feature's segment gets the catalogue but none of its pictures.
    const bool loadPictures = IsFeatureSegmentEnabled();
    for (const BundleItem& entry : *config->bundles) {
        if (bundles_.contains(entry.id)) {
            Logger()->LogWarning("[{0}] Duplicate bundle id={1}", Tag(), entry.id);
            // The dropped entry's picture is never loaded: it could replace the kept entry's.
            continue;
        }
        // The load reads the stored copy. References to elements of an unordered_map stay valid
        // when later entries make it rehash.
        const BundleItem& kept = bundles_.emplace(entry.id, entry).first->second;
        if (loadPictures) {
            LoadBundleImage(kept);
        }
    }
}

void BundlesFeature::LoadBundleImage(const BundleItem& entry) {
    if (!images_ || !entry.img || entry.img->empty() || pictures_.contains(entry.id)) {
        return;
    }
    // The lock gives null unless a shared_ptr owns the feature, and then no load starts. The
    // coroutine takes this pointer as a weak one, so a slow load does not keep the feature alive.
    const auto self = std::static_pointer_cast<BundlesFeature>(weak_from_this().lock());
    if (!self) {
        return;
    }
    std::shared_ptr<Logging::ILogger> logger = Logger();
    // Takes the errors that escape the coroutine, such as one thrown while storing the picture.
    // The handler holds the logger itself, as the feature may be gone.
    Forget(LoadBundleImageAsync(self, images_, logger, entry.id, *entry.img),
           [logger](std::exception_ptr error) { logger->LogError(error, "The bundle picture could not be loaded"); });
}

// The parameters are values so that the coroutine owns them: a reference to the entry's url would
// dangle if the feature went during the await.
Task<> BundlesFeature::LoadBundleImageAsync(std::weak_ptr<BundlesFeature> feature,
                                            std::shared_ptr<Assets::IImageLoader> images,
                                            std::shared_ptr<Logging::ILogger> logger, std::int32_t id,
                                            std::string url) {
    std::shared_ptr<Assets::ISpriteReference> picture;
    try {
        Assets::ImageId image("bundle_item_" + std::to_string(id), std::move(url));
        picture = co_await Assets::ImageLoaderExtensions::GetSpriteOrDefault(
            std::move(images), std::move(image), logger, AsyncActionPriority::Background,
            std::chrono::nanoseconds::zero(), CancellationToken());
    } catch (...) {
        logger->LogError(std::current_exception(), "The picture of bundle {Id} could not be loaded", id);
        co_return;
    }
    if (!picture) {
        co_return;
    }
    if (const auto self = feature.lock()) {
        self->StorePicture(id, std::move(picture));
    } else {
        Release(picture);
    }
}

// LoadBundleImage sees only finished loads, so two loads of one id can be under way together. This
// second check keeps the first to arrive.
void BundlesFeature::StorePicture(std::int32_t id, std::shared_ptr<Assets::ISpriteReference> picture) {
    if (pictures_.contains(id)) {
        // Another load of this id finished first.
        Release(picture);
        return;
    }
    pictures_.emplace(id, std::move(picture));
}

std::shared_ptr<SkuBundle> BundlesFeature::GetBundle(std::int32_t id) const {
    const auto found = bundles_.find(id);
    return found == bundles_.end() ? nullptr : SkuBundleExtensions::ToBundle(found->second.b, false);
}

std::shared_ptr<Engine::Sprite> BundlesFeature::GetTextureForBundleID(std::int32_t id) const {
    const auto found = pictures_.find(id);
    if (found == pictures_.end() || !found->second) {
        return nullptr;
    }
    // A failure here looks like a picture not loaded yet. The reference stays in the map, so a
    // later call tries it again.
    try {
        return found->second->Sprite();
    } catch (...) {
        return nullptr;
    }
}

} // namespace Corvella::Tillora
