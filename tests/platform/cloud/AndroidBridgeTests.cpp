// The bridge stand-in counts the handles our side holds and refuses what the device would refuse.

#include "platform/cloud/AndroidBridge.h"
#include "platform/cloud/GmsTask.h"

#include <gtest/gtest.h>

namespace Corvella::Android {
namespace {

TEST(AndroidBridge, CountsOpenHandlesAndRefusesCallsOnReleasedOnes) {
    AndroidRuntime runtime;
    runtime.RegisterClass("com.example.Echo", [](JavaArgs&) {
        auto echo = std::make_shared<ScriptedJavaInstance>("com.example.Echo");
        echo->On("self", [echo](JavaArgs&) -> JavaValue { return std::shared_ptr<JavaInstance>(echo); });
        return echo;
    });
    auto echo = runtime.NewObject("com.example.Echo");
    auto again = echo->CallObject("self");
    EXPECT_EQ(runtime.OpenHandleCount(), 2);
    echo->Release();
    echo->Release();
    EXPECT_EQ(runtime.OpenHandleCount(), 1);
    EXPECT_THROW(echo->Call("self"), JavaException);
    EXPECT_THROW(again->Call("missing"), JavaException);
    again->Release();
    EXPECT_EQ(runtime.OpenHandleCount(), 0);
    EXPECT_THROW(runtime.NewObject("com.example.Missing"), JavaException);
    EXPECT_THROW(runtime.CallStatic("com.example.Echo", "create"), JavaException);
}

class RecordingListener final : public JavaProxy {
public:
    RecordingListener() : JavaProxy(GmsTask::ListenerInterface) {}
    JavaValue Invoke(const std::string& method, JavaArgs& args) override {
        calls.push_back(method);
        std::get<std::shared_ptr<JavaObject>>(args[0])->Release();
        return std::monostate{};
    }
    std::vector<std::string> calls;
};

TEST(GmsTask, CallsItsListenersOnceWhenItCompletesAndAtOnceAfterwards) {
    AndroidRuntime runtime;
    auto task = std::make_shared<GmsTask>(runtime.Tracker());
    JavaObject handle(task, runtime.Tracker());
    auto early = std::make_shared<RecordingListener>();
    handle.CallVoid("addOnCompleteListener", {early});
    EXPECT_TRUE(early->calls.empty());
    task->Succeed(std::string("code"));
    task->Fail("too late");
    auto late = std::make_shared<RecordingListener>();
    handle.CallVoid("addOnCompleteListener", {late});
    EXPECT_EQ(early->calls, (std::vector<std::string>{"onComplete"}));
    EXPECT_EQ(late->calls, (std::vector<std::string>{"onComplete"}));
    EXPECT_TRUE(handle.CallBool("isSuccessful"));
    EXPECT_EQ(handle.CallString("getResult"), "code");
    EXPECT_EQ(handle.CallObject("getException"), nullptr);
    handle.Release();
    EXPECT_EQ(runtime.OpenHandleCount(), 0);
}

} // namespace
} // namespace Corvella::Android
