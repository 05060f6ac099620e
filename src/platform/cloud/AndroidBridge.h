#pragma once

// The engine's bridge to the Android runtime, as a stand-in that answers the way a scripted device would.
// Our side holds JavaObject handles: references to objects of the Java side (JavaInstance), made by
// constructing a class by name, by calling a static method, or returned by a call. Every handle must be
// released (Release) once it is no longer needed, as on the device; the runtime counts the handles that are
// still open, so that tests can see a leak. Our side implements a Java interface with a JavaProxy, whose
// methods the Java side invokes by name on whatever thread it likes.
//
//   auto wrapper = runtime->NewObject("com.corvella.onetap.GoogleSignInWrapper");
//   auto activity = runtime->CurrentActivity();
//   activity->CallVoid("setGoogleSignIn", {wrapper});
//   activity->Release();
//
// Errors of the Java side (a class or method that does not exist, wrong arguments, an exception thrown by a
// method) are JavaExceptions. Thread-safe.

#include "framework/core/Exceptions.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace Corvella::Android {

class JavaInstance;
class JavaObject;
class JavaProxy;

// A value crossing the bridge. Our side passes handles (JavaObject) and proxies; the Java side returns its
// objects as instances, which the bridge hands to our side as new handles.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::string, std::shared_ptr<JavaObject>,
                               std::shared_ptr<JavaProxy>, std::shared_ptr<JavaInstance>>;
using JavaArgs = std::vector<JavaValue>;

class JavaException : public Exception {
public:
    explicit JavaException(std::string message) : Exception(std::move(message)) {}
    CORVELLA_EXCEPTION_KIND(JavaException)
};

// Counts the handles our side holds.
class HandleTracker {
public:
    void Opened() noexcept { open_.fetch_add(1); }
    void Released() noexcept { open_.fetch_sub(1); }
    std::int64_t OpenCount() const noexcept { return open_.load(); }

private:
    std::atomic<std::int64_t> open_{0};
};

// An object of the Java side.
class JavaInstance {
public:
    explicit JavaInstance(std::string className) : className_(std::move(className)) {}
    virtual ~JavaInstance() = default;
    const std::string& ClassName() const noexcept { return className_; }
    // JavaException for a method the class does not have.
    virtual JavaValue Invoke(const std::string& method, JavaArgs& args) = 0;

private:
    std::string className_;
};

// A Java object whose methods are given as handlers; records the calls it receives.
class ScriptedJavaInstance : public JavaInstance {
public:
    using Method = std::function<JavaValue(JavaArgs& args)>;
    using JavaInstance::JavaInstance;

    void On(const std::string& method, Method handler);
    JavaValue Invoke(const std::string& method, JavaArgs& args) override;
    // The names of the methods called, in order.
    std::vector<std::string> Calls() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Method> methods_;
    std::vector<std::string> calls_;
};

// A reference of our side to a Java object.
class JavaObject {
public:
    JavaObject(std::shared_ptr<JavaInstance> instance, std::shared_ptr<HandleTracker> tracker);
    // A handle dropped without Release stays counted as open.
    ~JavaObject() = default;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    const std::string& ClassName() const noexcept { return instance_->ClassName(); }
    const std::shared_ptr<JavaInstance>& Instance() const noexcept { return instance_; }

    // JavaException after Release, for an unknown method, or (typed forms) for a result of another type.
    JavaValue Call(const std::string& method, JavaArgs args = {});
    void CallVoid(const std::string& method, JavaArgs args = {});
    bool CallBool(const std::string& method, JavaArgs args = {});
    std::string CallString(const std::string& method, JavaArgs args = {});
    // None when the method returned null.
    std::shared_ptr<JavaObject> CallObject(const std::string& method, JavaArgs args = {});

    // Releases the reference; later releases do nothing.
    void Release();
    bool IsReleased() const noexcept { return released_.load(); }

    // What a call returned, with a returned Java object turned into a new handle.
    static JavaValue ToCallerValue(JavaValue value, const std::shared_ptr<HandleTracker>& tracker);
    static std::shared_ptr<JavaObject> AsObject(const JavaValue& value, const std::string& what);

private:
    std::shared_ptr<JavaInstance> instance_;
    std::shared_ptr<HandleTracker> tracker_;
    std::atomic<bool> released_{false};
};

// Our side's implementation of a Java interface.
class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    const std::string& InterfaceName() const noexcept { return interfaceName_; }
    // Called by the Java side, on any thread.
    virtual JavaValue Invoke(const std::string& method, JavaArgs& args) = 0;

private:
    std::string interfaceName_;
};

// The device: the classes and static methods it knows, and the application's activity.
class AndroidRuntime {
public:
    static constexpr const char* ActivityClassName = "com.corvella.tillora.GameActivity";

    using Factory = std::function<std::shared_ptr<JavaInstance>(JavaArgs& args)>;
    using StaticMethod = std::function<JavaValue(JavaArgs& args)>;

    AndroidRuntime();

    void RegisterClass(const std::string& className, Factory factory);
    void RegisterStatic(const std::string& className, const std::string& method, StaticMethod handler);

    // A new object of the class; JavaException "java.lang.ClassNotFoundException: <name>" for an unknown one.
    std::shared_ptr<JavaObject> NewObject(const std::string& className, JavaArgs args = {});
    JavaValue CallStatic(const std::string& className, const std::string& method, JavaArgs args = {});
    std::shared_ptr<JavaObject> CallStaticObject(const std::string& className, const std::string& method,
                                                 JavaArgs args = {});
    // A new handle of the application's activity.
    std::shared_ptr<JavaObject> CurrentActivity();

    // The activity itself, for the scripted device to add methods to.
    ScriptedJavaInstance& Activity() noexcept { return *activity_; }
    const std::shared_ptr<HandleTracker>& Tracker() const noexcept { return tracker_; }
    std::int64_t OpenHandleCount() const noexcept { return tracker_->OpenCount(); }

private:
    std::shared_ptr<HandleTracker> tracker_;
    std::shared_ptr<ScriptedJavaInstance> activity_;
    mutable std::mutex mutex_;
    std::map<std::string, Factory> classes_;
    std::map<std::pair<std::string, std::string>, StaticMethod> statics_;
};

} // namespace Corvella::Android
