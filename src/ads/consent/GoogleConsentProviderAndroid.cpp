/*
 * Drives the consent SDK through the Java bridge. Each request pairs a completion source with Java
 * listeners: the coroutine starts the Java call and waits, and a listener's handler completes the
 * source from whatever thread the SDK calls on. Initialization fetches the SDK's entry class,
 * activity and consent information, which the status reads and the form call then use. One mutex
 * guards these handles and the list that keeps listeners alive while Java may still call them.
 */
#include "ads/consent/GoogleConsentProviderAndroid.h"

#include "ads/consent/ConsentException.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskExtensions.h"
#include "framework/logging/LoggerExtensions.h"

#include <algorithm>
#include <functional>

namespace Corvella::Ads {

using Engine::AndroidJavaObject;
using Engine::AndroidJavaObjectPtr;
using Engine::AndroidJavaProxy;
using Engine::JavaArgs;
using Engine::JavaValue;

// A Java listener of one pending call: each of its methods feeds the call's handler.
class GoogleConsentProviderAndroid::Listener final : public AndroidJavaProxy {
public:
    using Handler = std::function<void(JavaArgs args)>;

    Listener(std::string javaInterface, std::string method, Handler handler)
        : AndroidJavaProxy(std::move(javaInterface)), method_(std::move(method)), handler_(std::move(handler)) {}

    // Answers the one method it was made for; other calls, such as those of java.lang.Object, go
    // to the base.
    JavaValue Invoke(std::string_view method, JavaArgs args) override {
        if (method != method_) {
            return AndroidJavaProxy::Invoke(method, args);
        }
        Handler handler;
        {
            // The first call takes the handler out, so a repeated callback finds none and does
            // nothing. It runs after the lock is released, and what it captured is freed when it
            // ends.
            std::lock_guard lock(mutex_);
            handler = std::exchange(handler_, nullptr);
        }
        if (handler) {
            handler(args);
        }
        return {};
    }

private:
    std::string method_;
    std::mutex mutex_;
    Handler handler_;
};

namespace {

// The form or update error's "{message} ({code})", and its code.
struct SdkError {
    std::int32_t Code = 0;
    std::string Message;
    std::string Reason() const { return Message + " (" + std::to_string(Code) + ")"; }
};

// Without an error object the code stays 0 and the message empty.
SdkError ReadError(JavaArgs args) {
    SdkError error;
    if (const AndroidJavaObjectPtr record = AndroidJavaProxy::ObjectArg(args, 0)) {
        error.Code = record->Call<std::int32_t>("getErrorCode");
        error.Message = record->Call<std::string>("getMessage");
    }
    return error;
}

// The dismissal callback comes with a null argument when the form ended without an error.
bool HasError(JavaArgs args) {
    return AndroidJavaProxy::ObjectArg(args, 0) != nullptr;
}

} // namespace

// No Java call is made here; the first ones come with Initialize.
GoogleConsentProviderAndroid::GoogleConsentProviderAndroid(std::shared_ptr<Logging::ILogger> logger,
                                                           bool tagForUnderAgeOfConsent)
    : ConsentProvider(std::move(logger)), tagForUnderAgeOfConsent_(tagForUnderAgeOfConsent) {}

GoogleConsentProviderAndroid::~GoogleConsentProviderAndroid() = default;

// Numbers outside 1 to 3, 0 among them, become Unknown rather than an invalid enumerator.
ConsentStatus GoogleConsentProviderAndroid::MapConsentStatus(std::int32_t status) noexcept {
    switch (status) {
    case 1:
        return ConsentStatus::NotRequired;
    case 2:
        return ConsentStatus::Required;
    case 3:
        return ConsentStatus::Obtained;
    default:
        return ConsentStatus::Unknown;
    }
}

// Takes the Java enum's ordinal, its place in the declaration, so this mapping depends on the
// order of the SDK's constants.
PrivacyOptionsRequirementStatus GoogleConsentProviderAndroid::MapPrivacyOptionsStatus(std::int32_t ordinal) noexcept {
    switch (ordinal) {
    case 1:
        return PrivacyOptionsRequirementStatus::NotRequired;
    case 2:
        return PrivacyOptionsRequirementStatus::Required;
    default:
        return PrivacyOptionsRequirementStatus::Unknown;
    }
}

std::size_t GoogleConsentProviderAndroid::PendingListeners() const {
    std::lock_guard lock(mutex_);
    return listeners_.size();
}

void GoogleConsentProviderAndroid::Keep(const std::shared_ptr<Listener>& listener) {
    std::lock_guard lock(mutex_);
    listeners_.push_back(listener);
}

// Compares pointers, so dropping a listener twice, or after Dispose has cleared the list, does
// nothing.
void GoogleConsentProviderAndroid::Drop(const std::shared_ptr<Listener>& listener) {
    std::lock_guard lock(mutex_);
    std::erase(listeners_, listener);
}

// Hands out its own reference, so the Java call runs outside the lock and the object outlives a
// Dispose in the meantime. The handle is null before initialization has stored it and again after
// Dispose.
AndroidJavaObjectPtr GoogleConsentProviderAndroid::ConsentInformation() const {
    std::lock_guard lock(mutex_);
    if (!consentInformation_) {
        throw InvalidOperationException("The consent information is not there.");
    }
    return consentInformation_;
}

ConsentStatus GoogleConsentProviderAndroid::GetConsentStatusCore() const {
    return MapConsentStatus(ConsentInformation()->Call<std::int32_t>("getConsentStatus"));
}

PrivacyOptionsRequirementStatus GoogleConsentProviderAndroid::GetPrivacyOptionsStatusCore() const {
    const AndroidJavaObjectPtr status =
        ConsentInformation()->Call<AndroidJavaObjectPtr>("getPrivacyOptionsRequirementStatus");
    return status ? MapPrivacyOptionsStatus(status->Call<std::int32_t>("ordinal"))
                  : PrivacyOptionsRequirementStatus::Unknown;
}

// Gives just these two answers; Unknown comes from the base before initialization.
ConsentFormStatus GoogleConsentProviderAndroid::GetConsentFormStatusCore() const {
    return ConsentInformation()->Call<bool>("isConsentFormAvailable") ? ConsentFormStatus::Available
                                                                      : ConsentFormStatus::Unavailable;
}

bool GoogleConsentProviderAndroid::GetCanRequestAdsCore() const {
    return ConsentInformation()->Call<bool>("canRequestAds");
}

// The base's shared_from_this yields a ConsentProvider pointer; the static cast is valid because
// this object is the derived class.
Task<bool> GoogleConsentProviderAndroid::Initialize(CancellationToken cancellationToken) {
    return UpdateAsync(std::static_pointer_cast<GoogleConsentProviderAndroid>(shared_from_this()),
                       std::move(cancellationToken));
}

// Starts the SDK's update and waits for one of two listeners: success gives true, a reported
// failure is logged as a warning and gives false. An error of the bridge itself is thrown.
Task<bool> GoogleConsentProviderAndroid::UpdateAsync(std::shared_ptr<GoogleConsentProviderAndroid> self,
                                                     CancellationToken cancellationToken) {
    constexpr std::string_view operation = "requestConsentInfoUpdate";
    TaskCompletionSource<bool> updated;
    // The provider's list owns the listeners, so a strong pointer in a handler would close a cycle
    // and keep both alive.
    const std::weak_ptr<GoogleConsentProviderAndroid> weak = self;
    const auto success = std::make_shared<Listener>(UpdateSuccessListener, "onConsentInfoUpdateSuccess",
                                                    [updated](JavaArgs) { updated.TrySetResult(true); });
    const auto failure = std::make_shared<Listener>(
        UpdateFailureListener, "onConsentInfoUpdateFailure", [updated, weak, operation](JavaArgs args) {
            const SdkError error = ReadError(args);
            if (const auto provider = weak.lock()) {
                LoggerExtensions::LogMethodFailed(provider->Logger(), Logging::LogLevel::Warning, error.Reason(),
                                                  operation);
            }
            updated.TrySetResult(false);
        });
    // Kept before the request goes out, as the answer may arrive on another thread before this
    // coroutine waits for it.
    self->Keep(success);
    self->Keep(failure);
    // Every way out below runs this, so no listener of this call remains in the list.
    const auto drop = [&] {
        self->Drop(success);
        self->Drop(failure);
    };
    Task<bool> answer = updated.Task();
    try {
        auto entry = std::make_shared<Engine::AndroidJavaClass>(EntryClass);
        AndroidJavaObjectPtr activity = Engine::AndroidEngine::CurrentActivity();
        AndroidJavaObjectPtr information = entry->CallStatic<AndroidJavaObjectPtr>("getConsentInformation", activity);
        if (!information) {
            throw NullReferenceException("The consent SDK gave no consent information.");
        }
        {
            // Stored before the update is requested: when the update later fails, the status reads
            // still have an object to ask.
            std::lock_guard lock(self->mutex_);
            self->entryClass_ = entry;
            self->activity_ = activity;
            self->consentInformation_ = information;
        }
        AndroidJavaObjectPtr builder = AndroidJavaObject::New(ParametersBuilderClass);
        builder->Call<AndroidJavaObjectPtr>("setTagForUnderAgeOfConsent", self->tagForUnderAgeOfConsent_);
        AndroidJavaObjectPtr parameters = builder->Call<AndroidJavaObjectPtr>("build");
        information->Call("requestConsentInfoUpdate", activity, parameters, success, failure);
    } catch (...) {
        drop();
        throw;
    }
    bool result = false;
    try {
        // A cancellation ends this wait only; nothing here tells the SDK to stop its update.
        result = co_await TaskExtensions::WithCancellation(answer, cancellationToken).ConfigureAwait(false);
    } catch (...) {
        drop();
        throw;
    }
    drop();
    co_return result;
}

// The token is unused, so cancelling does not end the wait for the form.
Task<bool> GoogleConsentProviderAndroid::ShowConsentFormIfRequired(CancellationToken) {
    return ShowFormAsync(std::static_pointer_cast<GoogleConsentProviderAndroid>(shared_from_this()));
}

// Posts a runnable to the UI thread that loads and shows the form, then waits until the form's
// listener or a failure completes the source. True means dismissed without error or no form
// available, false an error that IsQuietFormError accepts.
Task<bool> GoogleConsentProviderAndroid::ShowFormAsync(std::shared_ptr<GoogleConsentProviderAndroid> self) {
    constexpr std::string_view operation = "loadAndShowConsentFormIfRequired";
    if (!self->ConsentInformation()->Call<bool>("isConsentFormAvailable")) {
        self->Logger().LogInformation(FormNotAvailableMessage);
        co_return true;
    }
    AndroidJavaObjectPtr activity;
    std::shared_ptr<Engine::AndroidJavaClass> entry;
    {
        // Local copies let the runnable use the handles on the UI thread without the lock.
        std::lock_guard lock(self->mutex_);
        activity = self->activity_;
        entry = self->entryClass_;
    }
    TaskCompletionSource<bool> dismissed;
    const std::weak_ptr<GoogleConsentProviderAndroid> weak = self;
    // The listener is made on the UI thread, with the call that shows the form.
    const auto show = std::make_shared<Listener>("java.lang.Runnable", "run", [=](JavaArgs) {
        const auto provider = weak.lock();
        if (!provider) {
            // With the provider gone there is no list to keep the form's listener, so no form is
            // loaded.
            dismissed.TrySetCanceled();
            return;
        }
        // The handler needs its own listener to drop it, yet is made before that listener exists.
        // This holder is filled right after, before the SDK can call back, and is weak so that the
        // listener does not own itself.
        auto self = std::make_shared<std::weak_ptr<Listener>>();
        const auto listener = std::make_shared<Listener>(
            FormDismissedListener, "onConsentFormDismissed", [dismissed, weak, self, operation](JavaArgs args) {
                const auto owner = weak.lock();
                if (owner) {
                    // Leaving the list is safe in mid-call, because Invoke has already moved the
                    // handler into a local.
                    owner->Drop(self->lock());
                }
                if (!HasError(args)) {
                    dismissed.TrySetResult(true);
                    return;
                }
                const SdkError error = ReadError(args);
                if (owner) {
                    LoggerExtensions::LogMethodFailed(owner->Logger(), Logging::LogLevel::Warning, error.Reason(),
                                                      operation);
                }
                // Quiet errors end with false. Others fail the wait with ConsentException, which
                // RunAsync logs again as an error.
                if (IsQuietFormError(error.Code)) {
                    dismissed.TrySetResult(false);
                } else {
                    dismissed.TrySetException(std::make_exception_ptr(ConsentException(error.Message, error.Code)));
                }
            });
        *self = listener;
        provider->Keep(listener);
        try {
            // An exception here is on the UI thread, where the waiting coroutine cannot catch it,
            // so it travels through the completion source.
            entry->CallStatic("loadAndShowConsentFormIfRequired", activity, listener);
        } catch (...) {
            provider->Drop(listener);
            dismissed.TrySetException(std::current_exception());
        }
    });
    self->Keep(show);
    try {
        // Android runs the action at once when already on the UI thread, so the form may be
        // requested, or have failed, before this returns; the source holds the outcome until the
        // wait below.
        activity->Call("runOnUiThread", show);
    } catch (...) {
        self->Drop(show);
        throw;
    }
    bool result = false;
    try {
        result = co_await dismissed.Task().ConfigureAwait(false);
    } catch (...) {
        self->Drop(show);
        throw;
    }
    // Only the runnable is dropped here; the form's listener removes itself on dismissal or when
    // loading throws.
    self->Drop(show);
    co_return result;
}

// Releases listeners and Java handles together under the lock; a repeated call returns at the
// first test. Later status reads then throw from ConsentInformation.
void GoogleConsentProviderAndroid::Dispose(bool disposing) {
    if (IsDisposed()) {
        return;
    }
    if (disposing) {
        std::lock_guard lock(mutex_);
        listeners_.clear();
        consentInformation_.reset();
        activity_.reset();
        entryClass_.reset();
    }
    Disposable::Dispose(disposing);
}

} // namespace Corvella::Ads
