/*
 * Filters a payment page's sorted options down to one segment and one option per group, and
 * answers lookups from that sequence. Each lookup starts its own enumeration through GetEnumerator
 * and steps it with MoveNext until it has its answer. The taken groups are kept on the page, not
 * in the enumerator, so a lookup made inside a running loop over the same page resets that loop's
 * record.
 */
#include "store/pages/PaymentPageQuery.h"

#include <algorithm>

namespace Corvella::Tillora {

PaymentPageQuery::Enumerator::Enumerator(PaymentPage* page, std::int32_t segment) : page_(page), segment_(segment) {
    if (page_ != nullptr) {
        page_->QueryGroupSet().clear();
    }
}

// For segment 1 and options (segment 1, group 5), (2, 6), (1, 5), (1, 7), the calls yield
// positions 0 and 3, then false.
bool PaymentPageQuery::Enumerator::MoveNext() {
    current_ = nullptr;
    if (page_ == nullptr) {
        return false;
    }
    // The list may have been refreshed since the previous step: the position is only an index into it.
    const std::vector<OptionPtr>& sorted = page_->SortedOptions();
    std::vector<std::int32_t>& groups = page_->QueryGroupSet();
    for (std::ptrdiff_t at = position_ + 1; at < static_cast<std::ptrdiff_t>(sorted.size()); ++at) {
        const OptionPtr& option = sorted[static_cast<std::size_t>(at)];
        // The segment is tested first, so another segment's option never uses up its group here.
        if (option->Segment() != segment_ ||
            std::find(groups.begin(), groups.end(), option->GroupId()) != groups.end()) {
            continue;
        }
        groups.push_back(option->GroupId());
        position_ = at;
        current_ = option;
        return true;
    }
    // Parks the position at the end, so further calls on an unchanged list stay false.
    position_ = static_cast<std::ptrdiff_t>(sorted.size());
    return false;
}

PaymentPageQuery::Enumerator PaymentPageQuery::GetEnumerator() const {
    // The enumerator gets a bare pointer: an owner of the page must outlive it.
    return Enumerator(pp_.get(), segment_);
}

bool PaymentPageQuery::TryGetOptionByIndex(std::int32_t index, OptionPtr& ppo) const {
    ppo = nullptr;
    if (index < 0) {
        return false;
    }
    Enumerator enumerator = GetEnumerator();
    for (std::int32_t at = 0; enumerator.MoveNext(); ++at) {
        if (at == index) {
            ppo = enumerator.Current();
            return true;
        }
    }
    return false;
}

bool PaymentPageQuery::TryGetOptionByGroup(std::int32_t ppoGroupId, OptionPtr& ppo) const {
    ppo = nullptr;
    Enumerator enumerator = GetEnumerator();
    while (enumerator.MoveNext()) {
        if (enumerator.Current()->GroupId() == ppoGroupId) {
            ppo = enumerator.Current();
            return true;
        }
    }
    return false;
}

std::optional<std::string> PaymentPageQuery::BackgroundImageUrl() const {
    if (!pp_) {
        return std::nullopt;
    }
    Enumerator enumerator = GetEnumerator();
    while (enumerator.MoveNext()) {
        const OptionPtr& option = enumerator.Current();
        std::optional<std::string> url = option->PpLocalizedHeaderImageUrl();
        if (!url || url->empty()) {
            url = option->PpHeaderImageUrl();
        }
        if (url && !url->empty()) {
            return url;
        }
    }
    return pp_->HeaderImageUrl();
}

} // namespace Corvella::Tillora
