/*
 * Implements the filter gate of a trigger and the walks over a parent's trigger chain. The
 * collection stores no triggers: its lookups start at the parent's first trigger and follow
 * Next(), so they see the chain as it is now. TryUpdate advances the filter, so call it once per
 * real occasion and not as a query.
 */
#include "features/framework/FeatureTrigger.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Features {

FeatureTrigger::FeatureTrigger(const FeatureTriggerDto& record, std::shared_ptr<const ITimeProvider> timeProvider)
    : id_(record.id.value_or(std::string())) {
    // With q at 0 the other filter fields of the record are ignored and TryUpdate passes every
    // time.
    if (record.q != 0) {
        filter_.emplace(record, std::move(timeProvider));
    }
}

bool FeatureTrigger::TryUpdate() {
    return filter_ ? filter_->MoveNext() : true;
}

void FeatureTrigger::Reset() {
    if (filter_) {
        filter_->Reset();
    }
    context_ = nullptr;
}

void FeatureTrigger::SetTakeCount(std::int32_t value) {
    if (!filter_) {
        filter_.emplace();
    }
    filter_->SetTakeCount(value);
}

std::string FeatureTrigger::ToString() const {
    return "{Id=" + Id() + ", Frequency=" + std::to_string(Frequency()) + ", Skip=" + std::to_string(SkipCount()) +
           ", Take=" + std::to_string(TakeCount()) + "}";
}

std::int32_t FeatureTrigger::GetCount(const FeatureTrigger* first) {
    std::int32_t count = 0;
    for (const FeatureTrigger* t = first; t != nullptr; t = t->Next().get()) {
        ++count;
    }
    return count;
}

bool FeatureTrigger::TryGetValue(const std::shared_ptr<FeatureTrigger>& first, std::string_view id,
                                 std::shared_ptr<FeatureTrigger>& trigger) {
    // Cleared first, so a failed search leaves null and not the caller's earlier trigger.
    trigger.reset();
    if (id.empty()) {
        return false;
    }
    for (auto t = first; t; t = t->Next()) {
        if (AsciiText::EqualsIgnoreCase(t->Id(), id)) {
            trigger = t;
            return true;
        }
    }
    return false;
}

bool FeatureTriggerCollection::TryGetTrigger(std::string_view id, std::shared_ptr<FeatureTrigger>& trigger) const {
    return FeatureTrigger::TryGetValue(parent_->Trigger(), id, trigger);
}

bool FeatureTriggerCollection::TryUpdateTrigger(std::string_view id) {
    std::shared_ptr<FeatureTrigger> trigger;
    // The filter moves only when the id is found; the short circuit also keeps a null trigger from
    // being dereferenced.
    return TryGetTrigger(id, trigger) && trigger->TryUpdate();
}

// Compares addresses, not ids; null is never found, as the walk stops before comparing it.
bool FeatureTriggerCollection::Contains(const FeatureTrigger* trigger) const {
    for (auto t = parent_->Trigger(); t; t = t->Next()) {
        if (t.get() == trigger) {
            return true;
        }
    }
    return false;
}

void FeatureTriggerCollection::Add(const std::shared_ptr<FeatureTrigger>& trigger) {
    if (!trigger) {
        throw ArgumentNullException("trigger");
    }
}

bool FeatureTriggerCollection::Remove(FeatureTrigger* trigger) {
    if (trigger != nullptr) {
        trigger->Reset();
    }
    return false;
}

void FeatureTriggerCollection::Clear() {
    // Reset leaves the next link alone, so the walk can go on. The parent lets go of the chain
    // only afterwards.
    for (auto t = parent_->Trigger(); t; t = t->Next()) {
        t->Reset();
    }
    parent_->SetTrigger(nullptr);
}

std::vector<std::shared_ptr<FeatureTrigger>> FeatureTriggerCollection::ToVector() const {
    std::vector<std::shared_ptr<FeatureTrigger>> all;
    for (auto t = parent_->Trigger(); t; t = t->Next()) {
        all.push_back(t);
    }
    return all;
}

} // namespace Corvella::Features
