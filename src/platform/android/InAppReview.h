#pragma once

// The store's in-app review flow: first request the review information, then launch the flow with it. Each
// step is an operation that completes once, successfully with its result or with the review service's error
// code. `ScriptedReviewManager` is the desktop stand-in: its operations end at once (or are held) as scripted,
// so that tests and the game can walk every outcome. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvella {

enum class ReviewErrorCode : std::int32_t {
    NoError = 0,
    ErrorRequestingFlow = 1,
    ErrorLaunchingFlow = 2,
    PlayStoreNotFound = 3,
};

// "NoError", "ErrorRequestingFlow", "ErrorLaunchingFlow", "PlayStoreNotFound"; the number for other values.
std::string ToString(ReviewErrorCode code);

// What a successful request hands to the launch.
struct PlayReviewInfo {
    std::string token;
};

// The launch has no result of its own.
struct VoidResult {};

template <typename T> class PlayAsyncOperation {
public:
    explicit PlayAsyncOperation(std::string typeName) : typeName_(std::move(typeName)) {}

    // The operation's type name, as errors report it.
    const std::string& TypeName() const noexcept { return typeName_; }
    bool IsDone() const noexcept { return done_; }
    bool IsSuccessful() const noexcept { return done_ && error_ == ReviewErrorCode::NoError; }
    ReviewErrorCode Error() const noexcept { return error_; }
    // The result of a successful operation; throws std::logic_error otherwise (or the scripted failure).
    T GetResult() const {
        if (resultFailure_) {
            throw std::runtime_error(*resultFailure_);
        }
        if (!IsSuccessful() || !result_) {
            throw std::logic_error(typeName_ + " has no result");
        }
        return *result_;
    }
    // Runs once the operation is done (at once when it already is).
    void OnCompleted(std::function<void()> callback) {
        if (done_) {
            callback();
        } else {
            completed_.push_back(std::move(callback));
        }
    }

    // For the service that runs it. Only the first completion counts.
    void Succeed(T result) { Finish(std::move(result), ReviewErrorCode::NoError); }
    void Fail(ReviewErrorCode error) {
        Finish(std::nullopt, error == ReviewErrorCode::NoError ? ReviewErrorCode::ErrorRequestingFlow : error);
    }
    // Completes successfully, but taking the result fails with `message`.
    void SucceedWithBrokenResult(std::string message) {
        resultFailure_ = std::move(message);
        Finish(std::nullopt, ReviewErrorCode::NoError);
    }

private:
    void Finish(std::optional<T> result, ReviewErrorCode error) {
        if (done_) {
            return;
        }
        done_ = true;
        result_ = std::move(result);
        error_ = error;
        for (auto& callback : std::exchange(completed_, {})) {
            callback();
        }
    }

    std::string typeName_;
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    std::optional<T> result_;
    std::optional<std::string> resultFailure_;
    std::vector<std::function<void()>> completed_;
};

class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    virtual std::shared_ptr<PlayAsyncOperation<PlayReviewInfo>> RequestReviewFlow() = 0;
    virtual std::shared_ptr<PlayAsyncOperation<VoidResult>> LaunchReviewFlow(const PlayReviewInfo& info) = 0;
};

// The stand-in. By default both steps succeed at once; a script changes the outcome of the next flows.
class ScriptedReviewManager final : public IReviewManager {
public:
    enum class Outcome : std::int32_t {
        Succeed = 0,
        // The request fails with `code`.
        FailRequest = 1,
        // The request succeeds, the launch fails with `code`.
        FailLaunch = 2,
        // The request succeeds, but its result cannot be taken.
        BrokenResult = 3,
        // The request never completes by itself (see Pending).
        Hold = 4,
    };

    Outcome outcome = Outcome::Succeed;
    ReviewErrorCode code = ReviewErrorCode::ErrorLaunchingFlow;

    std::shared_ptr<PlayAsyncOperation<PlayReviewInfo>> RequestReviewFlow() override;
    std::shared_ptr<PlayAsyncOperation<VoidResult>> LaunchReviewFlow(const PlayReviewInfo& info) override;

    std::int32_t Requests() const noexcept { return requests_; }
    std::int32_t Launches() const noexcept { return launches_; }
    // The request held by Outcome::Hold, or null.
    const std::shared_ptr<PlayAsyncOperation<PlayReviewInfo>>& Pending() const noexcept { return pending_; }

private:
    std::int32_t requests_ = 0;
    std::int32_t launches_ = 0;
    std::shared_ptr<PlayAsyncOperation<PlayReviewInfo>> pending_;
};

} // namespace Corvella
