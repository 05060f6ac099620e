#pragma once

// The two shapes of a feature that takes part in the feature collection but never runs a campaign: it keeps
// what it was built with, loads no configuration and no content, reaches no server and shows nothing. Its
// initialization ends at once with the feature switched off, so every seam the game reads of it answers
// "nothing running".
//
// DormantProductFeature is of the game's own family (a popup id, no periodic update); DormantFrameworkFeature
// of the framework family (the options it was given, no periodic update).

#include "features/framework/AbstractFeature.h"
#include "features/framework/product/AbstractFeature.h"

#include "framework/core/Task.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Corvella::Tillora {

class DormantProductFeature : public AbstractFeature {
public:
    explicit DormantProductFeature(std::shared_ptr<FeatureContext> context, std::int32_t popupId = 0)
        : AbstractFeature(std::move(context), FeatureAttribute{}, popupId, -1.0) {}

protected:
    Task<> InitializeContentAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    Task<bool> InitializeImpl(CancellationToken) override { return Task<bool>::FromResult(false); }
    Task<> ReinitializeImpl(CancellationToken) override { return Task<>::CompletedTask(); }
};

class DormantFrameworkFeature : public Features::AbstractFeature {
public:
    explicit DormantFrameworkFeature(std::shared_ptr<Features::IFeatureContext> context,
                                     Features::FeatureOptions options = {})
        : Features::AbstractFeature(std::move(context), &options, -1), options_(std::move(options)) {}

    // What the composition gave; the tags, keys and page the framework base reads come from it.
    const Features::FeatureOptions& Options() const noexcept { return options_; }

protected:
    Task<bool> InitializeConfigurationAsync(CancellationToken) override { return Task<bool>::FromResult(false); }
    Task<> InitializeContentAsync(CancellationToken) override { return Task<>::CompletedTask(); }

private:
    Features::FeatureOptions options_;
};

} // namespace Corvella::Tillora
