#pragma once

// The call-to-action targets of the tournament banners over what the tournament features answer. The solo
// tournament's banner needs the feature running, a current tournament and no pause; the team tournament's banner
// needs a current tournament and either no pause or the player's no-ads. The banner's id is not read.

#include "promotions/IRollingBannersOffer.h"

#include <functional>

namespace Corvella::Tillora::Banners {

// A tournament feature as the banners ask it; a missing answer counts as false.
struct TournamentBannerSource {
    std::function<bool()> InitializedAndEnabled;
    std::function<bool()> HasCurrentTournament;
    std::function<bool()> Paused;
};

class TournamentRollingBannerOffer final : public IRollingBannersOffer {
public:
    explicit TournamentRollingBannerOffer(TournamentBannerSource source) : source_(std::move(source)) {}
    bool IsOfferAvailable(std::int32_t id) override;

private:
    TournamentBannerSource source_;
};

class TeamsTournamentRollingBannerOffer final : public IRollingBannersOffer {
public:
    TeamsTournamentRollingBannerOffer(TournamentBannerSource source, std::function<bool()> noAdsActive)
        : source_(std::move(source)), noAdsActive_(std::move(noAdsActive)) {}
    bool IsOfferAvailable(std::int32_t id) override;

private:
    TournamentBannerSource source_;
    std::function<bool()> noAdsActive_;
};

} // namespace Corvella::Tillora::Banners
