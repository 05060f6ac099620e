#pragma once

// Our stand-in of the pre-bid SDK the mediation asks for a bid before its first load: started with the game's
// application id, it makes one request per ad slot (an interstitial, a video of 320 x 480 or a banner of
// 320 x 50), and answers each, one frame late, with a response (the bid the mediation passes on to its network)
// or an error. Main thread.
//
//   PrebidSdk prebid;                                     // installed as Current() while it lives
//   prebid.Initialize(appId);
//   auto request = prebid.CreateRequest(PrebidAdKind::Video, 320, 480, slotId, "House");
//   auto done = request->Succeeded().Subscribe([](const auto& response) { ... });
//   request->LoadAd();

#include "framework/core/Event.h"
#include "framework/core/IDisposable.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Engine {

enum class PrebidAdKind : std::int32_t { Interstitial = 0, Video = 1, Banner = 2 };

struct PrebidResponse {
    std::string SlotId;
    std::string BidId;
    double Price = 0;
};

struct PrebidError {
    std::int32_t Code = 0;
    std::string Message;
};

class PrebidRequest final : public IDisposable {
public:
    PrebidRequest(PrebidAdKind kind, std::int32_t width, std::int32_t height, std::string slotId, std::string network,
                  std::shared_ptr<PrebidError> scriptedError, std::int32_t serial);
    ~PrebidRequest() override;

    PrebidAdKind Kind() const noexcept { return kind_; }
    std::int32_t Width() const noexcept { return width_; }
    std::int32_t Height() const noexcept { return height_; }
    const std::string& SlotId() const noexcept { return slotId_; }
    // The mediation network the bid is meant for.
    const std::string& Network() const noexcept { return network_; }
    bool IsLoadStarted() const noexcept { return loadStarted_; }
    bool IsDisposed() const noexcept { return disposed_; }

    Event<std::shared_ptr<const PrebidResponse>>& Succeeded() noexcept { return succeeded_; }
    Event<std::shared_ptr<const PrebidError>>& Failed() noexcept { return failed_; }

    // Starts the request once; its answer comes with the next frame (at once without an engine). A disposed
    // request answers nothing.
    void LoadAd();
    void Dispose() override { disposed_ = true; }

private:
    PrebidAdKind kind_;
    std::int32_t width_;
    std::int32_t height_;
    std::string slotId_;
    std::string network_;
    std::shared_ptr<PrebidError> error_;
    std::int32_t serial_;
    bool loadStarted_ = false;
    bool disposed_ = false;
    Event<std::shared_ptr<const PrebidResponse>> succeeded_;
    Event<std::shared_ptr<const PrebidError>> failed_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class PrebidSdk {
public:
    PrebidSdk();
    ~PrebidSdk();
    PrebidSdk(const PrebidSdk&) = delete;
    PrebidSdk& operator=(const PrebidSdk&) = delete;

    // The newest live one, or null.
    static PrebidSdk* Current() noexcept;

    // An empty id leaves it uninitialized.
    void Initialize(const std::string& appId);
    // std::runtime_error while the test handle asks it to raise.
    bool IsInitialized() const;
    const std::string& AppId() const noexcept { return appId_; }

    std::shared_ptr<PrebidRequest> CreateRequest(PrebidAdKind kind, std::int32_t width, std::int32_t height,
                                                 std::string slotId, std::string network);

    // --- the test handle ---
    // The next request answers this error instead of a response.
    void FailNextRequest(std::int32_t code, std::string message);
    // IsInitialized raises while set.
    void RaiseOnIsInitialized(bool raise) noexcept { raise_ = raise; }
    const std::vector<std::shared_ptr<PrebidRequest>>& Requests() const noexcept { return requests_; }

private:
    PrebidSdk* previous_ = nullptr;
    std::string appId_;
    bool raise_ = false;
    std::deque<std::shared_ptr<PrebidError>> failures_;
    std::vector<std::shared_ptr<PrebidRequest>> requests_;
};

} // namespace Corvella::Engine
