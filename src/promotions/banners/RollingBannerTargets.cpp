/*
 * Decides whether a tournament banner is available by asking the source's functions afresh on each
 * call; no answer is stored.
 */
#include "promotions/banners/RollingBannerTargets.h"

namespace Corvella::Tillora::Banners {

namespace {

// Calling an empty `std::function` would throw, so a missing one reads as false: without `Paused`,
// a tournament counts as not paused.
bool Ask(const std::function<bool()>& answer) {
    return answer && answer();
}

} // namespace

bool TournamentRollingBannerOffer::IsOfferAvailable(std::int32_t) {
    return Ask(source_.InitializedAndEnabled) && Ask(source_.HasCurrentTournament) && !Ask(source_.Paused);
}

bool TeamsTournamentRollingBannerOffer::IsOfferAvailable(std::int32_t) {
    return Ask(source_.HasCurrentTournament) && (!Ask(source_.Paused) || Ask(noAdsActive_));
}

} // namespace Corvella::Tillora::Banners
