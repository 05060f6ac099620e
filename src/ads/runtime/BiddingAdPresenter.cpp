/*
 * Presents an ad by unit name, letting the bidding provider put other units ahead of the requested
 * one. GetAdUnit picks the base unit from the named group, GetOverrides asks the provider for
 * candidates, and these are tried in the provider's order before the base unit itself. The
 * candidates arrive in buffer_, which all calls share, so its content holds only until the next
 * GetOverrides.
 */
#include "ads/runtime/BiddingAdPresenter.h"

#include "ads/core/AdPresentResult.h"
#include "ads/core/IAdUnit.h"
#include "ads/core/IAdUnitGroup.h"
#include "ads/runtime/IAdBiddingProvider.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Ads {
namespace {

void RequirePresenterUnitName(std::string_view name) {
    if (name.empty()) {
        throw ArgumentException("Value cannot be empty.", "adUnitName");
    }
}

} // namespace

BiddingAdPresenter::BiddingAdPresenter(std::shared_ptr<IAdBiddingProvider> biddingProvider,
                                       std::shared_ptr<IAdRegistry> adRegistry)
    : biddingProvider_(std::move(biddingProvider)), registry_(std::move(adRegistry)) {
    if (!biddingProvider_) {
        throw ArgumentNullException("biddingProvider");
    }
    if (!registry_) {
        throw ArgumentNullException("adRegistry");
    }
    buffer_.resize(registry_->AdUnits().size());
}

const std::vector<std::shared_ptr<IAdUnit>>& BiddingAdPresenter::AdUnits() const {
    return registry_->AdUnits();
}

bool BiddingAdPresenter::TryGetAdUnitsByName(std::string_view name, std::shared_ptr<IAdUnitGroup>& group) const {
    return registry_->TryGetAdUnitsByName(name, group);
}

// Returns the first unit of the group that can present, or null with a reason. If all refuse, the
// reason is that of the last one asked: NotLoaded followed by PlacementCapped gives
// PlacementCapped. A group without units leaves NotRegistered.
std::shared_ptr<IAdUnit> BiddingAdPresenter::GetAdUnit(const AdPlacement& placement, std::string_view name,
                                                       AdUnavailableReason& reason) const {
    reason = AdUnavailableReason::NotRegistered;
    std::shared_ptr<IAdUnitGroup> group;
    if (!registry_->TryGetAdUnitsByName(name, group) || !group) {
        return nullptr;
    }
    std::shared_ptr<IAdUnit> found;
    for (const std::shared_ptr<IAdUnit>& unit : group->AdUnits()) {
        if (!unit) {
            continue;
        }
        // One running presentation blocks the whole group, even when an earlier unit could
        // present. The loop therefore goes on after a unit is found.
        if (unit->PresentResult()) {
            reason = AdUnavailableReason::AlreadyPresented;
            return nullptr;
        }
        if (!found && unit->CanPresent(placement, reason)) {
            found = unit;
        }
    }
    return found;
}

std::size_t BiddingAdPresenter::GetOverrides(const std::shared_ptr<IAdUnit>& baseUnit) const {
    const std::vector<std::shared_ptr<IAdUnit>>& units = registry_->AdUnits();
    // The registry may have grown since the constructor sized the buffer. It is never shrunk, so
    // only the entries below the returned count belong to this call.
    if (buffer_.size() < units.size()) {
        buffer_.resize(units.size());
    }
    return biddingProvider_->GetOverrides(baseUnit, units, buffer_);
}

bool BiddingAdPresenter::CanPresent(const AdPlacement& placement, std::string_view unitName,
                                    AdUnavailableReason& reason) const {
    RequirePresenterUnitName(unitName);
    return GetAdUnit(placement, unitName, reason) != nullptr;
}

bool BiddingAdPresenter::CanPresent(const AdPlacement& placement, std::string_view unitName,
                                    AdUnavailableReason& reason, std::shared_ptr<IAdUnitInfo>& adUnit) const {
    RequirePresenterUnitName(unitName);
    adUnit.reset();
    const std::shared_ptr<IAdUnit> baseUnit = GetAdUnit(placement, unitName, reason);
    if (!baseUnit) {
        return false;
    }
    // Overrides are asked first, and the first that can present is the answer. Each refusal
    // overwrites reason.
    const std::size_t count = GetOverrides(baseUnit);
    bool found = false;
    for (std::size_t i = 0; i < count && !found; ++i) {
        double value = 0;
        if ((*buffer_[i])->CanPresent(placement, value, reason)) {
            adUnit = *buffer_[i];
            found = true;
        }
    }
    if (found) {
        return true;
    }
    // Written as a negation so that NaN is refused along with negative values; 0 passes.
    if (!(baseUnit->Value() >= 0)) {
        reason = AdUnavailableReason::InvalidValue;
        return false;
    }
    // The base unit passed this check in GetAdUnit, but it is asked again so that reason describes
    // it and not the last refused override.
    if (!baseUnit->CanPresent(placement, reason)) {
        return false;
    }
    adUnit = baseUnit;
    return true;
}

std::shared_ptr<AdPresentResult> BiddingAdPresenter::Present(const AdPlacement& placement, std::string_view unitName,
                                                             std::optional<std::string> funnel,
                                                             CancellationToken cancellationToken) {
    RequirePresenterUnitName(unitName);
    AdUnavailableReason reason;
    const std::shared_ptr<IAdUnit> baseUnit = GetAdUnit(placement, unitName, reason);
    if (!baseUnit) {
        throw InvalidOperationException("Ad unit " + std::string(unitName) +
                                        " cannot be presented: " + ToString(reason) + ".");
    }
    const std::size_t count = GetOverrides(baseUnit);
    // The candidates are taken out of the shared buffer first: a presentation may reach this presenter again.
    std::vector<std::shared_ptr<IAdUnit>> candidates;
    candidates.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        candidates.push_back(*buffer_[i]);
    }
    std::shared_ptr<AdPresentResult> last;
    bool baseTried = false;
    for (const std::shared_ptr<IAdUnit>& candidate : candidates) {
        double value = 0;
        AdUnavailableReason candidateReason;
        // An override that cannot be shown now (disabled, capped, busy, not loaded) would raise: it is passed by.
        if (!candidate->CanPresent(placement, value, candidateReason)) {
            continue;
        }
        // A candidate of another format is given the base unit, whose flags then govern the
        // presentation; one of the same format needs no such reference. The funnel is copied for
        // each try, so all attempts share the caller's value.
        const bool sameFormat = candidate->AdUnitName() == baseUnit->AdUnitName();
        baseTried = baseTried || candidate == baseUnit;
        std::shared_ptr<AdPresentResult> result =
            candidate->Present(placement, sameFormat ? nullptr : baseUnit, funnel, cancellationToken);
        // A null or faulted result moves on to the next candidate, while an exception from Present
        // leaves the loop and reaches the caller.
        if (result && !result->IsFaulted()) {
            return result;
        }
        last = std::move(result);
    }
    // The requested unit was among them: its failed result is the answer (it has no ad to present again).
    if (baseTried) {
        return last;
    }
    return baseUnit->Present(placement, nullptr, std::move(funnel), std::move(cancellationToken));
}

// An unknown name is ignored. Every unit of the group is asked, since any of them may be the one
// showing; an AdUnitImpl without a presented ad does nothing.
void BiddingAdPresenter::Dismiss(std::string_view unitName) {
    RequirePresenterUnitName(unitName);
    std::shared_ptr<IAdUnitGroup> group;
    if (!registry_->TryGetAdUnitsByName(unitName, group) || !group) {
        return;
    }
    for (const std::shared_ptr<IAdUnit>& unit : group->AdUnits()) {
        if (unit) {
            unit->Dismiss();
        }
    }
}

} // namespace Corvella::Ads
