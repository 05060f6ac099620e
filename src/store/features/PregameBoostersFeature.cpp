/*
 * Sets up the pre-game boosters' switch by giving the framework base its tag, segment and required
 * flag.
 */
#include "store/features/PregameBoostersFeature.h"

namespace Corvella::Tillora {

namespace {

// A free function, so the attribute is complete before the base constructor runs.
FeatureAttribute PregameBoostersAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = PregameBoostersFeature::FeatureTag;
    attribute.Segment = PregameBoostersFeature::FeatureSegment;
    attribute.Required = true;
    return attribute;
}

} // namespace

PregameBoostersFeature::PregameBoostersFeature(std::shared_ptr<FeatureContext> context)
    : AbstractFeatureOf(std::move(context), PregameBoostersAttribute(), 0, -1.0) {}

} // namespace Corvella::Tillora
