#include "backend/signin/GoogleAuthProvider.h"

#include "backend/signin/AuthenticateException.h"
#include "backend/signin/GoogleAuthResult.h"

#include "framework/globalization/Unicode.h"

#include <cstdio>

namespace Corvella::SignIn::Google {

namespace {

constexpr const char* WrapperClassName = "com.corvella.onetap.GoogleSignInWrapper";
constexpr const char* CallbacksInterface = "com.corvella.onetap.IGoogleSignInCallbacks";

using Engine::AndroidEngine;
using Engine::AndroidJavaObject;
using Engine::AndroidJavaObjectPtr;
using Engine::JavaArgs;
using Engine::JavaValue;

std::optional<std::string> TextArg(JavaArgs args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* text = std::get_if<std::string>(&args[index])) {
            return *text;
        }
    }
    return std::nullopt;
}

std::int32_t CodeArg(JavaArgs args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* code = std::get_if<std::int32_t>(&args[index])) {
            return *code;
        }
    }
    return 0;
}

// The plug-in's callbacks: each method feeds the provider's OnResult. Holds the provider weakly, so that a
// callback arriving after the provider is gone is dropped.
class GoogleSignInCallbacks final : public Engine::AndroidJavaProxy {
public:
    explicit GoogleSignInCallbacks(std::weak_ptr<GoogleAuthProvider> provider)
        : AndroidJavaProxy(CallbacksInterface), provider_(std::move(provider)) {}

    JavaValue Invoke(std::string_view method, JavaArgs args) override {
        if (method != "onSignInSuccess" && method != "onSignInCanceled" && method != "onSignInFailed") {
            return AndroidJavaProxy::Invoke(method, args);
        }
        auto provider = provider_.lock();
        if (!provider) {
            return {};
        }
        if (method == "onSignInSuccess") {
            auto result = std::make_shared<GoogleAuthResult>();
            result->SetUserId(TextArg(args, 0));
            result->SetDisplayName(TextArg(args, 1));
            result->SetEmail(TextArg(args, 2));
            result->SetIdToken(TextArg(args, 3));
            result->SetAuthCode(TextArg(args, 4));
            provider->OnResult(std::move(result), 0, std::nullopt, false);
        } else {
            provider->OnResult(nullptr, CodeArg(args, 1), TextArg(args, 0), method == "onSignInCanceled");
        }
        return {};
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
                                       std::string serverClientId, std::shared_ptr<IClock> clock)
    : AuthProvider(Id, std::move(loggerFactory), std::move(clock)), serverClientId_(std::move(serverClientId)) {
    if (serverClientId_.empty()) {
        throw ArgumentException("The server client id is empty.", "serverClientId");
    }
}

GoogleAuthProvider::~GoogleAuthProvider() {
    if (wrapper_) {
        wrapper_->Dispose();
    }
    if (tcs_) {
        tcs_->TrySetCanceled();
    }
}

AndroidJavaObjectPtr GoogleAuthProvider::Wrapper() {
    std::lock_guard lock(mutex_);
    if (wrapper_) {
        return wrapper_;
    }
    auto wrapper = AndroidJavaObject::New(WrapperClassName);
    AndroidJavaObjectPtr activity;
    try {
        activity = AndroidEngine::CurrentActivity();
        activity->Call("setGoogleSignIn", wrapper);
        wrapper->Call("init", activity, serverClientId_);
    } catch (...) {
        if (activity) {
            activity->Dispose();
        }
        wrapper->Dispose();
        throw;
    }
    activity->Dispose();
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
    auto callbacks =
        std::make_shared<GoogleSignInCallbacks>(std::static_pointer_cast<GoogleAuthProvider>(shared_from_this()));
    try {
        wrapper->Call(HasFlag(flags, AuthFlags::ForceSignIn) ? "signIn" : "signInSilent", callbacks);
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
    AndroidJavaObjectPtr wrapper;
    std::optional<TaskCompletionSource<AuthResultPtr>> pending;
    {
        std::lock_guard lock(mutex_);
        wrapper.swap(wrapper_);
        pending.swap(tcs_);
    }
    if (wrapper) {
        wrapper->Dispose();
    }
    // A sign-in still waiting for the plug-in ends as cancelled rather than never.
    if (pending) {
        pending->TrySetCanceled();
    }
    AuthProvider::Dispose(disposing);
}

} // namespace Corvella::SignIn::Google
