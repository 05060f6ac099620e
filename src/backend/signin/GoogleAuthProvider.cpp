#include "backend/signin/GoogleAuthProvider.h"

#include "backend/signin/AuthenticateException.h"
#include "backend/signin/GoogleAuthResult.h"

#include "framework/globalization/Unicode.h"

#include <cstdio>

namespace Corvella::SignIn::Google {

namespace {

constexpr const char* WrapperClassName = "com.corvella.onetap.GoogleSignInWrapper";
constexpr const char* CallbacksInterface = "com.corvella.onetap.IGoogleSignInCallbacks";

std::optional<std::string> TextArg(const Android::JavaArgs& args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* text = std::get_if<std::string>(&args[index])) {
            return *text;
        }
    }
    return std::nullopt;
}

std::int32_t CodeArg(const Android::JavaArgs& args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* code = std::get_if<std::int32_t>(&args[index])) {
            return *code;
        }
    }
    return 0;
}

// The plug-in's callbacks: each method feeds the provider's OnResult. Holds the provider weakly, so that a
// callback arriving after the provider is gone is dropped.
class GoogleSignInCallbacks final : public Android::JavaProxy {
public:
    explicit GoogleSignInCallbacks(std::weak_ptr<GoogleAuthProvider> provider)
        : JavaProxy(CallbacksInterface), provider_(std::move(provider)) {}

    Android::JavaValue Invoke(const std::string& method, Android::JavaArgs& args) override {
        auto provider = provider_.lock();
        if (!provider) {
            return std::monostate{};
        }
        if (method == "onSignInSuccess") {
            auto result = std::make_shared<GoogleAuthResult>();
            result->SetUserId(TextArg(args, 0));
            result->SetDisplayName(TextArg(args, 1));
            result->SetEmail(TextArg(args, 2));
            result->SetIdToken(TextArg(args, 3));
            result->SetAuthCode(TextArg(args, 4));
            provider->OnResult(std::move(result), 0, std::nullopt, false);
        } else if (method == "onSignInCanceled") {
            provider->OnResult(nullptr, CodeArg(args, 1), TextArg(args, 0), true);
        } else if (method == "onSignInFailed") {
            provider->OnResult(nullptr, CodeArg(args, 1), TextArg(args, 0), false);
        } else {
            throw Android::JavaException("java.lang.AbstractMethodError: " + method);
        }
        return std::monostate{};
    }

private:
    std::weak_ptr<GoogleAuthProvider> provider_;
};

std::string HexCode(std::int32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned int>(static_cast<std::uint32_t>(code)));
    return text;
}

} // namespace

GoogleAuthProvider::GoogleAuthProvider(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                       std::string serverClientId,
                                       std::shared_ptr<Android::AndroidRuntime> androidRuntime,
                                       std::shared_ptr<IClock> clock)
    : AuthProvider(Id, std::move(loggerFactory), std::move(clock)), serverClientId_(std::move(serverClientId)),
      androidRuntime_(std::move(androidRuntime)) {
    if (serverClientId_.empty()) {
        throw ArgumentException("The server client id is empty.", "serverClientId");
    }
    if (!androidRuntime_) {
        throw ArgumentNullException("androidRuntime");
    }
}

GoogleAuthProvider::~GoogleAuthProvider() {
    if (wrapper_) {
        wrapper_->Release();
    }
    if (tcs_) {
        tcs_->TrySetCanceled();
    }
}

std::shared_ptr<Android::JavaObject> GoogleAuthProvider::Wrapper() {
    std::lock_guard lock(mutex_);
    if (wrapper_) {
        return wrapper_;
    }
    auto wrapper = androidRuntime_->NewObject(WrapperClassName);
    auto activity = androidRuntime_->CurrentActivity();
    try {
        activity->CallVoid("setGoogleSignIn", {wrapper});
        wrapper->CallVoid("init", {activity, serverClientId_});
    } catch (...) {
        activity->Release();
        wrapper->Release();
        throw;
    }
    activity->Release();
    wrapper_ = wrapper;
    return wrapper;
}

Task<AuthResultPtr> GoogleAuthProvider::Authenticate(AuthFlags flags, FunnelPtr, CancellationToken) {
    auto wrapper = Wrapper();
    TaskCompletionSource<AuthResultPtr> source;
    {
        std::lock_guard lock(mutex_);
        tcs_ = source;
    }
    auto callbacks = std::make_shared<GoogleSignInCallbacks>(
        std::static_pointer_cast<GoogleAuthProvider>(shared_from_this()));
    try {
        wrapper->CallVoid(HasFlag(flags, AuthFlags::ForceSignIn) ? "signIn" : "signInSilent", {callbacks});
    } catch (...) {
        std::lock_guard lock(mutex_);
        tcs_.reset();
        throw;
    }
    return source.Task();
}

void GoogleAuthProvider::OnResult(std::shared_ptr<const GoogleAuthResult> result, std::int32_t errorCode,
                                  std::optional<std::string> errorMessage, bool cancelled) {
    std::optional<TaskCompletionSource<AuthResultPtr>> pending;
    {
        std::lock_guard lock(mutex_);
        pending.swap(tcs_);
    }
    if (!pending) {
        return;
    }
    if (result) {
        pending->TrySetResult(AuthResultPtr(std::move(result)));
        return;
    }
    if (cancelled) {
        pending->TrySetCanceled();
        return;
    }
    if (!errorMessage || Globalization::Unicode::Utf16Length(*errorMessage) <= 4) {
        errorMessage = HexCode(errorCode);
    }
    pending->TrySetException(std::make_exception_ptr(AuthenticateException(Id, errorMessage, errorCode)));
}

void GoogleAuthProvider::Dispose(bool disposing) {
    std::shared_ptr<Android::JavaObject> wrapper;
    std::optional<TaskCompletionSource<AuthResultPtr>> pending;
    {
        std::lock_guard lock(mutex_);
        wrapper.swap(wrapper_);
        pending.swap(tcs_);
    }
    if (wrapper) {
        wrapper->Release();
    }
    // A sign-in still waiting for the plug-in ends as cancelled rather than never.
    if (pending) {
        pending->TrySetCanceled();
    }
    AuthProvider::Dispose(disposing);
}

} // namespace Corvella::SignIn::Google
