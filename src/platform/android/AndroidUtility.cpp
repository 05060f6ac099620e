#include "platform/android/AndroidUtility.h"

#include <array>
#include <memory>
#include <mutex>
#include <type_traits>

namespace Corvella {

namespace {

using Engine::AndroidEngine;
using Engine::AndroidJavaClass;
using Engine::AndroidJavaException;
using Engine::AndroidJavaObject;
using Engine::AndroidJavaObjectPtr;

using ErrorFactory = std::exception_ptr (*)(std::optional<std::string> message, std::exception_ptr inner);

template <typename E> std::exception_ptr Make(std::optional<std::string> message, std::exception_ptr inner) {
    if constexpr (std::is_same_v<E, OperationCanceledException>) {
        return message ? std::make_exception_ptr(OperationCanceledException(std::move(*message), {}, std::move(inner)))
                       : std::make_exception_ptr(
                             OperationCanceledException("The operation was canceled.", {}, std::move(inner)));
    } else if constexpr (std::is_same_v<E, ArgumentException>) {
        return std::make_exception_ptr(ArgumentException(
            message.value_or("Value does not fall within the expected range."), {}, std::move(inner)));
    } else if constexpr (std::is_same_v<E, FileNotFoundException>) {
        return message ? std::make_exception_ptr(FileNotFoundException(std::move(*message), {}, std::move(inner)))
                       : std::make_exception_ptr(
                             FileNotFoundException("Unable to find the specified file.", {}, std::move(inner)));
    } else {
        return message ? std::make_exception_ptr(E(std::move(*message), std::move(inner)))
                       : std::make_exception_ptr(E(E().Message(), std::move(inner)));
    }
}

struct JavaErrorKind {
    std::string_view className;
    ErrorFactory make;
};

// The Java classes with an error kind of their own, in the order a bridge error's message is searched for
// them (the more specific names of one family come after the general ones only where neither contains the
// other).
constexpr std::array<JavaErrorKind, 13> JavaErrorKinds{{
    {"java.lang.IllegalArgumentException", &Make<ArgumentException>},
    {"java.lang.IllegalStateException", &Make<InvalidOperationException>},
    {"java.lang.NullPointerException", &Make<NullReferenceException>},
    {"java.lang.SecurityException", &Make<SecurityException>},
    {"java.lang.UnsupportedOperationException", &Make<NotSupportedException>},
    {"java.lang.OutOfMemoryError", &Make<OutOfMemoryException>},
    {"java.lang.IndexOutOfBoundsException", &Make<IndexOutOfRangeException>},
    {"java.lang.ClassNotFoundException", &Make<TypeLoadException>},
    {"java.lang.InterruptedException", &Make<ThreadInterruptedException>},
    {"java.util.concurrent.TimeoutException", &Make<TimeoutException>},
    {"java.util.concurrent.CancellationException", &Make<OperationCanceledException>},
    {"java.io.IOException", &Make<IOException>},
    {"java.io.FileNotFoundException", &Make<FileNotFoundException>},
}};

constexpr std::string_view PlayServicesNotAvailable = "GooglePlayServicesNotAvailableException";

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

struct ApiLevelCache {
    std::mutex mutex;
    std::weak_ptr<Engine::JavaVm> vm;
    std::int32_t level = 0;
};

ApiLevelCache& Cache() {
    static ApiLevelCache cache;
    return cache;
}

} // namespace

std::int32_t AndroidUtility::ApiLevel() {
    const auto vm = Engine::JavaVm::Current();
    auto& cache = Cache();
    std::lock_guard lock(cache.mutex);
    if (cache.vm.lock() != vm) {
        AndroidJavaClass version("android.os.Build$VERSION");
        cache.level = version.GetStatic<std::int32_t>("SDK_INT");
        version.Dispose();
        cache.vm = vm;
    }
    return cache.level;
}

void AndroidUtility::ThrowIfNotAndroid(std::int32_t requiredApiLevel) {
    if (ApiLevel() < requiredApiLevel) {
        throw PlatformNotSupportedException("This API requires Android API " + std::to_string(requiredApiLevel) +
                                            "+).");
    }
}

void AndroidUtility::MoveToBackground() {
    auto activity = AndroidEngine::CurrentActivity();
    activity->Call<bool>("moveTaskToBack", true);
}

std::exception_ptr AndroidUtility::GetException(AndroidJavaObject& throwable) {
    std::string className;
    {
        auto type = throwable.Call<AndroidJavaObjectPtr>("getClass");
        detail::JavaHandleRelease release(type);
        className = type ? type->Call<std::string>("getName") : std::string();
    }
    auto message = throwable.Call<std::optional<std::string>>("getMessage");
    for (const auto& kind : JavaErrorKinds) {
        if (kind.className == className) {
            return kind.make(std::move(message), nullptr);
        }
    }
    return std::make_exception_ptr(ExternalException(className + ": " + message.value_or(std::string())));
}

std::exception_ptr AndroidUtility::WrapJavaException(std::exception_ptr innerException) {
    const std::string message = ExceptionMessage(innerException);
    for (const auto& kind : JavaErrorKinds) {
        if (message.find(kind.className) != std::string::npos) {
            return kind.make(StripJavaClassName(message), innerException);
        }
    }
    return innerException;
}

std::string AndroidUtility::StripJavaClassName(std::string_view message) {
    const auto colon = message.find(':');
    if (colon == std::string_view::npos) {
        return std::string(message);
    }
    std::string_view rest = message.substr(colon + 1);
    while (!rest.empty() && IsWhiteSpace(rest.front())) {
        rest.remove_prefix(1);
    }
    while (!rest.empty() && IsWhiteSpace(rest.back())) {
        rest.remove_suffix(1);
    }
    return std::string(rest);
}

std::exception_ptr AndroidUtility::TranslateBridgeError(std::exception_ptr error,
                                                        std::exception_ptr (*translate)(std::exception_ptr)) {
    try {
        std::rethrow_exception(error);
    } catch (const AndroidJavaException&) {
        return translate(error);
    } catch (...) {
        return error;
    }
}

std::optional<std::string> AndroidUtility::GetAndroidId() {
    ThrowIfNotAndroid(3);
    try {
        auto context = AndroidEngine::CurrentActivity();
        auto resolver = context->Call<AndroidJavaObjectPtr>("getContentResolver");
        detail::JavaHandleRelease releaseResolver(resolver);
        AndroidJavaClass secure("android.provider.Settings$Secure");
        return secure.CallStatic<std::optional<std::string>>("getString", resolver, "android_id");
    } catch (const AndroidJavaException&) {
        std::rethrow_exception(WrapJavaException(std::current_exception()));
    }
}

std::exception_ptr AndroidUtility::Gms::WrapGmsException(std::exception_ptr exception) {
    const std::string message = ExceptionMessage(exception);
    if (message.find(PlayServicesNotAvailable) != std::string::npos) {
        return std::make_exception_ptr(NotSupportedException(StripJavaClassName(message), exception));
    }
    return WrapJavaException(std::move(exception));
}

Task<AndroidAdvertisingId> AndroidUtility::Gms::GetAdvertisingInfoAsync(CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested()) {
        return Task<AndroidAdvertisingId>::FromCanceled(cancellationToken);
    }
    try {
        AndroidJavaClass client("com.google.android.gms.ads.identifier.AdvertisingIdClient");
        auto context = AndroidEngine::CurrentActivity();
        auto info = client.CallStatic<AndroidJavaObjectPtr>("getAdvertisingIdInfo", context);
        detail::JavaHandleRelease releaseInfo(info);
        if (!info) {
            throw NullReferenceException("getAdvertisingIdInfo answered null.");
        }
        const auto id = info->Call<std::optional<std::string>>("getId");
        const bool limited = info->Call<bool>("isLimitAdTrackingEnabled");
        return Task<AndroidAdvertisingId>::FromResult(AndroidAdvertisingId(id, limited));
    } catch (const AndroidJavaException&) {
        std::rethrow_exception(WrapGmsException(std::current_exception()));
    }
}

Task<AndroidAppSetId> AndroidUtility::Gms::GetAppSetIdInfoAsync(CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    std::optional<AndroidAppSetId> result;
    std::exception_ptr error;
    {
        std::unique_ptr<AndroidJavaClass> appSet;
        AndroidJavaObjectPtr client;
        AndroidJavaObjectPtr task;
        try {
            appSet = std::make_unique<AndroidJavaClass>("com.google.android.gms.appset.AppSet");
            auto context = AndroidEngine::CurrentActivity();
            client = appSet->CallStatic<AndroidJavaObjectPtr>("getClient", context);
            context->Dispose();
            if (!client) {
                throw NullReferenceException("AppSet.getClient answered null.");
            }
            task = client->Call<AndroidJavaObjectPtr>("getAppSetIdInfo");
            if (!task) {
                throw NullReferenceException("getAppSetIdInfo answered null.");
            }
            std::function<AndroidAppSetId(const AndroidJavaObjectPtr&)> converter = &Gms::GetAppSetIdInfo;
            auto wait = WrapGmsTask<AndroidAppSetId>(task, std::move(converter), cancellationToken);
            result.emplace(co_await wait.ConfigureAwait(false));
        } catch (...) {
            error = TranslateBridgeError(std::current_exception(), &Gms::WrapGmsException);
        }
        for (auto* handle : {&task, &client}) {
            if (*handle) {
                (*handle)->Dispose();
            }
        }
        if (appSet) {
            appSet->Dispose();
        }
    }
    if (error) {
        std::rethrow_exception(error);
    }
    co_return std::move(*result);
}

AndroidAppSetId AndroidUtility::Gms::GetAppSetIdInfo(const AndroidJavaObjectPtr& appSetIdInfo) {
    if (!appSetIdInfo) {
        throw ArgumentNullException("appSetIdInfo");
    }
    const auto id = appSetIdInfo->Call<std::optional<std::string>>("getId");
    const auto scope = appSetIdInfo->Call<std::int32_t>("getScope");
    return AndroidAppSetId(id, static_cast<AndroidAppSetIdScopes>(scope));
}

} // namespace Corvella
