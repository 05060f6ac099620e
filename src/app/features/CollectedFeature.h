#pragma once

// A feature that the game reads through a seam of its own (a plain object, not a feature of either family)
// joins the feature collection in this holder: a feature of the game's family that never runs a campaign and
// keeps the object. Its class is CollectedFeature<TSeam>, so the collection holds one per seam.

#include "features/framework/product/DormantFeature.h"

#include <memory>

namespace Corvella::App {

template <typename TSeam> class CollectedFeature final : public Tillora::DormantProductFeature {
public:
    CollectedFeature(std::shared_ptr<Tillora::FeatureContext> context, std::shared_ptr<TSeam> seam,
                     std::int32_t popupId = 0)
        : DormantProductFeature(std::move(context), popupId), seam_(std::move(seam)) {}
    const std::shared_ptr<TSeam>& Seam() const noexcept { return seam_; }

private:
    std::shared_ptr<TSeam> seam_;
};

} // namespace Corvella::App
