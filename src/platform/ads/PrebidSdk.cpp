/*
 * Answers bid requests from a script instead of a network. CreateRequest gives each request its
 * serial and the oldest queued failure, if one is waiting; LoadAd turns these into one response or
 * one error event. The answer is posted to the engine's main-thread context or, without an engine,
 * runs inside LoadAd, so handlers must be subscribed first.
 */
#include "platform/ads/PrebidSdk.h"

#include "platform/engine/EngineRuntime.h"

#include <stdexcept>

namespace Corvella::Engine {
namespace {

PrebidSdk* currentPrebid = nullptr;

void PrebidAnswerNextFrame(std::function<void()> answer) {
    if (EngineRuntime* runtime = EngineRuntime::Current()) {
        runtime->MainThreadContext().Post(std::move(answer));
    } else {
        answer();
    }
}

} // namespace

PrebidRequest::PrebidRequest(PrebidAdKind kind, std::int32_t width, std::int32_t height, std::string slotId,
                             std::string network, std::shared_ptr<PrebidError> scriptedError, std::int32_t serial)
    : kind_(kind), width_(width), height_(height), slotId_(std::move(slotId)), network_(std::move(network)),
      error_(std::move(scriptedError)), serial_(serial) {}

PrebidRequest::~PrebidRequest() {
    *alive_ = false;
}

void PrebidRequest::LoadAd() {
    if (loadStarted_ || disposed_) {
        return;
    }
    loadStarted_ = true;
    std::weak_ptr<bool> alive = alive_;
    PrebidAnswerNextFrame([this, alive] {
        // The queued lambda does not keep the request alive, so alive_ must be checked before any
        // member is read: once the request is destroyed, this dangles.
        const auto held = alive.lock();
        if (!held || !*held || disposed_) {
            return;
        }
        if (error_) {
            failed_.Raise(error_);
            return;
        }
        auto response = std::make_shared<PrebidResponse>();
        response->SlotId = slotId_;
        response->BidId = "bid-" + std::to_string(serial_);
        // Serials 0, 1, 2 and 3 give the prices 0.01, 0.02, 0.03 and 0.01.
        response->Price = 0.01 * (1 + serial_ % 3);
        succeeded_.Raise(std::move(response));
    });
}

PrebidSdk::PrebidSdk() : previous_(currentPrebid) {
    currentPrebid = this;
}

PrebidSdk::~PrebidSdk() {
    // With nested SDKs, destroying the newest makes the one before it current again.
    if (currentPrebid == this) {
        currentPrebid = previous_;
    }
}

PrebidSdk* PrebidSdk::Current() noexcept {
    return currentPrebid;
}

void PrebidSdk::Initialize(const std::string& appId) {
    // An empty id changes nothing: an id set earlier stays.
    if (!appId.empty()) {
        appId_ = appId;
    }
}

bool PrebidSdk::IsInitialized() const {
    if (raise_) {
        throw std::runtime_error("The pre-bid SDK cannot tell whether it is initialized");
    }
    return !appId_.empty();
}

std::shared_ptr<PrebidRequest> PrebidSdk::CreateRequest(PrebidAdKind kind, std::int32_t width, std::int32_t height,
                                                        std::string slotId, std::string network) {
    std::shared_ptr<PrebidError> error;
    if (!failures_.empty()) {
        error = failures_.front();
        failures_.pop_front();
    }
    // The serial is the count before this request is added, so the first request is 0 and its bid
    // "bid-0".
    auto request = std::make_shared<PrebidRequest>(kind, width, height, std::move(slotId), std::move(network),
                                                   std::move(error), static_cast<std::int32_t>(requests_.size()));
    requests_.push_back(request);
    return request;
}

void PrebidSdk::FailNextRequest(std::int32_t code, std::string message) {
    auto error = std::make_shared<PrebidError>();
    error->Code = code;
    error->Message = std::move(message);
    failures_.push_back(std::move(error));
}

} // namespace Corvella::Engine
