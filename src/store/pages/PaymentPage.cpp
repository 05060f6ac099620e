/*
 * Builds the options of one payment page from its record and answers which of them are on offer
 * now. The constructor reads the default options first and the overrides second, because an
 * override is accepted only for a group already indexed. Lookups by group prefer an override whose
 * sale is open and fall back to the default. The sorted list and the segment lists are caches,
 * refreshed on demand by the methods that read them.
 */
#include "store/pages/PaymentPage.h"

#include "features/config/ConfigExtensions.h"
#include "player/state/Player2.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <chrono>

namespace Corvella::Tillora {

namespace {

constexpr std::string_view Tag = "Payments";

void AddOnce(std::vector<std::int32_t>& set, std::int32_t value) {
    if (std::find(set.begin(), set.end(), value) == set.end()) {
        set.push_back(value);
    }
}

bool Contains(const std::vector<std::int32_t>& set, std::int32_t value) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

} // namespace

PaymentPage::PaymentPage(std::shared_ptr<const IConfiguration> gameConfig, std::shared_ptr<const Player2> player,
                         std::shared_ptr<IClock> clock, std::shared_ptr<Logging::ILogger> logger,
                         const PaymentPageDto& dto)
    : gameConfig_(std::move(gameConfig)), player_(std::move(player)), clock_(std::move(clock)),
      logger_(std::move(logger)), id_(dto.id), name_(dto.n), segment_(dto.s), type_(dto.pt), dynamicText0_(dto.t0),
      dynamicText1_(dto.t1), dynamicText2_(dto.t2) {
    if (!clock_)
        throw ArgumentNullException("clock");
    if (dto.bg && !dto.bg->empty()) {
        // The %lang% placeholder stays in the template; HeaderImageUrl supplies the player's
        // language on each call, so a change of language needs no new page.
        headerTemplate_ =
            ConfigExtensions::GetLocalizedPpImagesFolder(gameConfig_.get()) + "%lang%/" + *dto.bg + ".png";
    }
    // Overrides are not read either: without defaults there is no group for them to attach to.
    if (!dto.ppo) {
        return;
    }
    options_.reserve(dto.ppo->size() + (dto.ppoo ? dto.ppoo->size() : 0));
    for (const auto& element : *dto.ppo) {
        if (!RecordPresent(element)) {
            continue;
        }
        const PaymentPageOptionDto& record = RecordOf(element);
        // The first record with an id wins. An option that could not be built is not indexed, so a
        // later record may still take its id.
        if (optionIndex_.contains(record.id)) {
            if (logger_)
                logger_->LogWarning("[{Tag}] Duplicate payment option id: {Id}", Tag, record.id);
            continue;
        }
        if (auto option = TryMakeOption(record)) {
            AddOption(std::move(option));
        }
    }
    if (!dto.ppoo) {
        return;
    }
    for (const auto& element : *dto.ppoo) {
        if (!RecordPresent(element)) {
            continue;
        }
        const PaymentPageOptionDto& record = RecordOf(element);
        // This also drops the overrides of a default that TryMakeOption left out. Example: default
        // 10 and an override 11 of group 10 give options_ [10, 11] and overrides_[10] = [11].
        if (!optionIndex_.contains(record.gid)) {
            if (logger_)
                logger_->LogWarning("[{Tag}] No default payment option for id: {Id}", Tag, record.id);
            continue;
        }
        if (optionIndex_.contains(record.id)) {
            if (logger_)
                logger_->LogWarning("[{Tag}] Duplicate payment option id: {Id}", Tag, record.id);
            continue;
        }
        auto option = TryMakeOption(record);
        if (!option) {
            continue;
        }
        overrides_[option->GroupId()].push_back(option);
        AddOption(std::move(option));
    }
}

PaymentPage::OptionPtr PaymentPage::TryMakeOption(const PaymentPageOptionDto& record) {
    // The pages are read once per session: an option whose bundle cannot be held (amounts of one SKU summing
    // beyond 64 bits) is left out instead of ending the reading of every page after it.
    try {
        // The option receives the page while the page's constructor is still running, so options_
        // and overrides_ are incomplete at this point.
        return std::make_shared<PaymentPageOption>(*this, gameConfig_, player_, record);
    } catch (const OverflowException& error) {
        if (logger_) {
            logger_->LogWarning("[{Tag}] Payment option {Id} of page {PageId} is skipped: {Error}", Tag, record.id, id_,
                                error.what());
        }
        return nullptr;
    }
}

// The index stores positions, taken before the push. options_ may therefore only grow at its end;
// erasing or sorting it would make TryGetOption return the wrong option.
void PaymentPage::AddOption(OptionPtr option) {
    optionIndex_.emplace(option->Id(), options_.size());
    options_.push_back(std::move(option));
}

std::optional<std::string> PaymentPage::HeaderImageUrl() {
    UpdateStateIfNeeded();
    if (!headerTemplate_) {
        return std::nullopt;
    }
    return PaymentPageOption::WithLanguage(*headerTemplate_,
                                           player_ ? std::string_view(player_->Language()) : std::string_view());
}

// Finds an override by its own id as well, and does not ask whether its sale is open.
bool PaymentPage::TryGetOption(std::int32_t ppoId, OptionPtr& ppo) const {
    const auto found = optionIndex_.find(ppoId);
    if (found == optionIndex_.end()) {
        ppo = nullptr;
        return false;
    }
    ppo = options_[found->second];
    return true;
}

bool PaymentPage::TryGetOptionByGroup(std::int32_t ppoGroupId, OptionPtr& ppo) {
    UpdateStateIfNeeded();
    if (const auto group = overrides_.find(ppoGroupId); group != overrides_.end()) {
        // The time is read afresh rather than taken from the cache, so a sale that has just ended
        // is not returned. The first open override in record order wins: with 11 closed and 12
        // open, group 10 gives 12.
        const UtcTime now = clock_->UtcNow();
        for (const OptionPtr& candidate : group->second) {
            if (candidate->IsSaleOpen(now)) {
                ppo = candidate;
                return true;
            }
        }
    }
    return TryGetOption(ppoGroupId, ppo);
}

bool PaymentPage::TryGetFirstMatchingSegment(const Segments::ISegmentQuery& query, std::int32_t& segment) {
    UpdateStateIfNeeded();
    const auto members = query.AsSpan();
    // Two full passes, so that an open override's segment beats a default's even when it comes
    // later in the query. For members 1 and 5, with defaults in 1 and an open override in 5, the
    // result is 5.
    for (const auto& member : members) {
        if (member && Contains(overrideSegments_, member->Id())) {
            segment = member->Id();
            return true;
        }
    }
    for (const auto& member : members) {
        if (member && Contains(optionSegments_, member->Id())) {
            segment = member->Id();
            return true;
        }
    }
    segment = 0;
    return false;
}

// The reference points to the cache, which a later call on this page may clear and refill; copy
// the list to keep it or its iterators across calls.
const std::vector<PaymentPage::OptionPtr>& PaymentPage::SortedOptions() {
    UpdateStateIfNeeded();
    return sortedOptions_;
}

void PaymentPage::UpdateStateIfNeeded() {
    // The monotonic clock keeps the interval independent of changes to the wall clock, which is
    // used only for the sale windows. The lists can be up to a second old: a refresh happens after
    // more than 1 s, not at exactly 1 s.
    const MonotonicTime realNow = clock_->Monotonic();
    if (lastUpdate_ && realNow - *lastUpdate_ <= std::chrono::seconds(1)) {
        return;
    }
    lastUpdate_ = realNow;
    const UtcTime now = clock_->UtcNow();
    sortedOptions_.clear();
    optionSegments_.clear();
    overrideSegments_.clear();
    for (const OptionPtr& option : options_) {
        // Sales enter the list through the overrides of their group below; taking them here too
        // could list them twice, or while closed.
        if (option->IsSale()) {
            continue;
        }
        if (const auto group = overrides_.find(option->GroupId()); group != overrides_.end()) {
            for (const OptionPtr& candidate : group->second) {
                if (candidate->IsSaleOpen(now)) {
                    sortedOptions_.push_back(candidate);
                    AddOnce(overrideSegments_, candidate->Segment());
                }
            }
        }
        // An open override does not replace the default here: with 11 and 12 open for default 10,
        // the order before sorting is 11, 12, 10, and equal sort keys keep it.
        sortedOptions_.push_back(option);
        AddOnce(optionSegments_, option->Segment());
    }
    // Stable, so that equal keys keep the order above: the same list on every refresh.
    std::stable_sort(sortedOptions_.begin(), sortedOptions_.end(),
                     [](const OptionPtr& a, const OptionPtr& b) { return a->CompareTo(b.get()) < 0; });
}

// The count covers defaults and overrides alike, whether or not their sales are open.
std::string PaymentPage::ToString() const {
    return "PaymentPage(id=" + std::to_string(id_) + ", type=" + Tillora::ToString(type_) +
           ", name=" + name_.value_or(std::string()) + ", options=" + std::to_string(options_.size()) + ")";
}

} // namespace Corvella::Tillora
