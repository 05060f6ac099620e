/*
 * Turns the state of the weekly bonus source into calls on the dropdown element. Start shows the
 * first count, hooks the click and refreshes the visibility; from then on Update feeds the frame
 * time into Advance, which repeats UpdateState about once a second and plays out the counts queued
 * by UpdateCounter. InitFeature has to run before Start, because the click is subscribed there and
 * nowhere later.
 */
#include "events/dropdown/WeeklyBonusDropdownIconController.h"

#include "platform/engine/Time.h"

#include <string>

namespace Corvella::Tillora::Presentation {

void WeeklyBonusDropdownIconController::InitFeature(std::shared_ptr<IWeeklyBonusElementSource> source,
                                                    std::shared_ptr<WordGameFeatureElement> element) {
    source_ = std::move(source);
    element_ = std::move(element);
}

std::int32_t WeeklyBonusDropdownIconController::ReceivedLetters() const {
    std::int32_t received = 0;
    for (const std::int32_t id : source_->LetterIds()) {
        received += source_->IsLetterItemAvailable(id) ? 1 : 0;
    }
    return received;
}

// The amount goes on top of the letters already available: with 2 of 5 available and an amount of
// 1 the text is "3/5". A campaign without letters leaves counted_ false, so UpdateState tries
// again.
void WeeklyBonusDropdownIconController::ShowCount(std::int32_t amount, bool animated) {
    if (!element_ || !source_ || !source_->HasCurrentCampaign()) {
        return;
    }
    const auto letters = static_cast<std::int32_t>(source_->LetterIds().size());
    if (letters < 1) {
        return;
    }
    counted_ = true;
    const std::string text = std::to_string(ReceivedLetters() + amount) + "/" + std::to_string(letters);
    if (animated) {
        element_->UpdateWordGameDropdownAnimated(text, 0);
    } else {
        element_->UpdateWordGameDropdownInstantly(text);
    }
}

void WeeklyBonusDropdownIconController::Start() {
    ShowCount(0, false);
    if (element_) {
        Engine::ObjectPtr<WeeklyBonusDropdownIconController> self(this);
        click_ = element_->FeatureClick().Subscribe([self] {
            if (WeeklyBonusDropdownIconController* controller = self.Get()) {
                controller->FeatureButtonClicked();
            }
        });
    }
    UpdateState();
}

void WeeklyBonusDropdownIconController::OnDestroy() {
    click_.Dispose();
}

void WeeklyBonusDropdownIconController::Update() {
    Advance(Engine::Time::DeltaTime());
}

void WeeklyBonusDropdownIconController::UpdateState() {
    if (!element_) {
        return;
    }
    const bool shown = source_ && source_->IsInitialized() && source_->IsEnabled() && source_->HasCurrentCampaign();
    element_->SetVisibleElement(shown);
    // A campaign that came after the start gets its count with the first refresh that finds it.
    if (shown && !counted_) {
        ShowCount(0, false);
    }
}

void WeeklyBonusDropdownIconController::UpdateCounter(std::int32_t letterId, float delay, std::int32_t amount) {
    if (element_) {
        element_->SetVisibleElement(true);
    }
    if (!source_ || !source_->IsEnabled()) {
        return;
    }
    // With saves an amount of 0 is queued, so the delayed text is a plain recount at the end of
    // the wait. Without saves the amount is added, and a letter already available queues nothing.
    if (source_->IsUsingSaves()) {
        counters_.push_back({delay, 0});
    } else if (!source_->IsLetterItemAvailable(letterId)) {
        counters_.push_back({delay, amount});
    }
}

void WeeklyBonusDropdownIconController::FeatureButtonClicked() {
    if (!source_ || !source_->IsEnabled() || !source_->HasCurrentCampaign()) {
        return;
    }
    std::shared_ptr<const Funnel> funnel = source_->SendIconClicked();
    // The click is reported even when the queue is busy; the placement is then dropped, not kept
    // for later.
    if (!source_->IsPlacementQueueBusy()) {
        source_->InvokePlacement(PlacementId, std::move(funnel));
    }
}

void WeeklyBonusDropdownIconController::Advance(float seconds) {
    sinceRefresh_ += seconds;
    if (sinceRefresh_ >= RefreshInterval) {
        sinceRefresh_ = 0;
        UpdateState();
    }
    for (std::size_t i = 0; i < counters_.size();) {
        counters_[i].wait -= seconds;
        if (counters_[i].wait > 0) {
            ++i;
            continue;
        }
        // The entry is copied and erased before it is shown, and i stays put because the next
        // entry has moved into its place.
        const std::int32_t amount = counters_[i].amount;
        counters_.erase(counters_.begin() + static_cast<std::ptrdiff_t>(i));
        ShowCount(amount, true);
    }
}

} // namespace Corvella::Tillora::Presentation
