#pragma once

// The Java side of our stand-in for the engine's Java bridge: a small in-process world of Java objects and
// classes that stands for the Android runtime, so that the desktop build and the tests run the code that
// talks to Android without a device. The game never touches it directly: it goes through the bridge handles
// of AndroidJava.h, as it would on a device.
//
// A JavaObject has a class name, methods (C++ callables) and fields; a class is a JavaObject that holds the
// static members of its class; a class that can be constructed has the method "<init>", which answers the new
// object. A method fails the Java way by throwing JavaThrow with a throwable object. A JavaVm holds the
// classes by name; JavaVm::Current() is the installed one, or, when none is installed, a
// simulated device with the desktop defaults (SimulatedAndroidDevice). Objects may be called from any thread;
// defining members while other threads call them is not supported.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Corvella::Engine {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;

// A Java value: null, a primitive, a string or an object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, JavaRef>;
using JavaArgs = std::span<const JavaValue>;
using JavaMethod = std::function<JavaValue(JavaObject& self, JavaArgs args)>;

// A Java exception on its way out of a Java method.
class JavaThrow : public std::exception {
public:
    explicit JavaThrow(JavaRef throwable) : throwable_(std::move(throwable)) {}
    const char* what() const noexcept override { return "Java exception"; }
    const JavaRef& Throwable() const noexcept { return throwable_; }

private:
    JavaRef throwable_;
};

class JavaObject : public std::enable_shared_from_this<JavaObject> {
public:
    explicit JavaObject(std::string className);
    virtual ~JavaObject() = default;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    const std::string& ClassName() const noexcept { return className_; }

    // Adds (or replaces) a method or a field.
    JavaObject& DefineMethod(std::string name, JavaMethod body);
    JavaObject& SetField(std::string name, JavaValue value);

    // Calls a method. Besides the defined ones every object answers getClass (an object of
    // "java.lang.Class" whose getName is this class name) and toString. An unknown method throws
    // java.lang.NoSuchMethodError.
    virtual JavaValue Invoke(std::string_view name, JavaArgs args);
    // Reads a field; an unknown one throws java.lang.NoSuchFieldError.
    virtual JavaValue GetField(std::string_view name) const;

    // A throwable of the class with the message (getMessage answers null without one).
    static JavaRef Throwable(std::string className, std::optional<std::string> message = std::nullopt);
    // Throws JavaThrow with a new throwable.
    [[noreturn]] static void Throw(std::string className, std::optional<std::string> message = std::nullopt);
    // The Java text form of a throwable: "<class>: <message>", or the class alone without a message.
    static std::string DescribeThrowable(JavaObject& throwable);

private:
    std::string className_;
    mutable std::mutex mutex_;
    std::map<std::string, JavaMethod, std::less<>> methods_;
    std::map<std::string, JavaValue, std::less<>> fields_;
};

class JavaVm {
public:
    JavaVm() = default;
    JavaVm(const JavaVm&) = delete;
    JavaVm& operator=(const JavaVm&) = delete;

    // The class object of the name ("android.os.Build$VERSION"), created empty when missing.
    JavaObject& DefineClass(const std::string& name);
    // The class object, or null when the VM has no such class.
    JavaRef FindClass(std::string_view name) const;

    // The installed VM; without one, a simulated device with the desktop defaults (made once).
    static std::shared_ptr<JavaVm> Current();
    // Installs a VM (null goes back to the default) and returns the one installed before.
    static std::shared_ptr<JavaVm> Install(std::shared_ptr<JavaVm> vm);

private:
    mutable std::mutex mutex_;
    std::map<std::string, JavaRef, std::less<>> classes_;
};

// Installs a VM for the lifetime of the scope (tests).
class JavaVmScope {
public:
    explicit JavaVmScope(std::shared_ptr<JavaVm> vm) : previous_(JavaVm::Install(std::move(vm))) {}
    ~JavaVmScope() { JavaVm::Install(std::move(previous_)); }
    JavaVmScope(const JavaVmScope&) = delete;
    JavaVmScope& operator=(const JavaVmScope&) = delete;

private:
    std::shared_ptr<JavaVm> previous_;
};

} // namespace Corvella::Engine
