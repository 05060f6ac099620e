/*
 * Collects profile changes from messages and posts them from the frame update. The Receive
 * overloads store the latest values, Update copies them into a Sent and marks the service busy,
 * SendAsync posts that copy, and Finish clears what was delivered and ends the busy state. The
 * waiting values, the busy flag and the last start time are shared under mutex_, which is not held
 * while the request is sent.
 */
#include "app/infrastructure/UpdateProfileService.h"

#include "backend/http/HttpContent.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/UpdateExtensions.h"
#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/json/JsonText.h"

#include <nlohmann/json.hpp>

namespace Corvella::Tillora {

namespace {

// Passes the pointer through, so a check can sit directly inside an argument list, as in Create.
template <typename T> std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name) {
    if (!value) {
        throw ArgumentNullException(name);
    }
    return value;
}

} // namespace

std::shared_ptr<UpdateProfileService>
UpdateProfileService::Create(std::shared_ptr<Logging::ILogger> logger,
                             std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                             std::shared_ptr<IUpdateProvider> updateProvider, std::shared_ptr<IMessenger> messenger,
                             std::shared_ptr<IClock> clock, UpdateProfileServiceOptions options) {
    Required(httpClientFactory, "httpClientFactory");
    Required(updateProvider, "updateProvider");
    // The constructor is private, which rules out make_shared. The object must be owned by a
    // shared_ptr before the steps below, because the frame callback and Update both take weak
    // pointers to it.
    std::shared_ptr<UpdateProfileService> service(
        new UpdateProfileService(Required(std::move(logger), "logger"), Required(std::move(messenger), "messenger"),
                                 Required(std::move(clock), "clock"), std::move(options)));
    MessengerExtensions::Register<UsernameChangedMessage>(*service->messenger_, *service);
    MessengerExtensions::Register<AvatarChangedMessage>(*service->messenger_, *service);
    service->httpClient_ = httpClientFactory->CreateClient(ClientName);
    service->httpClient_->SetBaseAddress(Http::Uri(service->options_.ServiceUrl));
    service->httpClient_->SetTimeout(Timeout);
    // The frames reach the service without keeping it alive.
    service->updateSubscription_ =
        UpdateExtensions::Subscribe(*updateProvider, [weak = std::weak_ptr<UpdateProfileService>(service)] {
            if (auto self = weak.lock()) {
                self->Update();
            }
        });
    return service;
}

UpdateProfileService::UpdateProfileService(std::shared_ptr<Logging::ILogger> logger,
                                           std::shared_ptr<IMessenger> messenger, std::shared_ptr<IClock> clock,
                                           UpdateProfileServiceOptions options)
    : logger_(std::move(logger)), messenger_(std::move(messenger)), clock_(std::move(clock)),
      options_(std::move(options)) {}

// Repeats the disposal for an owner that never called Dispose; after an explicit one, the
// IsDisposed check makes the second call return early.
UpdateProfileService::~UpdateProfileService() {
    // The registrations hold this object without owning it.
    MessengerExtensions::UnregisterAll(*messenger_, *this);
    Dispose(true);
}

void UpdateProfileService::Dispose(bool disposing) {
    if (IsDisposed()) {
        return;
    }
    if (disposing) {
        // The frame subscription ends before the client is disposed, so that frames stop asking
        // for requests first.
        if (updateSubscription_) {
            updateSubscription_->Dispose();
            updateSubscription_.reset();
        }
        if (httpClient_) {
            httpClient_->Dispose();
        }
    }
    Disposable::Dispose(disposing);
}

// Only the newest name is kept: two changes between requests send just the second. An empty name
// reads as nothing waiting.
void UpdateProfileService::Receive(UsernameChangedMessage& message) {
    std::lock_guard lock(mutex_);
    username_ = message.Username();
}

void UpdateProfileService::Receive(AvatarChangedMessage& message) {
    std::lock_guard lock(mutex_);
    avatarIndex_ = message.AvatarIndex();
}

bool UpdateProfileService::IsBusy() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

// Either value may be absent, and the comma is written only when both are there: (NoAvatar, "Ann")
// gives {"name" : "Ann"}, and (3, "") gives {"avatar" : 3}. The JSON library quotes and escapes
// the name, so a quotation mark in it cannot end the string early.
std::string UpdateProfileService::Body(std::int32_t avatarIndex, const std::string& username) {
    std::string body = "{";
    if (avatarIndex != NoAvatar) {
        body += "\"avatar\" : " + std::to_string(avatarIndex);
    }
    if (!username.empty()) {
        if (avatarIndex != NoAvatar) {
            body += ",";
        }
        // A name that is not valid UTF-8 is sent with replacement characters rather than refused.
        body +=
            "\"name\" : " + Json::JsonValue(username).dump(-1, ' ', false, Json::JsonValue::error_handler_t::replace);
    }
    body += "}";
    return body;
}

void UpdateProfileService::Update() {
    Sent sent;
    {
        std::lock_guard lock(mutex_);
        if (IsDisposed() || busy_ || (username_.empty() && avatarIndex_ == NoAvatar)) {
            return;
        }
        // Called with mutex_ held, so the callback must not call back into IsBusy or Receive: the
        // mutex is not recursive. Being offline returns before the start time is set, so it does
        // not use up the retry interval.
        if (options_.IsInternetReachable && !options_.IsInternetReachable()) {
            return;
        }
        const auto now = clock_->Monotonic();
        // Measured from the start of the previous request, whatever its outcome. With one begun at
        // 100 s, a frame at 109.9 s returns and one at 110 s may send. The first request has no
        // earlier time and goes without waiting.
        if (lastUpdateTime_ && now - *lastUpdateTime_ < RetryInterval) {
            return;
        }
        busy_ = true;
        lastUpdateTime_ = now;
        // Copied rather than moved: the fields must keep their values in case the request fails,
        // and Finish compares them with this copy.
        sent.AvatarIndex = avatarIndex_;
        sent.Username = username_;
    }
    // Started after the lock is released, because Finish locks the same mutex and may be reached
    // before this call returns if the send completes at once.
    Forget(SendAsync(shared_from_this(), std::move(sent)), [self = weak_from_this()](std::exception_ptr error) {
        if (auto service = self.lock()) {
            service->logger_->LogError("Unable to send an update name and avatar request: {Error}",
                                       ExceptionMessage(error));
        }
    });
}

// Takes the service as a shared_ptr by value, which the coroutine keeps across its suspension, so
// the service outlives the request even if its owner lets go.
Task<> UpdateProfileService::SendAsync(std::shared_ptr<UpdateProfileService> self, Sent sent) {
    const std::string address =
        std::string(RelativePath) + "?v=" + self->options_.Version + "&p=" + self->options_.PlatformName;
    auto request = std::make_shared<Http::HttpRequestMessage>(Http::HttpMethods::Post, address);
    request->Headers().TryAddWithoutValidation("xquid", HashUtility::GenerateHash32());
    request->SetContent(
        std::make_shared<Http::StringContent>(Body(sent.AvatarIndex, sent.Username), "application/json"));
    bool succeeded = false;
    try {
        auto send = self->httpClient_->SendAsync(request, {});
        Http::HttpResponsePtr response = co_await send;
        succeeded = response->IsSuccessStatusCode();
        if (!succeeded) {
            self->logger_->LogError("Unable to send an update name and avatar request. Status code: {StatusCode}",
                                    response->StatusCode());
        }
        response->Dispose();
    } catch (...) {
        self->logger_->LogError("Unable to send an update name and avatar request: {Error}",
                                ExceptionMessage(std::current_exception()));
    }
    request->Dispose();
    self->Finish(sent, succeeded);
}

// Each value is compared on its own. If avatar 3 and "Ann" were sent and the name became "Bea"
// meanwhile, the avatar is cleared and "Bea" waits. After a failure both stay, and only busy_ is
// reset.
void UpdateProfileService::Finish(const Sent& sent, bool succeeded) {
    std::lock_guard lock(mutex_);
    if (succeeded) {
        // Only what was sent is settled: a change that came in meanwhile waits for the next request.
        if (avatarIndex_ == sent.AvatarIndex) {
            avatarIndex_ = NoAvatar;
        }
        if (username_ == sent.Username) {
            username_.clear();
        }
    }
    busy_ = false;
}

} // namespace Corvella::Tillora
