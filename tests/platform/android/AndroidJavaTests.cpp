// The bridge handles over the Java stand-in: counted references, what a released handle and an unknown
// class or method give, construction by class name, and the Java side of a Play-services task.

#include "platform/android/AndroidJava.h"
#include "platform/android/JavaGmsTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Engine {
namespace {

// Measures handles against the number already live when the fixture was built, because the bridge
// keeps one static count for the whole process. A test that expects 0 therefore means that none of
// its own handles is left.
class AndroidJavaTest : public ::testing::Test {
protected:
    std::int64_t OpenHandles() const { return AndroidJavaObject::LiveReferences() - before_; }

    std::int64_t before_ = AndroidJavaObject::LiveReferences();
    // Does nothing for a test until a JavaVmScope makes it the current machine; the tests that
    // build their Java objects directly never enter it.
    std::shared_ptr<JavaVm> vm_ = std::make_shared<JavaVm>();
};

// Turns a bridge error into its text, so a test can compare class name and message in one string.
// Only AndroidJavaException is caught: an error of another type escapes and fails the test, and a
// call that throws nothing gives a text that none of the expected messages equals.
std::string BridgeMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const AndroidJavaException& e) {
        return e.Message();
    }
    return "no bridge error";
}

TEST_F(AndroidJavaTest, EveryReturnedObjectIsAHandleOfItsOwnCountedUntilReleased) {
    auto echo = std::make_shared<JavaObject>("com.example.Echo");
    std::weak_ptr<JavaObject> weakEcho = echo;
    // The method is stored inside the object it returns, so it holds the object weakly. A strong
    // capture would make the object own itself, and it would never be freed.
    echo->DefineMethod("self", [weakEcho](JavaObject&, JavaArgs) { return JavaValue(JavaRef(weakEcho.lock())); });

    auto handle = std::make_shared<AndroidJavaObject>(echo);
    auto again = handle->Call<AndroidJavaObjectPtr>("self");
    EXPECT_EQ(OpenHandles(), 2);
    EXPECT_EQ(again->Object(), echo);
    handle->Dispose();
    // The second Dispose must change nothing: if it counted down again, the count below would be 0
    // although `again` is still open.
    handle->Dispose();
    EXPECT_TRUE(handle->IsReleased());
    EXPECT_EQ(OpenHandles(), 1);
    EXPECT_THROW(handle->Call<AndroidJavaObjectPtr>("self"), ObjectDisposedException);
    // The other handle still reaches the object, so releasing one handle ends that handle only,
    // not the Java object behind it.
    EXPECT_EQ(BridgeMessage([&] { again->Call("missing"); }),
              "java.lang.NoSuchMethodError: no method missing in com.example.Echo");
    // Dropping the last pointer to a handle gives its reference back without a call to Dispose.
    again.reset();
    EXPECT_EQ(OpenHandles(), 0);
}

TEST_F(AndroidJavaTest, ObjectsAreMadeByTheirClassConstructorWithTheArguments) {
    // A constructor is the class's method named <init>, and what it returns becomes the new
    // object. This one accepts exactly one string; another count or type leaves `name` null and
    // throws.
    vm_->DefineClass("com.example.Greeter").DefineMethod("<init>", [](JavaObject&, JavaArgs args) -> JavaValue {
        const auto* name = args.size() == 1 ? std::get_if<std::string>(&args[0]) : nullptr;
        if (!name) {
            JavaObject::Throw("java.lang.IllegalArgumentException", "Greeter(String)");
        }
        auto greeter = std::make_shared<JavaObject>("com.example.Greeter");
        // `name` points into the call's arguments, so the method captures a copy of the string. It
        // runs long after the constructor call has ended.
        greeter->DefineMethod("greet", [name = *name](JavaObject&, JavaArgs) { return JavaValue("hello " + name); });
        return JavaRef(std::move(greeter));
    });
    vm_->DefineClass("com.example.Nothing").DefineMethod("<init>", [](JavaObject&, JavaArgs) { return JavaValue(); });
    vm_->DefineClass("com.example.Static");
    // New takes only a class name, so the machine that knows the classes has to be current before
    // the first construction.
    JavaVmScope scope(vm_);

    auto greeter = AndroidJavaObject::New("com.example.Greeter", std::string("Ann"));
    EXPECT_EQ(greeter->Call<std::string>("greet"), "hello Ann");
    EXPECT_EQ(OpenHandles(), 1);
    greeter->Dispose();

    // Three ways to get no object: a class that was never defined, a constructor that returns no
    // object, and a class without a constructor.
    const struct {
        const char* className;
        const char* message;
    } refused[] = {
        {"com.example.Missing", "java.lang.ClassNotFoundException: com.example.Missing"},
        {"com.example.Nothing", "java.lang.InstantiationException: com.example.Nothing"},
        {"com.example.Static", "java.lang.NoSuchMethodError: no method <init> in com.example.Static"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(BridgeMessage([&] { AndroidJavaObject::New(c.className); }), c.message) << c.className;
    }
    // The 7 arrives as a number, so the constructor finds no string and throws; the bridge message
    // is the Java class, a colon and the Java text.
    EXPECT_EQ(BridgeMessage([] { AndroidJavaObject::New("com.example.Greeter", 7); }),
              "java.lang.IllegalArgumentException: Greeter(String)");
    // `greeter` was disposed above, so a count over 0 here would come from one of the refused
    // constructions.
    EXPECT_EQ(OpenHandles(), 0);
}

// A complete listener as Java sees it: records its calls and what the task said then.
class RecordingListener final : public AndroidJavaProxy {
public:
    RecordingListener() : AndroidJavaProxy("com/google/android/gms/tasks/OnCompleteListener") {}
    JavaValue Invoke(std::string_view method, JavaArgs args) override {
        // The handle is local and ends with the call, so a listener adds nothing to the open
        // handles that the test counts at its end.
        auto task = ObjectArg(args, 0);
        // Asks the task during the call, which shows that the outcome is already set when
        // listeners run.
        calls.push_back(std::string(method) + (task->Call<bool>("isSuccessful") ? ":ok" : ":not ok"));
        return {};
    }
    std::vector<std::string> calls;
};

TEST_F(AndroidJavaTest, AGmsTaskCallsItsListenersOnceOnTheFirstCompletionAndLateOnesAtOnce) {
    auto java = std::make_shared<JavaGmsTask>();
    AndroidJavaObject task(java);
    auto early = std::make_shared<RecordingListener>();
    // Adding a listener returns the task itself, but through a second handle that has to be
    // released like every other.
    auto returned = task.Call<AndroidJavaObjectPtr>("addOnCompleteListener", early);
    EXPECT_EQ(returned->Object(), java);
    EXPECT_TRUE(early->calls.empty());
    EXPECT_FALSE(task.Call<bool>("isComplete"));
    EXPECT_EQ(BridgeMessage([&] { task.Call<std::string>("getResult"); }),
              "java.lang.IllegalStateException: Task is not yet complete");

    // The first completion wins: the two later ones return false, and the result read below is
    // still "code".
    EXPECT_TRUE(java->SetResult(std::string("code")));
    EXPECT_FALSE(java->SetException(JavaObject::Throwable("java.lang.Exception", "too late")));
    EXPECT_FALSE(java->SetCanceled());
    auto late = std::make_shared<RecordingListener>();
    // The task is already complete, so the listener is called while it is being added. The
    // returned handle is disposed in the same statement to keep the count right.
    task.Call<AndroidJavaObjectPtr>("addOnCompleteListener", late)->Dispose();

    EXPECT_EQ(early->calls, (std::vector<std::string>{"onComplete:ok"}));
    EXPECT_EQ(late->calls, (std::vector<std::string>{"onComplete:ok"}));
    EXPECT_EQ(java->ListenerCount(), 2u);
    EXPECT_TRUE(task.Call<bool>("isSuccessful"));
    EXPECT_FALSE(task.Call<bool>("isCanceled"));
    EXPECT_EQ(task.Call<std::string>("getResult"), "code");
    // A Java null comes back as a null pointer, not as a handle on nothing.
    EXPECT_EQ(task.Call<AndroidJavaObjectPtr>("getException"), nullptr);
    // Both handles are still in scope, so they are disposed by hand before the count is checked.
    returned->Dispose();
    task.Dispose();
    EXPECT_EQ(OpenHandles(), 0);
}

TEST_F(AndroidJavaTest, AFailedGmsTaskKeepsItsExceptionAndRefusesItsResult) {
    auto java = std::make_shared<JavaGmsTask>();
    AndroidJavaObject task(java);
    EXPECT_TRUE(java->SetException(JavaObject::Throwable("com.google.android.gms.common.api.ApiException", "7: ")));
    EXPECT_FALSE(task.Call<bool>("isSuccessful"));
    EXPECT_EQ(task.Call<AndroidJavaObjectPtr>("getException")->Call<std::string>("getMessage"), "7: ");
    // The refusal wraps the kept error: the outer class first, then the inner class and its text,
    // with the trailing space intact.
    EXPECT_EQ(BridgeMessage([&] { task.Call<std::string>("getResult"); }),
              "com.google.android.gms.tasks.RuntimeExecutionException: "
              "com.google.android.gms.common.api.ApiException: 7: ");

    // A listener that throws does not stop the others; its error is kept on the Java side.
    auto throwing = std::make_shared<JavaObject>("test.Throwing");
    // The return type is spelled out because the body only throws; the lambda would otherwise
    // return void and not fit a method that gives a JavaValue.
    throwing->DefineMethod("onComplete", [](JavaObject&, JavaArgs) -> JavaValue {
        JavaObject::Throw("java.lang.RuntimeException", "listener broke");
    });
    auto cancelled = std::make_shared<JavaGmsTask>();
    AndroidJavaObject pending(cancelled);
    auto after = std::make_shared<RecordingListener>();
    // The throwing listener is added before the recording one, so an error that ended the round
    // would leave `after` without its call.
    pending.Call<AndroidJavaObjectPtr>("addOnCompleteListener", AndroidJavaObject(throwing))->Dispose();
    pending.Call<AndroidJavaObjectPtr>("addOnCompleteListener", after)->Dispose();
    EXPECT_TRUE(cancelled->SetCanceled());
    EXPECT_TRUE(pending.Call<bool>("isCanceled"));
    EXPECT_EQ(after->calls, (std::vector<std::string>{"onComplete:not ok"}));
    EXPECT_EQ(cancelled->ListenerErrors().size(), 1u);
    EXPECT_EQ(BridgeMessage([&] { pending.Call<std::string>("getResult"); }),
              "com.google.android.gms.tasks.RuntimeExecutionException: Task is cancelled");
}

} // namespace
} // namespace Corvella::Engine
