#pragma once

// Call-to-action targets of the banners. The tournament banners answer over what the tournament features answer:
// the solo tournament's banner needs the feature running, a current tournament and no pause; the team tournament's
// banner needs a current tournament and either no pause or the player's no-ads. Their banner's id is not read.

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

namespace Corvella::Tillora::Banners {

// A target answering through a function of the banner's id (for features that answer banners through a seam); a
// missing function answers false.
class AnsweringBannerOffer final : public IRollingBannersOffer {
public:
    explicit AnsweringBannerOffer(std::function<bool(std::int32_t)> answer) : answer_(std::move(answer)) {}
    bool IsOfferAvailable(std::int32_t id) override { return answer_ && answer_(id); }

private:
    std::function<bool(std::int32_t)> answer_;
};

} // namespace Corvella::Tillora::Banners
