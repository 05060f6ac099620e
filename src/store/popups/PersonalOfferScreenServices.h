#pragma once

// What the personal offer popup and the lobby's offer button use of the application: the feature, the placements
// (the reward of a purchase that ends after the popup has gone, the button's "PersonalOffer"), the localized timer
// text. The application installs one set
// (PersonalOfferEnvironment); a missing part is skipped. Main thread only.

#include "store/features/PersonalOfferFeature.h"

#include "framework/common/InstalledServices.h"
#include "placements/PlacementCollection.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct PersonalOfferScreenServices {
    std::function<std::shared_ptr<PersonalOfferFeature>()> feature;
    std::weak_ptr<PlacementCollection> placements;
    // The localized timer text of a time left; none: "mm:ss" or "h:mm:ss".
    std::function<std::string(std::chrono::seconds)> timerText;
};

using PersonalOfferEnvironment = InstalledServices<PersonalOfferScreenServices>;

// The services' timer text, or the plain one.
std::string PersonalOfferTimerText(std::chrono::seconds left);

} // namespace Corvella::Tillora
