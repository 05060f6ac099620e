/*
 * Lets a test steer the mediation SDK and look at what it did. The methods work on the one state_:
 * some script answers, set flags or change a unit's record, some raise ad events, and the queries
 * read the result back. SetNextAnswer and ExpireAd create the entry of an ad unit they do not
 * know, while the queries use find and leave the map as it is.
 */
#include "platform/ads/MediationSdkState.h"

#include <algorithm>

namespace Corvella::Engine {

// Each call appends to the unit's script, so a second call adds an answer and does not replace the
// first.
void MediationSdk::SetNextAnswer(const std::string& adUnitId, Answer answer) {
    state_->units[adUnitId].Scripted.push_back(std::move(answer));
}

void MediationSdk::HoldAnswers(bool hold) {
    state_->hold = hold;
}

// Takes the whole list out of the state before running it, so an answer that holds back another
// one cannot disturb this loop; the new one waits for the next release and is not counted here.
// The hold flag stays as it was.
std::int32_t MediationSdk::ReleaseHeldAnswers() {
    auto held = std::exchange(state_->held, {});
    for (auto& answer : held) {
        answer();
    }
    return static_cast<std::int32_t>(held.size());
}

void MediationSdk::ExpireAd(const std::string& adUnitId) {
    State::Unit& unit = state_->units[adUnitId];
    // HadExpired is set only when a ready ad was really dropped; a unit without one keeps its old
    // flag.
    if (unit.ReadyAd) {
        unit.ReadyAd.reset();
        unit.HadExpired = true;
    }
}

void MediationSdk::DropEvents(SdkEvent event, bool drop) {
    if (drop) {
        state_->dropped.insert(event);
    } else {
        state_->dropped.erase(event);
    }
}

void MediationSdk::RaiseForUnit(SdkAdFormat format, SdkEvent event, const std::string& adUnitId) {
    HouseCreative creative;
    creative.Title = "Other";
    creative.NetworkPlacement = "house-other";
    creative.CreativeId = "house-other-creative";
    const SdkAdRecord record = state_->MakeRecord(adUnitId, format, creative);
    // The lambda gets its own copies of the id and the record, so it does not depend on this
    // call's locals. Unlike ClickAd, it does not ask Sends before raising.
    state_->Later([format, event, adUnitId, record](State& self) {
        SdkAdEvents& events = self.EventsOf(format);
        const SdkErrorRecord error{NoFillCode, "No fill", {}};
        switch (event) {
        case SdkEvent::Loaded:
            events.Loaded.Raise(adUnitId, record);
            break;
        case SdkEvent::LoadFailed:
            events.LoadFailed.Raise(adUnitId, error);
            break;
        case SdkEvent::CreativeReviewId:
            events.CreativeReviewId.Raise(adUnitId, "review-other", record);
            break;
        case SdkEvent::Clicked:
            events.Clicked.Raise(adUnitId, record);
            break;
        case SdkEvent::RevenuePaid:
            events.RevenuePaid.Raise(adUnitId, record);
            break;
        case SdkEvent::Displayed:
            events.Displayed.Raise(adUnitId, record);
            break;
        case SdkEvent::Hidden:
            events.Hidden.Raise(adUnitId, record);
            break;
        case SdkEvent::DisplayFailed:
            events.DisplayFailed.Raise(adUnitId, error, record);
            break;
        case SdkEvent::ReceivedReward:
            events.ReceivedReward.Raise(adUnitId, SdkReward{"coins", 1}, record);
            break;
        case SdkEvent::Expanded:
            events.Expanded.Raise(adUnitId, record);
            break;
        case SdkEvent::Collapsed:
            events.Collapsed.Raise(adUnitId, record);
            break;
        }
    });
}

void MediationSdk::FailNextInitialization() {
    state_->failNextInitialization = true;
}

void MediationSdk::SetOffline(bool offline) {
    state_->offline = offline;
}

void MediationSdk::SetFill(MediationSdkOptions::Fill fill) {
    state_->options.AdFill = fill;
}

bool MediationSdk::CloseAd() {
    return state_->Close();
}

bool MediationSdk::FinishAd() {
    if (!state_->shown) {
        return false;
    }
    state_->EndCountdown();
    state_->RefreshCountdown();
    return true;
}

bool MediationSdk::IsAdShowing() const {
    return state_->shown.has_value();
}

std::string MediationSdk::ShownAdTitle() const {
    return state_->shown ? state_->shown->Ad.Creative.Title : std::string();
}

double MediationSdk::ShownAdRemaining() const {
    // A countdown that overshot to -0.02 reads as 0.0, the same as no ad; IsAdShowing tells the
    // two apart.
    return state_->shown ? std::max(0.0, state_->shown->Remaining) : 0.0;
}

// The shown ad is tried first, then the unit's banner, which must exist, be shown and have an ad.
// True means there was something to click, even when Sends held the event back.
bool MediationSdk::ClickAd(const std::string& adUnitId) {
    if (state_->shown && state_->shown->AdUnitId == adUnitId) {
        if (state_->Sends(SdkEvent::Clicked)) {
            // Copied before raising, so the handlers' record stays valid even if one of them
            // changes or empties shown.
            const SdkAdRecord record = state_->shown->Ad.Record;
            state_->EventsOf(state_->shown->Format).Clicked.Raise(adUnitId, record);
        }
        return true;
    }
    const auto it = state_->units.find(adUnitId);
    if (it == state_->units.end() || !it->second.Banner || !it->second.Banner->Shown || !it->second.BannerAd) {
        return false;
    }
    if (state_->Sends(SdkEvent::Clicked)) {
        const SdkAdRecord record = it->second.BannerAd->Record;
        state_->banners.Clicked.Raise(adUnitId, record);
    }
    return true;
}

bool MediationSdk::IsDebuggerShowing() const {
    return state_->debugger.Get() != nullptr;
}

bool MediationSdk::CloseDebugger() {
    return state_->CloseDebuggerLayer();
}

std::int32_t MediationSdk::LoadCalls(const std::string& adUnitId) const {
    const auto it = state_->units.find(adUnitId);
    return it == state_->units.end() ? 0 : it->second.Loads;
}

std::int32_t MediationSdk::InitializeCalls() const {
    return state_->initializeCalls;
}

const std::vector<MediationSdk::ShowCall>& MediationSdk::ShowCalls() const {
    return state_->showCalls;
}

std::optional<MediationSdk::BannerState> MediationSdk::Banner(const std::string& adUnitId) const {
    const auto it = state_->units.find(adUnitId);
    if (it == state_->units.end()) {
        return std::nullopt;
    }
    return it->second.Banner;
}

// An unknown unit and an unknown key both give an empty any, so the caller cannot tell them apart.
std::any MediationSdk::LocalExtraParameter(const std::string& adUnitId, const std::string& key) const {
    const auto it = state_->units.find(adUnitId);
    if (it == state_->units.end()) {
        return {};
    }
    const auto extra = it->second.Extras.find(key);
    return extra == it->second.Extras.end() ? std::any() : extra->second;
}

const std::vector<std::string>& MediationSdk::InitializedAdUnits() const {
    return state_->adUnits;
}

} // namespace Corvella::Engine
