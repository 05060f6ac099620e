/*
 * Models Java objects as named tables of methods and fields, and keeps the process's current VM.
 * Invoke looks in an object's own methods before the built-in ones, and failures travel as
 * JavaThrow carrying a throwable object. Objects and the VM lock their tables separately; the
 * current VM has its own lock.
 */
#include "platform/android/JavaVm.h"

#include "platform/android/SimulatedAndroidDevice.h"

#include <utility>

namespace Corvella::Engine {

JavaObject::JavaObject(std::string className) : className_(std::move(className)) {}

JavaObject& JavaObject::DefineMethod(std::string name, JavaMethod body) {
    std::lock_guard lock(mutex_);
    // An existing method of the same name is replaced.
    methods_[std::move(name)] = std::move(body);
    return *this;
}

JavaObject& JavaObject::SetField(std::string name, JavaValue value) {
    std::lock_guard lock(mutex_);
    fields_[std::move(name)] = std::move(value);
    return *this;
}

JavaValue JavaObject::Invoke(std::string_view name, JavaArgs args) {
    // The body is copied and called after the lock is released, so it may call or redefine methods
    // on the same object.
    JavaMethod body;
    {
        std::lock_guard lock(mutex_);
        if (const auto it = methods_.find(name); it != methods_.end()) {
            body = it->second;
        }
    }
    // Checked first, so an object can define its own "getClass" or "toString".
    if (body) {
        return body(*this, args);
    }
    if (name == "getClass") {
        auto type = std::make_shared<JavaObject>("java.lang.Class");
        // The name is captured by value, because the class object can outlive this one.
        type->DefineMethod("getName", [className = className_](JavaObject&, JavaArgs) { return JavaValue(className); });
        return JavaValue(JavaRef(std::move(type)));
    }
    if (name == "toString") {
        return JavaValue(className_);
    }
    Throw("java.lang.NoSuchMethodError", "no method " + std::string(name) + " in " + className_);
}

JavaValue JavaObject::GetField(std::string_view name) const {
    {
        std::lock_guard lock(mutex_);
        if (const auto it = fields_.find(name); it != fields_.end()) {
            return it->second;
        }
    }
    Throw("java.lang.NoSuchFieldError", "no field " + std::string(name) + " in " + className_);
}

JavaRef JavaObject::Throwable(std::string className, std::optional<std::string> message) {
    auto throwable = std::make_shared<JavaObject>(std::move(className));
    // No message answers null, while an empty message stays an empty string.
    throwable->DefineMethod("getMessage", [message = std::move(message)](JavaObject&, JavaArgs) {
        return message ? JavaValue(*message) : JavaValue();
    });
    return throwable;
}

void JavaObject::Throw(std::string className, std::optional<std::string> message) {
    throw JavaThrow(Throwable(std::move(className), std::move(message)));
}

std::string JavaObject::DescribeThrowable(JavaObject& throwable) {
    std::string text = throwable.ClassName();
    try {
        // With a text message the result reads "java.lang.NullPointerException: listener must not
        // be null"; with a null one it is just the class name.
        const JavaValue message = throwable.Invoke("getMessage", {});
        if (const auto* textMessage = std::get_if<std::string>(&message)) {
            text += ": ";
            text += *textMessage;
        }
    } catch (const JavaThrow&) {
        // A throwable without a readable message is described by its class alone.
    }
    return text;
}

JavaObject& JavaVm::DefineClass(const std::string& name) {
    std::lock_guard lock(mutex_);
    // Defining a class again returns the same object, so its methods can be added in several
    // places.
    auto& slot = classes_[name];
    if (!slot) {
        slot = std::make_shared<JavaObject>(name);
    }
    return *slot;
}

JavaRef JavaVm::FindClass(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

namespace {

// Function-local statics are built on first use, so they also work during the start-up of other
// static objects.
std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<JavaVm>& Installed() {
    static std::shared_ptr<JavaVm> vm;
    return vm;
}

} // namespace

std::shared_ptr<JavaVm> JavaVm::Current() {
    std::lock_guard lock(CurrentMutex());
    if (auto vm = Installed()) {
        return vm;
    }
    // Built on the first call that finds nothing installed, then kept. CurrentMutex is held
    // meanwhile, so CreateVm must not call Current or Install.
    static const std::shared_ptr<JavaVm> desktop = SimulatedAndroidDevice::CreateVm({});
    return desktop;
}

std::shared_ptr<JavaVm> JavaVm::Install(std::shared_ptr<JavaVm> vm) {
    std::lock_guard lock(CurrentMutex());
    // Returns the VM installed before, so a caller can put it back; installing null makes Current
    // fall back to the desktop VM.
    return std::exchange(Installed(), std::move(vm));
}

} // namespace Corvella::Engine
