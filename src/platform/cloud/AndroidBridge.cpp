/*
 * Imitates calls into Java with handlers registered from C++. AndroidRuntime finds a factory or
 * static handler by name, and JavaObject wraps an instance as a handle that passes method calls on
 * to it. Results go through ToCallerValue, which turns raw instances into handles, and the typed
 * Call variants then check the kind of value. The handles share the runtime's tracker, which is
 * told when one is opened or released.
 */
#include "platform/cloud/AndroidBridge.h"

namespace Corvella::Android {

void ScriptedJavaInstance::On(const std::string& method, Method handler) {
    std::lock_guard lock(mutex_);
    // Registering a method again replaces its handler.
    methods_[method] = std::move(handler);
}

JavaValue ScriptedJavaInstance::Invoke(const std::string& method, JavaArgs& args) {
    Method handler;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the lookup, so Calls also lists methods that had no handler and ended in
        // an exception.
        calls_.push_back(method);
        const auto found = methods_.find(method);
        if (found == methods_.end()) {
            throw JavaException("java.lang.NoSuchMethodError: no method " + method + " in class " + ClassName());
        }
        // The handler is copied under the lock and run after it is let go. It may therefore call
        // On, Calls or Invoke on this same instance, and replacing it meanwhile does not disturb
        // the running copy. Handlers can also run at the same time on several threads.
        handler = found->second;
    }
    return handler(args);
}

std::vector<std::string> ScriptedJavaInstance::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

JavaObject::JavaObject(std::shared_ptr<JavaInstance> instance, std::shared_ptr<HandleTracker> tracker)
    : instance_(std::move(instance)), tracker_(std::move(tracker)) {
    if (!instance_) {
        throw ArgumentNullException("instance");
    }
    if (!tracker_) {
        throw ArgumentNullException("tracker");
    }
    // Comes after both checks, so a constructor that throws leaves the tracker's count untouched.
    tracker_->Opened();
}

// An instance gets a new handle each time it is returned, even if others to it exist, and each one
// counts as opened. A null instance becomes the empty value that stands for Java's null; other
// values pass through unchanged.
JavaValue JavaObject::ToCallerValue(JavaValue value, const std::shared_ptr<HandleTracker>& tracker) {
    if (auto* instance = std::get_if<std::shared_ptr<JavaInstance>>(&value)) {
        if (!*instance) {
            return std::monostate{};
        }
        return std::make_shared<JavaObject>(*instance, tracker);
    }
    return value;
}

std::shared_ptr<JavaObject> JavaObject::AsObject(const JavaValue& value, const std::string& what) {
    if (std::holds_alternative<std::monostate>(value)) {
        return nullptr;
    }
    // Accepts only a wrapped object, so a value has to go through ToCallerValue first. `what`
    // names the call in the error message.
    const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&value);
    if (!object) {
        throw JavaException(what + " did not return an object");
    }
    return *object;
}

JavaValue JavaObject::Call(const std::string& method, JavaArgs args) {
    if (IsReleased()) {
        throw JavaException("The reference to " + ClassName() + " has been released");
    }
    return ToCallerValue(instance_->Invoke(method, args), tracker_);
}

void JavaObject::CallVoid(const std::string& method, JavaArgs args) {
    // The result is discarded, whatever its type. Exceptions from the method still reach the
    // caller.
    Call(method, std::move(args));
}

bool JavaObject::CallBool(const std::string& method, JavaArgs args) {
    const auto value = Call(method, std::move(args));
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    // A null result ends here too, unlike in CallString, where it becomes empty text.
    throw JavaException(ClassName() + "." + method + " did not return a boolean");
}

std::string JavaObject::CallString(const std::string& method, JavaArgs args) {
    const auto value = Call(method, std::move(args));
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (std::holds_alternative<std::monostate>(value)) {
        // The caller cannot tell a null result from an empty string.
        return {};
    }
    throw JavaException(ClassName() + "." + method + " did not return a string");
}

std::shared_ptr<JavaObject> JavaObject::CallObject(const std::string& method, JavaArgs args) {
    return AsObject(Call(method, std::move(args)), ClassName() + "." + method);
}

void JavaObject::Release() {
    // The exchange lets only the first call report to the tracker, even when several threads
    // release the same handle at once.
    if (!released_.exchange(true)) {
        tracker_->Released();
    }
}

AndroidRuntime::AndroidRuntime()
    : tracker_(std::make_shared<HandleTracker>()),
      activity_(std::make_shared<ScriptedJavaInstance>(ActivityClassName)) {}

void AndroidRuntime::RegisterClass(const std::string& className, Factory factory) {
    std::lock_guard lock(mutex_);
    classes_[className] = std::move(factory);
}

void AndroidRuntime::RegisterStatic(const std::string& className, const std::string& method, StaticMethod handler) {
    std::lock_guard lock(mutex_);
    statics_[{className, method}] = std::move(handler);
}

std::shared_ptr<JavaObject> AndroidRuntime::NewObject(const std::string& className, JavaArgs args) {
    Factory factory;
    {
        std::lock_guard lock(mutex_);
        const auto found = classes_.find(className);
        if (found == classes_.end()) {
            throw JavaException("java.lang.ClassNotFoundException: " + className);
        }
        // Copied so that the factory runs without the lock and can itself register classes or
        // create objects.
        factory = found->second;
    }
    auto instance = factory(args);
    // A factory must deliver an instance. In CallStatic, by contrast, a null instance is a valid
    // result and reaches the caller as null.
    if (!instance) {
        throw JavaException("java.lang.InstantiationException: " + className);
    }
    return std::make_shared<JavaObject>(std::move(instance), tracker_);
}

JavaValue AndroidRuntime::CallStatic(const std::string& className, const std::string& method, JavaArgs args) {
    StaticMethod handler;
    {
        std::lock_guard lock(mutex_);
        // Static methods are found by class and method name together. They need no RegisterClass
        // for the class.
        const auto found = statics_.find({className, method});
        if (found == statics_.end()) {
            throw JavaException("java.lang.NoSuchMethodError: no static method " + method + " in class " + className);
        }
        handler = found->second;
    }
    return JavaObject::ToCallerValue(handler(args), tracker_);
}

std::shared_ptr<JavaObject> AndroidRuntime::CallStaticObject(const std::string& className, const std::string& method,
                                                             JavaArgs args) {
    return JavaObject::AsObject(CallStatic(className, method, std::move(args)), className + "." + method);
}

std::shared_ptr<JavaObject> AndroidRuntime::CurrentActivity() {
    // Each call opens a separate handle to the one activity instance. Releasing one leaves the
    // others usable, and handlers set on the instance apply to all of them.
    return std::make_shared<JavaObject>(activity_, tracker_);
}

} // namespace Corvella::Android
