#pragma once

// The bridge to the Android system and to Google Play services, over the engine's Java bridge: the API
// level of the device, moving the task to the background, the identifier readers, the translation of Java
// exceptions into the error kinds of framework/core, and Play-services tasks as awaitable tasks.
//
// Java exceptions translate by class name:
//
// | Java class                                  | error                          |
// | java.util.concurrent.CancellationException  | OperationCanceledException     |
// | java.io.IOException                         | IOException                    |
// | java.lang.IndexOutOfBoundsException         | IndexOutOfRangeException       |
// | java.io.FileNotFoundException               | FileNotFoundException          |
// | java.lang.InterruptedException              | ThreadInterruptedException     |
// | java.lang.NullPointerException              | NullReferenceException         |
// | java.lang.UnsupportedOperationException     | NotSupportedException          |
// | java.lang.SecurityException                 | SecurityException              |
// | java.lang.IllegalStateException             | InvalidOperationException      |
// | java.lang.OutOfMemoryError                  | OutOfMemoryException           |
// | java.util.concurrent.TimeoutException       | TimeoutException               |
// | java.lang.ClassNotFoundException            | TypeLoadException              |
// | java.lang.IllegalArgumentException          | ArgumentException              |
//
// GetException (a throwable handed to a callback) needs the exact class name (subclasses are not
// recognised) and gives the Java message; any other class is an ExternalException "<class>: <message>".
// WrapJavaException (the bridge error of a Java call that threw) looks for the class names inside the error's
// message, in a fixed order, and gives the message after its first ':' (trimmed) with the bridge error as the
// inner error; without a match the bridge error comes back unchanged.

#include "framework/core/CancellableTcs.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "platform/android/AndroidAdvertisingId.h"
#include "platform/android/AndroidAppSetId.h"
#include "platform/android/AndroidJava.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella {

class AndroidUtility {
public:
    AndroidUtility() = delete;

    // SDK_INT of android.os.Build$VERSION, read once per Java runtime.
    static std::int32_t ApiLevel();
    // PlatformNotSupportedException "This API requires Android API {0}+)." below the level.
    static void ThrowIfNotAndroid(std::int32_t requiredApiLevel);
    // The check that the code runs on Android; this build always does (through the stand-in).
    static void ThrowIfNotAndroid() noexcept {}
    // moveTaskToBack(true) on the current activity; its answer is ignored.
    static void MoveToBackground();

    // The error for a Java throwable handed to a callback (see above). Bridge errors of the calls it makes on
    // the throwable pass on.
    static std::exception_ptr GetException(Engine::AndroidJavaObject& throwable);
    // The error for the bridge error of a failed Java call (see above).
    static std::exception_ptr WrapJavaException(std::exception_ptr innerException);

    // The Android id (API 3+): Settings.Secure "android_id"; none when the device answers null. A failing
    // Java call is thrown translated by WrapJavaException.
    static std::optional<std::string> GetAndroidId();

    // A Play-services task as a task: one complete listener; on success the converter makes the result from
    // the task's Java result (the handle is released after the converter returns). A failed Java task ends
    // with GetException of its exception, a cancelled one ends cancelled. A token already cancelled ends the
    // task cancelled before Java is touched; a later cancellation ends it cancelled and the Java outcome is
    // then ignored. A bridge error of adding the listener passes on unchanged.
    template <typename TResult>
    static Task<TResult> WrapGmsTask(Engine::AndroidJavaObjectPtr task,
                                     std::function<TResult(const Engine::AndroidJavaObjectPtr&)> successCallback,
                                     CancellationToken cancellationToken);
    // The same for a task whose Java result converts to TResult directly (text, numbers), with a success and
    // a failure listener. A cancelled Java task calls neither: the wait then ends only through the token.
    template <typename TResult>
    static Task<TResult> WrapGmsTask(Engine::AndroidJavaObjectPtr task, CancellationToken cancellationToken);

    struct Gms {
        Gms() = delete;

        // NotSupportedException (stripped message, inner: the bridge error) when the message names
        // GooglePlayServicesNotAvailableException; otherwise WrapJavaException.
        static std::exception_ptr WrapGmsException(std::exception_ptr exception);

        // The advertising id, read at once on the caller's thread: a token already cancelled gives a cancelled
        // task, otherwise a completed one. A failing Java call is thrown to the caller (translated by
        // WrapGmsException), not put into the task.
        static Task<AndroidAdvertisingId> GetAdvertisingInfoAsync(CancellationToken cancellationToken);
        // The app-set id through the AppSet client's Play-services task. Its waits do not return to a captured
        // context. A failing Java call ends the task with the error translated by WrapGmsException.
        static Task<AndroidAppSetId> GetAppSetIdInfoAsync(CancellationToken cancellationToken);
        // The converter of an AppSetIdInfo object: getId and getScope.
        static AndroidAppSetId GetAppSetIdInfo(const Engine::AndroidJavaObjectPtr& appSetIdInfo);
    };

private:
    // Without ':' the message as it is, else what follows the first ':' without white space at both ends.
    static std::string StripJavaClassName(std::string_view message);
    // The bridge error translated by `translate`; other errors unchanged.
    static std::exception_ptr TranslateBridgeError(std::exception_ptr error,
                                                   std::exception_ptr (*translate)(std::exception_ptr));
};

} // namespace Corvella

#include "platform/android/AndroidGmsProxies.h"
