#pragma once

// The engine's Java bridge as the game uses it: handles of Java objects and classes (AndroidJavaObject,
// AndroidJavaClass), interface proxies that Java calls back (AndroidJavaProxy), and the bridge error
// (AndroidJavaException) that a Java call raises when the Java side throws. Its message is the Java
// exception's text form: the Java class name, ": " and the Java message.
//
// A handle is one reference that keeps its Java object reachable; Dispose (or the destructor) releases it.
// LiveReferences counts the handles not yet released, so that tests can see what was let go.
//
//   AndroidJavaClass version("android.os.Build$VERSION");
//   const auto level = version.GetStatic<std::int32_t>("SDK_INT");
//   auto resolver = context->Call<AndroidJavaObjectPtr>("getContentResolver");
//
// Arguments: bool, integers, double, text, AndroidJavaObject (or a pointer to one; null is Java null) and
// proxies. Results: void, bool, std::int32_t, std::int64_t, double, std::string (null reads as ""),
// std::optional<std::string> (null reads as none) and AndroidJavaObjectPtr (null reads as null). A result of
// another type fails with the bridge error of java.lang.ClassCastException.

#include "framework/core/Exceptions.h"
#include "framework/core/IDisposable.h"
#include "platform/android/JavaVm.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvella::Engine {

class AndroidJavaObject;
class AndroidJavaProxy;
using AndroidJavaObjectPtr = std::shared_ptr<AndroidJavaObject>;

// A Java call that threw: the message holds the Java class name, ": " and the Java message.
class AndroidJavaException : public Exception {
public:
    explicit AndroidJavaException(std::string message, JavaRef throwable = nullptr)
        : Exception(std::move(message)), throwable_(std::move(throwable)) {}
    // The Java throwable, when the error came from one.
    const JavaRef& JavaThrowable() const noexcept { return throwable_; }
    CORVELLA_EXCEPTION_KIND(AndroidJavaException)

private:
    JavaRef throwable_;
};

class AndroidJavaObject : public IDisposable {
public:
    // A new reference to the object. ArgumentNullException "object" for none.
    explicit AndroidJavaObject(JavaRef object);
    ~AndroidJavaObject() override { Dispose(); }
    AndroidJavaObject(const AndroidJavaObject&) = delete;
    AndroidJavaObject& operator=(const AndroidJavaObject&) = delete;

    // Releases the reference. Idempotent.
    void Dispose() override;
    bool IsReleased() const noexcept { return !object_; }
    // The Java object; ObjectDisposedException once released.
    const JavaRef& Object() const;

    template <typename R = void, typename... A> R Call(std::string_view method, const A&... args) {
        const std::array<JavaValue, sizeof...(A)> values{ToJava(args)...};
        return FromJava<R>(InvokeGuarded(Object(), method, values));
    }
    template <typename R> R Get(std::string_view field) { return FromJava<R>(GetGuarded(Object(), field)); }

    // A new object of the class, made by its constructor (the class's method "<init>", which answers the new
    // object) with the arguments. The bridge error of java.lang.ClassNotFoundException for an unknown class,
    // of java.lang.InstantiationException when the constructor answers no object, or of what it threw.
    template <typename... A> static AndroidJavaObjectPtr New(std::string_view className, const A&... args) {
        const std::array<JavaValue, sizeof...(A)> values{ToJava(args)...};
        return Construct(className, values);
    }

    // Handles made and not yet released, in the whole process.
    static std::int64_t LiveReferences() noexcept { return live_.load(); }

    // The conversions of arguments and results (see above).
    static JavaValue ToJava(bool value) { return value; }
    static JavaValue ToJava(std::int32_t value) { return value; }
    static JavaValue ToJava(std::int64_t value) { return value; }
    static JavaValue ToJava(double value) { return value; }
    static JavaValue ToJava(const char* value) { return value ? JavaValue(std::string(value)) : JavaValue(); }
    static JavaValue ToJava(std::string_view value) { return std::string(value); }
    static JavaValue ToJava(const std::string& value) { return value; }
    static JavaValue ToJava(std::nullptr_t) { return {}; }
    static JavaValue ToJava(const AndroidJavaObject& value) { return value.Object(); }
    static JavaValue ToJava(const AndroidJavaObjectPtr& value) { return value ? ToJava(*value) : JavaValue(); }
    static JavaValue ToJava(AndroidJavaProxy& proxy);
    template <typename P>
    requires std::is_base_of_v<AndroidJavaProxy, P>
    static JavaValue ToJava(const std::shared_ptr<P>& proxy) { return proxy ? ToJava(*proxy) : JavaValue(); }

    template <typename R> static R FromJava(const JavaValue& value);

protected:
    static JavaValue InvokeGuarded(const JavaRef& target, std::string_view method, JavaArgs args);
    static JavaValue GetGuarded(const JavaRef& target, std::string_view field);
    [[noreturn]] static void ThrowCast(const JavaValue& value, const char* wanted);
    static JavaRef FindClass(std::string_view className);
    static AndroidJavaObjectPtr Construct(std::string_view className, JavaArgs args);

private:
    static std::atomic<std::int64_t> live_;
    JavaRef object_;
};

template <typename R> R AndroidJavaObject::FromJava(const JavaValue& value) {
    if constexpr (std::is_void_v<R>) {
        (void)value;
    } else if constexpr (std::is_same_v<R, AndroidJavaObjectPtr>) {
        if (std::holds_alternative<std::monostate>(value)) {
            return nullptr;
        }
        if (const auto* object = std::get_if<JavaRef>(&value); object && *object) {
            return std::make_shared<AndroidJavaObject>(*object);
        }
        ThrowCast(value, "object");
    } else if constexpr (std::is_same_v<R, std::string>) {
        if (std::holds_alternative<std::monostate>(value)) {
            return {};
        }
        if (const auto* text = std::get_if<std::string>(&value)) {
            return *text;
        }
        ThrowCast(value, "java.lang.String");
    } else if constexpr (std::is_same_v<R, std::optional<std::string>>) {
        if (std::holds_alternative<std::monostate>(value)) {
            return std::nullopt;
        }
        if (const auto* text = std::get_if<std::string>(&value)) {
            return *text;
        }
        ThrowCast(value, "java.lang.String");
    } else if constexpr (std::is_same_v<R, bool>) {
        if (const auto* flag = std::get_if<bool>(&value)) {
            return *flag;
        }
        ThrowCast(value, "boolean");
    } else if constexpr (std::is_same_v<R, std::int32_t>) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            return *number;
        }
        ThrowCast(value, "int");
    } else if constexpr (std::is_same_v<R, std::int64_t>) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            return *number;
        }
        if (const auto* small = std::get_if<std::int32_t>(&value)) {
            return *small;
        }
        ThrowCast(value, "long");
    } else if constexpr (std::is_same_v<R, double>) {
        if (const auto* number = std::get_if<double>(&value)) {
            return *number;
        }
        ThrowCast(value, "double");
    } else {
        static_assert(sizeof(R) == 0, "no conversion from a Java value to this type");
    }
}

// A Java class: static methods and fields.
class AndroidJavaClass final : public AndroidJavaObject {
public:
    // The bridge error of java.lang.ClassNotFoundException when the class does not exist.
    explicit AndroidJavaClass(std::string_view className);

    template <typename R = void, typename... A> R CallStatic(std::string_view method, const A&... args) {
        return Call<R>(method, args...);
    }
    template <typename R> R GetStatic(std::string_view field) { return Get<R>(field); }
};

// An object that Java sees as an implementation of a Java interface: each Java call of an interface method
// arrives at Invoke with the method's name and arguments (objects as Java references; ObjectArg wraps one
// in a new handle). The proxy is kept alive for as long as Java holds it. An error thrown by Invoke goes
// back to the Java caller.
class AndroidJavaProxy : public std::enable_shared_from_this<AndroidJavaProxy> {
public:
    explicit AndroidJavaProxy(std::string javaInterface);
    virtual ~AndroidJavaProxy() = default;
    AndroidJavaProxy(const AndroidJavaProxy&) = delete;
    AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

    const std::string& JavaInterface() const noexcept { return javaInterface_; }
    // The default answers java.lang.NoSuchMethodError.
    virtual JavaValue Invoke(std::string_view method, JavaArgs args);

    // The Java object that stands for this proxy (the same one while Java holds it). The proxy must be held
    // by a shared_ptr.
    JavaRef JavaFace();

    // The argument as a new handle (null for Java null or a missing argument).
    static AndroidJavaObjectPtr ObjectArg(JavaArgs args, std::size_t index);

private:
    std::string javaInterface_;
    std::mutex mutex_;
    std::weak_ptr<JavaObject> face_;
};

inline JavaValue AndroidJavaObject::ToJava(AndroidJavaProxy& proxy) {
    return proxy.JavaFace();
}

// The engine's side of the running Android application.
struct AndroidEngine {
    // The engine's Android player class, whose static field "currentActivity" is the running activity.
    static constexpr const char* PlayerClass = "com.corvella.engine.EnginePlayer";
    // The running activity (also the application's Android context); the bridge error when it cannot be
    // reached, NullReferenceException when there is none.
    static AndroidJavaObjectPtr CurrentActivity();
};

} // namespace Corvella::Engine
