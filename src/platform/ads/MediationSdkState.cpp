/*
 * Decides what a load answers and carries an ad from load to show to close. Decide settles the
 * outcome at once, but the answer goes through Deliver, which holds it or passes it to Later; only
 * then does the unit take the ad and the event go out. Show moves the ready ad out of its unit
 * into shown, Update runs its countdown, and Close ends it. Banners loop: LoadBannerNow sets the
 * time of the next load and Update starts it. Countdowns and banner refreshes therefore need
 * Update to be called regularly.
 */
#include "platform/ads/MediationSdkState.h"

#include "platform/engine/EngineRuntime.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Engine {

double MediationSdkDetail::SdkNow() {
    EngineRuntime* runtime = EngineRuntime::Current();
    return runtime ? runtime->UnscaledTime() : 0.0;
}

using namespace MediationSdkDetail;

namespace {

std::string CountdownWholeSeconds(double seconds) {
    // Rounds up, so 4.2 shows as 5 and 0 appears only at the end. The 1e-9 keeps a rounding error
    // from adding a second: 4.0000000001 still shows as 4.
    return std::to_string(static_cast<std::int64_t>(std::ceil(std::max(0.0, seconds) - 1e-9)));
}

} // namespace

SdkAdEvents& MediationSdk::State::EventsOf(SdkAdFormat format) {
    switch (format) {
    case SdkAdFormat::Interstitial:
        return interstitials;
    case SdkAdFormat::Rewarded:
        return rewarded;
    case SdkAdFormat::Banner:
        break;
    }
    return banners;
}

// Runs with the next frame (at once without an engine), while the SDK lives.
void MediationSdk::State::Later(std::function<void(State&)> work) {
    std::weak_ptr<State> weak = weak_from_this();
    auto run = [weak, work = std::move(work)] {
        if (const auto self = weak.lock()) {
            work(*self);
        }
    };
    // Without an engine the work runs before Later returns, so callers here finish their own
    // changes to the state first.
    if (EngineRuntime* runtime = EngineRuntime::Current()) {
        runtime->MainThreadContext().Post(std::move(run));
    } else {
        run();
    }
}

SdkAdRecord MediationSdk::State::MakeRecord(const std::string& adUnitId, SdkAdFormat format,
                                            const HouseCreative& creative) {
    SdkAdRecord record;
    record.AdUnitIdentifier = adUnitId;
    record.Format = ToSdkLabel(format);
    record.NetworkName = creative.Network;
    record.NetworkPlacement = creative.NetworkPlacement;
    // The serial grows with each record made here, so two fills of one creative differ.
    // BannerSerial reads it back from behind the last dash, so the two must keep the same format.
    record.CreativeIdentifier = creative.CreativeId + "-" + std::to_string(++serial);
    record.Revenue = creative.Revenue;
    record.RevenuePrecision = creative.Precision;
    record.Latency = creative.Latency;
    record.DspName = creative.DspName;
    record.WaterfallName = creative.WaterfallName;
    record.Title = creative.Title;
    return record;
}

SdkAdRecord MediationSdk::State::EmptyRecord(const std::string& adUnitId, SdkAdFormat format) const {
    SdkAdRecord record;
    record.AdUnitIdentifier = adUnitId;
    record.Format = ToSdkLabel(format);
    return record;
}

// What a load of the unit answers now: a ready ad, or an error.
std::variant<MediationSdk::State::Ready, SdkErrorRecord> MediationSdk::State::Decide(const std::string& adUnitId,
                                                                                     SdkAdFormat format) {
    // This creates the unit if needed, and the load is counted even when it then fails.
    Unit& unit = units[adUnitId];
    ++unit.Loads;
    if (!initialized) {
        return SdkErrorRecord{NotInitializedCode, "The SDK is not initialized", {}};
    }
    if (std::find(adUnits.begin(), adUnits.end(), adUnitId) == adUnits.end()) {
        return SdkErrorRecord{InvalidAdUnitCode, "Invalid ad unit identifier", {}};
    }
    const std::vector<HouseCreative>& creatives = inventory.Creatives(format);
    // Scripted answers are used up in order and come before the network and fill checks, so they
    // apply even offline. One without an error code is a fill, with a stand-alone creative if the
    // inventory has none for this format.
    if (!unit.Scripted.empty()) {
        Answer answer = std::move(unit.Scripted.front());
        unit.Scripted.pop_front();
        if (answer.ErrorCode) {
            return SdkErrorRecord{*answer.ErrorCode, answer.Message, answer.NetworkMessage};
        }
        HouseCreative creative;
        if (creatives.empty()) {
            creative.Title = "House Ad";
            creative.NetworkPlacement = "house-scripted";
            creative.CreativeId = "house-scripted-creative";
        } else {
            creative = creatives[unit.NextCreative++ % creatives.size()];
        }
        return Fill(adUnitId, format, creative);
    }
    if (!Online()) {
        return SdkErrorRecord{NoNetworkCode, "No network", {}};
    }
    if (options.AdFill == MediationSdkOptions::Fill::None || creatives.empty()) {
        return SdkErrorRecord{NoFillCode, "No fill", {}};
    }
    // Creatives take turns within a unit: with three, successive fills use 0, 1, 2, then 0 again.
    // Scripted fills move the same counter.
    return Fill(adUnitId, format, creatives[unit.NextCreative++ % creatives.size()]);
}

MediationSdk::State::Ready MediationSdk::State::Fill(const std::string& adUnitId, SdkAdFormat format,
                                                     const HouseCreative& creative) {
    Ready ready;
    ready.Record = MakeRecord(adUnitId, format, creative);
    ready.Creative = creative;
    // The lifetime runs from the decision, so time an answer spends held counts against it.
    ready.ExpiresAt = SdkNow() + static_cast<double>(creative.Lifetime.count());
    return ready;
}

void MediationSdk::State::Deliver(std::function<void(State&)> answer) {
    if (hold) {
        // The queue belongs to the state, so a strong pointer in it would keep the state alive
        // through itself.
        std::weak_ptr<State> weak = weak_from_this();
        held.push_back([weak, answer = std::move(answer)] {
            if (const auto self = weak.lock()) {
                answer(*self);
            }
        });
        return;
    }
    Later(std::move(answer));
}

// A failed load leaves an ad that is already ready in place; only a fill replaces it and clears
// HadExpired. Sends guards just the events, so the unit changes even when an event is dropped.
void MediationSdk::State::LoadFullscreen(const std::string& adUnitId, SdkAdFormat format) {
    auto decided = Decide(adUnitId, format);
    Deliver([adUnitId, format, decided = std::move(decided)](State& self) {
        if (const auto* ready = std::get_if<Ready>(&decided)) {
            Unit& unit = self.units[adUnitId];
            unit.ReadyAd = *ready;
            unit.HadExpired = false;
            if (self.Sends(SdkEvent::Loaded)) {
                self.EventsOf(format).Loaded.Raise(adUnitId, ready->Record);
            }
        } else if (self.Sends(SdkEvent::LoadFailed)) {
            self.EventsOf(format).LoadFailed.Raise(adUnitId, std::get<SdkErrorRecord>(decided));
        }
    });
}

// The format must match too, so a rewarded show cannot use an interstitial ad. Readiness ends
// exactly at ExpiresAt, the instant from which Update discards the ad.
bool MediationSdk::State::IsReady(const std::string& adUnitId, SdkAdFormat format) const {
    const auto it = units.find(adUnitId);
    return it != units.end() && it->second.ReadyAd && it->second.ReadyAd->Record.Format == ToSdkLabel(format) &&
           SdkNow() < it->second.ReadyAd->ExpiresAt;
}

// Each call is logged, even one that fails. A failed show does not use up the unit's ready ad and
// is reported through DisplayFailed.
void MediationSdk::State::Show(SdkAdFormat format, const std::string& adUnitId, const std::string& placement,
                               const std::string& customData) {
    showCalls.push_back({adUnitId, placement, customData});
    Unit& unit = units[adUnitId];
    SdkAdRecord record = unit.ReadyAd ? unit.ReadyAd->Record : EmptyRecord(adUnitId, format);
    record.Placement = placement;
    std::optional<SdkErrorRecord> error;
    if (shown) {
        error = SdkErrorRecord{FullscreenAdAlreadyShowingCode, "Another fullscreen ad is already showing", {}};
    } else if (!IsReady(adUnitId, format)) {
        // Either Update has already removed the ad and left HadExpired, or the time has passed
        // since the last Update.
        const bool expired = unit.HadExpired || (unit.ReadyAd && SdkNow() >= unit.ReadyAd->ExpiresAt);
        error = expired ? SdkErrorRecord{DisplayFailedCode, "Ad display failed", "The ad is not ready: it expired"}
                        : SdkErrorRecord{FullscreenAdNotReadyCode, "Ad not ready", {}};
    }
    if (error) {
        Later([format, adUnitId, error = *error, record](State& self) {
            if (self.Sends(SdkEvent::DisplayFailed)) {
                self.EventsOf(format).DisplayFailed.Raise(adUnitId, error, record);
            }
        });
        return;
    }
    // The ad is used up here, so a second show needs another load. shown is filled before the
    // layer exists, so another Show in the same frame gets the already-showing error.
    Ready ad = *unit.ReadyAd;
    unit.ReadyAd.reset();
    ad.Record.Placement = placement;
    Shown next;
    next.Format = format;
    next.AdUnitId = adUnitId;
    next.Ad = ad;
    next.Remaining = static_cast<double>(ad.Creative.Length.count());
    shown = std::move(next);
    Later([adUnitId](State& self) {
        // Close may have run since the call, or another ad may have taken its place.
        if (!self.shown || self.shown->AdUnitId != adUnitId) {
            return;
        }
        self.BuildAdLayer();
        if (EngineRuntime* runtime = EngineRuntime::Current()) {
            runtime->SetPause(true);
        }
        // These are copies because a Displayed listener may call Close, which empties shown while
        // the later events still need the data.
        const SdkAdFormat shownFormat = self.shown->Format;
        const SdkAdRecord shownRecord = self.shown->Ad.Record;
        SdkAdEvents& events = self.EventsOf(shownFormat);
        if (self.Sends(SdkEvent::Displayed)) {
            events.Displayed.Raise(adUnitId, shownRecord);
        }
        if (self.Sends(SdkEvent::RevenuePaid)) {
            events.RevenuePaid.Raise(adUnitId, shownRecord);
        }
        if (self.Sends(SdkEvent::CreativeReviewId)) {
            events.CreativeReviewId.Raise(adUnitId, "review-" + shownRecord.CreativeIdentifier, shownRecord);
        }
    });
}

std::string MediationSdk::State::CountdownText() const {
    if (!shown) {
        return {};
    }
    const bool rewardedAd = shown->Format == SdkAdFormat::Rewarded;
    if (shown->Remaining <= 0) {
        return rewardedAd ? RewardEarnedText : "";
    }
    return std::string(rewardedAd ? "Reward in " : "Close in ") + CountdownWholeSeconds(shown->Remaining);
}

// Needs shown to be set. Ended keeps the reward to one per ad however often this runs, and the
// Layer test withholds it while the ad is not on screen.
void MediationSdk::State::EndCountdown() {
    shown->Remaining = 0;
    if (shown->Ended) {
        return;
    }
    shown->Ended = true;
    if (shown->Format == SdkAdFormat::Rewarded && shown->Layer && Sends(SdkEvent::ReceivedReward)) {
        const std::string adUnitId = shown->AdUnitId;
        const SdkAdRecord record = shown->Ad.Record;
        rewarded.ReceivedReward.Raise(adUnitId, SdkReward{"coins", 1}, record);
    }
}

// A reward listener may have closed the ad just before Update calls this, hence the first test.
// The label is touched only when its text changes, about once a second.
void MediationSdk::State::RefreshCountdown() {
    if (!shown) {
        return;
    }
    std::string text = CountdownText();
    if (text != shown->CountdownText) {
        shown->CountdownText = text;
        if (UI::TextLabel* label = shown->Countdown.Get()) {
            label->SetText(std::move(text));
        }
    }
}

bool MediationSdk::State::Close() {
    if (!shown) {
        return false;
    }
    // shown is emptied before Hidden is raised, so a listener can show the next ad at once.
    Shown closing = std::move(*shown);
    shown.reset();
    if (GameObject* layer = closing.Layer.Get()) {
        Object::Destroy(layer);
    }
    SdkCover(debugger.Get() != nullptr);
    // The platform resumes the application before the SDK reports the ad hidden.
    if (EngineRuntime* runtime = EngineRuntime::Current()) {
        runtime->SetPause(false);
    }
    if (Sends(SdkEvent::Hidden)) {
        EventsOf(closing.Format).Hidden.Raise(closing.AdUnitId, closing.Ad.Record);
    }
    return true;
}

// --- banners ---
void MediationSdk::State::LoadBannerNow(const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    // A banner has one load under way at a time. Delivery clears the flag, so a held answer blocks
    // further loads until it is released.
    if (!unit.Banner || unit.Banner->Destroyed || unit.BannerLoadPending) {
        return;
    }
    unit.BannerLoadPending = true;
    unit.NextBannerLoad.reset();
    ++unit.Banner->Loads;
    auto decided = Decide(adUnitId, SdkAdFormat::Banner);
    Deliver([adUnitId, decided = std::move(decided)](State& self) {
        Unit& target = self.units[adUnitId];
        target.BannerLoadPending = false;
        // The banner may have been destroyed while the answer was on its way.
        if (!target.Banner || target.Banner->Destroyed) {
            return;
        }
        if (const auto* ready = std::get_if<Ready>(&decided)) {
            target.BannerAd = *ready;
            target.BannerAd->Record.Placement = target.Banner->Placement;
            target.Banner->Title = ready->Creative.Title;
            // A refresh of 0 leaves the next load unset, so Update does not replace this ad.
            if (ready->Creative.Refresh.count() > 0) {
                target.NextBannerLoad = SdkNow() + static_cast<double>(ready->Creative.Refresh.count());
            }
            const SdkAdRecord record = target.BannerAd->Record;
            if (self.Sends(SdkEvent::Loaded)) {
                self.banners.Loaded.Raise(adUnitId, record);
            }
            self.PresentBanner(adUnitId);
        } else {
            // A failure keeps the previous ad and tries again after the delay.
            target.NextBannerLoad = SdkNow() + static_cast<double>(BannerRetryDelay.count());
            if (self.Sends(SdkEvent::LoadFailed)) {
                self.banners.LoadFailed.Raise(adUnitId, std::get<SdkErrorRecord>(decided));
            }
        }
    });
}

// Draws a shown banner's strip with its ad, and pays each ad once.
void MediationSdk::State::PresentBanner(const std::string& adUnitId) {
    Unit& unit = units[adUnitId];
    if (!unit.Banner || !unit.Banner->Shown || !unit.BannerAd) {
        return;
    }
    DrawStrip(unit);
    if (unit.PaidSerial != BannerSerial(unit)) {
        // Noted before the event, so a listener that presents the banner again does not cause a
        // second payment. Serials start at 1, so the initial -1 matches none.
        unit.PaidSerial = BannerSerial(unit);
        const SdkAdRecord record = unit.BannerAd->Record;
        if (Sends(SdkEvent::RevenuePaid)) {
            banners.RevenuePaid.Raise(adUnitId, record);
        }
    }
}

std::int32_t MediationSdk::State::BannerSerial(const Unit& unit) {
    const std::string& id = unit.BannerAd->Record.CreativeIdentifier;
    // A creative's own id may contain dashes, so the last one counts: house-scripted-creative-12
    // gives 12.
    const std::size_t dash = id.rfind('-');
    return dash == std::string::npos ? 0 : std::atoi(id.c_str() + dash + 1);
}

void MediationSdk::State::Update() {
    const double now = SdkNow();
    // A clock that steps back counts as no time passed. lastUpdate moves on even with no ad up, so
    // a new ad is not charged for idle time before it.
    const double delta = std::max(0.0, now - lastUpdate);
    lastUpdate = now;
    if (shown && shown->Layer) {
        if (!shown->Ended) {
            shown->Remaining -= delta;
            if (shown->Remaining <= 0) {
                EndCountdown();
            }
        }
        RefreshCountdown();
    }
    for (auto& [adUnitId, unit] : units) {
        if (unit.ReadyAd && now >= unit.ReadyAd->ExpiresAt) {
            unit.ReadyAd.reset();
            unit.HadExpired = true;
        }
        if (unit.Banner && !unit.Banner->Destroyed && unit.NextBannerLoad && now >= *unit.NextBannerLoad) {
            pendingBannerLoads.push_back(adUnitId);
        }
    }
    // Loads start after the walk over units, because without an engine their listeners run right
    // here and could change the map. The exchange empties the list first, so a nested Update
    // starts with a fresh one.
    for (const std::string& adUnitId : std::exchange(pendingBannerLoads, {})) {
        LoadBannerNow(adUnitId);
    }
}

} // namespace Corvella::Engine
