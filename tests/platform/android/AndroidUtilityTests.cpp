// The Android bridge over the Java stand-in: the exception tables, the API-level guard and Play-services
// tasks as tasks.

#include "platform/android/AndroidUtility.h"
#include "platform/android/JavaGmsTask.h"
#include "platform/android/SimulatedAndroidDevice.h"

#include "framework/core/TaskUtilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella {

namespace {

using Engine::AndroidJavaException;
using Engine::AndroidJavaObject;
using Engine::AndroidJavaObjectPtr;
using Engine::JavaGmsTask;
using Engine::JavaObject;
using Engine::JavaVm;
using Engine::JavaVmScope;

// An exception flattened into values a test can compare. Inner stays an exception_ptr, so a check
// can prove that it is the very same error and not a copy with equal text.
struct Translated {
    std::string Kind;
    std::string Message;
    std::exception_ptr Inner;
};

// Rethrows the error, since an exception_ptr can be read only by catching it. The pointer must not
// be null. The first handler keeps the kind and the inner error; the second covers plain standard
// exceptions, which have neither here. An error of another type escapes to the test.
Translated Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return {e.TypeName(), e.Message(), e.InnerException()};
    } catch (const std::exception& e) {
        return {"std::exception", e.what(), nullptr};
    }
}

// One row serves both ways of translating: as the class of a Java throwable and as the name at the
// front of a bridge message. Each row is checked by itself, so the order of the rows does not
// matter.
struct KindRow {
    const char* JavaClass;
    const char* Kind;
};

// Every Java class with a kind of its own.
const std::vector<KindRow> KindTable{
    {"java.util.concurrent.CancellationException", "OperationCanceledException"},
    {"java.io.IOException", "IOException"},
    {"java.lang.IndexOutOfBoundsException", "IndexOutOfRangeException"},
    {"java.io.FileNotFoundException", "FileNotFoundException"},
    {"java.lang.InterruptedException", "ThreadInterruptedException"},
    {"java.lang.NullPointerException", "NullReferenceException"},
    {"java.lang.UnsupportedOperationException", "NotSupportedException"},
    {"java.lang.SecurityException", "SecurityException"},
    {"java.lang.IllegalStateException", "InvalidOperationException"},
    {"java.lang.OutOfMemoryError", "OutOfMemoryException"},
    {"java.util.concurrent.TimeoutException", "TimeoutException"},
    {"java.lang.ClassNotFoundException", "TypeLoadException"},
    {"java.lang.IllegalArgumentException", "ArgumentException"},
};

// Covers the path that starts from a throwable object, where the class name is compared as a whole
// and the Java message is passed on as it is.
TEST(AndroidUtilityTest, ThrowablesMapByTheirExactClassNameWithTheJavaMessage) {
    for (const auto& row : KindTable) {
        SCOPED_TRACE(row.JavaClass);
        // The message has a colon of its own, so code that cut it there, as is done for bridge
        // messages, would give "here" and fail.
        AndroidJavaObject throwable(JavaObject::Throwable(row.JavaClass, "went wrong: here"));
        const auto translated = Describe(AndroidUtility::GetException(throwable));
        EXPECT_EQ(translated.Kind, row.Kind);
        EXPECT_EQ(translated.Message, "went wrong: here");
    }
    // A subclass is not recognised: the external error names it.
    AndroidJavaObject subclass(JavaObject::Throwable("java.io.EOFException", "short read"));
    // In Java, EOFException is an IOException, yet it does not become one here. The class name
    // goes in front of the text, because the kind alone no longer tells which error it was.
    const auto external = Describe(AndroidUtility::GetException(subclass));
    EXPECT_EQ(external.Kind, "ExternalException");
    EXPECT_EQ(external.Message, "java.io.EOFException: short read");
}

// Makes an error with a chosen text without going through the bridge. It returns a pointer so that
// the tests can compare identity.
std::exception_ptr BridgeError(const std::string& message) {
    return std::make_exception_ptr(AndroidJavaException(message));
}

// Covers the path that has only text: the class is found by searching the message, and what
// follows the first colon becomes the new message.
TEST(AndroidUtilityTest, BridgeErrorsTranslateByTheClassNameInTheirMessage) {
    for (const auto& row : KindTable) {
        SCOPED_TRACE(row.JavaClass);
        // Two spaces before and two after the text show that both ends are trimmed.
        const auto bridge = BridgeError(std::string(row.JavaClass) + ":  the text  ");
        const auto translated = Describe(AndroidUtility::WrapJavaException(bridge));
        EXPECT_EQ(translated.Kind, row.Kind);
        EXPECT_EQ(translated.Message, "the text");
        // The translated error carries the original as its inner one, so the Java class and full
        // text are not lost.
        EXPECT_EQ(translated.Inner, bridge);
    }
    struct StripCase {
        const char* Message;
        const char* Stripped;
    };
    // Without a colon the whole message stays. With several, only the first one cuts:
    // "java.lang.IllegalStateException: a: b " gives "a: b". A colon with nothing after it gives
    // an empty message.
    for (const StripCase& c : {StripCase{"java.lang.IllegalStateException", "java.lang.IllegalStateException"},
                               StripCase{"java.lang.IllegalStateException: a: b ", "a: b"},
                               StripCase{"java.lang.IllegalStateException:", ""}}) {
        SCOPED_TRACE(c.Message);
        EXPECT_EQ(Describe(AndroidUtility::WrapJavaException(BridgeError(c.Message))).Message, c.Stripped);
    }
    // The search order decides when a message names two classes.
    EXPECT_EQ(Describe(AndroidUtility::WrapJavaException(
                           BridgeError("java.io.IOException: caused by java.lang.IllegalArgumentException: x")))
                  .Kind,
              "ArgumentException");
    // FileNotFoundException is looked for after IOException, whose name it does not contain.
    EXPECT_EQ(Describe(AndroidUtility::WrapJavaException(BridgeError("java.io.FileNotFoundException: /x"))).Kind,
              "FileNotFoundException");
    // An unknown class gives back the same pointer, unwrapped. This differs from GetException,
    // which turns an unknown throwable into an ExternalException.
    const auto unknown = BridgeError("android.os.DeadObjectException: gone");
    EXPECT_EQ(AndroidUtility::WrapJavaException(unknown), unknown);
}

// The Play-services translation adds one class to the shared table. Its missing-services error
// becomes NotSupportedException with the text after the colon, and a plain Java class in the
// message still gets its usual kind.
TEST(AndroidUtilityTest, MissingPlayServicesIsNotSupportedAndOtherGmsErrorsTranslateAsJavaOnes) {
    const auto missing = BridgeError("com.google.android.gms.common.GooglePlayServicesNotAvailableException: code 1");
    const auto translated = Describe(AndroidUtility::Gms::WrapGmsException(missing));
    EXPECT_EQ(translated.Kind, "NotSupportedException");
    EXPECT_EQ(translated.Message, "code 1");
    EXPECT_EQ(translated.Inner, missing);
    EXPECT_EQ(Describe(AndroidUtility::Gms::WrapGmsException(BridgeError("java.lang.SecurityException: no"))).Kind,
              "SecurityException");
}

TEST(AndroidUtilityTest, TheApiGuardNamesTheRequiredLevelAndTheActivityMovesBack) {
    Engine::SimulatedAndroidDeviceOptions options;
    options.ApiLevel = 28;
    auto log = std::make_shared<Engine::SimulatedAndroidDeviceLog>();
    // The AndroidUtility calls below take no machine, so the simulated device must be the current
    // one before the first of them.
    JavaVmScope scope(Engine::SimulatedAndroidDevice::CreateVm(options, log));
    EXPECT_EQ(AndroidUtility::ApiLevel(), 28);
    // The guard includes the level itself: 28 passes on a device at 28, while 31 throws.
    EXPECT_NO_THROW(AndroidUtility::ThrowIfNotAndroid(28));
    try {
        AndroidUtility::ThrowIfNotAndroid(31);
        // Reached only when the guard let the call through. The try block is used in place of
        // EXPECT_THROW because the message is checked too.
        ADD_FAILURE() << "no error";
    } catch (const PlatformNotSupportedException& e) {
        EXPECT_EQ(e.Message(), "This API requires Android API 31+).");
    }
    AndroidUtility::MoveToBackground();
    // The device writes to the log it was given, and the test holds the same log, so it can count
    // the calls.
    EXPECT_EQ(log->MoveTaskToBackCalls, 1);
}

// Each test completes the Java side by hand through a JavaGmsTask while the wrapped task waits on
// a handle to it. Every test also checks, without a line of its own, that wrapping leaves no
// handle open.
class WrapGmsTaskTest : public ::testing::Test {
protected:
    void SetUp() override { liveBefore_ = AndroidJavaObject::LiveReferences(); }
    // Runs after the test body's locals are gone but while java_ is still alive, so a handle that
    // its listeners kept would be counted here. java_ itself is a Java object and not a handle, so
    // it does not count.
    void TearDown() override { EXPECT_EQ(AndroidJavaObject::LiveReferences(), liveBefore_) << "handles not released"; }

    // The converter given to the complete-listener form: it gets a handle on the result object and
    // has to read from it whatever the caller wants to keep.
    static std::function<std::string(const AndroidJavaObjectPtr&)> ReadName() {
        return [](const AndroidJavaObjectPtr& result) { return result->Call<std::string>("getName"); };
    }
    // A result that can only be read by calling it, so a right name proves that the converter ran.
    // The method captures its own copy of the name, because it outlives this call.
    static Engine::JavaRef Named(const std::string& name) {
        auto object = std::make_shared<JavaObject>("test.Info");
        object->DefineMethod("getName", [name](JavaObject&, Engine::JavaArgs) { return Engine::JavaValue(name); });
        return object;
    }

    std::shared_ptr<JavaGmsTask> java_ = std::make_shared<JavaGmsTask>();
    std::int64_t liveBefore_ = 0;
};

TEST_F(WrapGmsTaskTest, TheCompleteListenerFormConvertsResultsAndTranslatesFailures) {
    {
        auto task =
            AndroidUtility::WrapGmsTask<std::string>(std::make_shared<AndroidJavaObject>(java_), ReadName(), {});
        // Nothing has completed the Java task yet, so this shows that the wrapped task really
        // waits and does not read the result too early.
        EXPECT_FALSE(task.IsCompleted());
        java_->SetResult(Named("scoped"));
        EXPECT_EQ(GetResult(task), "scoped");
    }
    {
        auto failing = std::make_shared<JavaGmsTask>();
        auto task =
            AndroidUtility::WrapGmsTask<std::string>(std::make_shared<AndroidJavaObject>(failing), ReadName(), {});
        // The failure arrives as a throwable, so it is translated by its class name and surfaces
        // as the matching C++ type.
        failing->SetException(JavaObject::Throwable("java.io.FileNotFoundException", "no file"));
        EXPECT_THROW(GetResult(task), FileNotFoundException);
    }
    {
        auto cancelled = std::make_shared<JavaGmsTask>();
        auto task =
            AndroidUtility::WrapGmsTask<std::string>(std::make_shared<AndroidJavaObject>(cancelled), ReadName(), {});
        // A cancelled Java task counts as complete in this form: its listener is called, and the
        // wait ends as cancelled with no token involved.
        cancelled->SetCanceled();
        EXPECT_THROW(GetResult(task), OperationCanceledException);
    }
}

TEST_F(WrapGmsTaskTest, TheTokenDecidesOnlyUntilTheJavaOutcomeArrives) {
    CancellationTokenSource already;
    already.Cancel();
    auto refused = AndroidUtility::WrapGmsTask<std::string>(std::make_shared<AndroidJavaObject>(java_), ReadName(),
                                                            already.Token());
    // A token cancelled beforehand ends the wait at once, and the count of 0 shows that no
    // listener was ever added to the Java task.
    EXPECT_TRUE(refused.IsCanceled());
    EXPECT_EQ(java_->ListenerCount(), 0u);

    CancellationTokenSource early;
    auto cancelled =
        AndroidUtility::WrapGmsTask<std::string>(std::make_shared<AndroidJavaObject>(java_), ReadName(), early.Token());
    early.Cancel();
    EXPECT_THROW(GetResult(cancelled), OperationCanceledException);
    java_->SetResult(Named("late")); // ignored by the cancelled wait
    // The listener is still called with the late result. An empty error list shows that finding
    // its wait already ended did not make it throw.
    EXPECT_TRUE(java_->ListenerErrors().empty());

    auto done = std::make_shared<JavaGmsTask>();
    CancellationTokenSource late;
    auto kept =
        AndroidUtility::WrapGmsTask<std::string>(std::make_shared<AndroidJavaObject>(done), ReadName(), late.Token());
    done->SetResult(Named("first"));
    // Here the order is reversed: the result came first, so cancelling afterwards must not take it
    // away.
    late.Cancel();
    EXPECT_EQ(GetResult(kept), "first");
}

TEST_F(WrapGmsTaskTest, TheSuccessAndFailureListenerFormPassesPlainValuesAndErrors) {
    auto task =
        AndroidUtility::WrapGmsTask<std::string>(std::make_shared<AndroidJavaObject>(java_), CancellationToken{});
    // This form adds two listeners, one for success and one for failure, where the other form adds
    // a single one.
    EXPECT_EQ(java_->ListenerCount(), 2u);
    // The result is a plain string, not an object, so no converter is needed to read it.
    java_->SetResult(Engine::JavaValue(std::string("auth-code")));
    EXPECT_EQ(GetResult(task), "auth-code");

    auto failing = std::make_shared<JavaGmsTask>();
    auto failed =
        AndroidUtility::WrapGmsTask<std::string>(std::make_shared<AndroidJavaObject>(failing), CancellationToken{});
    failing->SetException(JavaObject::Throwable("java.lang.SecurityException", "denied"));
    EXPECT_THROW(GetResult(failed), SecurityException);

    // A cancelled Java task calls neither listener: only the token ends the wait.
    auto silent = std::make_shared<JavaGmsTask>();
    CancellationTokenSource source;
    auto waiting =
        AndroidUtility::WrapGmsTask<std::string>(std::make_shared<AndroidJavaObject>(silent), source.Token());
    silent->SetCanceled();
    // Still waiting although the Java task is over. A caller that passes a token without a source
    // could not end such a wait.
    EXPECT_FALSE(waiting.IsCompleted());
    source.Cancel();
    EXPECT_THROW(GetResult(waiting), OperationCanceledException);
}

TEST_F(WrapGmsTaskTest, ABridgeErrorOfAddingTheListenerPassesOnUnchanged) {
    auto broken = std::make_shared<JavaObject>("com.google.android.gms.tasks.Task");
    // Throws from the call that adds the listener, before there is any outcome to wait for.
    broken->DefineMethod("addOnCompleteListener", [](JavaObject&, Engine::JavaArgs) -> Engine::JavaValue {
        JavaObject::Throw("java.lang.IllegalStateException", "closed");
    });
    // Stands outside the expectation below: the error must be carried by the returned task and not
    // thrown from the wrapping call.
    auto task = AndroidUtility::WrapGmsTask<std::string>(std::make_shared<AndroidJavaObject>(broken), ReadName(), {});
    // The table would turn IllegalStateException into InvalidOperationException. Getting the
    // bridge's own type shows that errors of adding the listener skip the translation.
    EXPECT_THROW(GetResult(task), AndroidJavaException);
}

} // namespace

} // namespace Corvella
