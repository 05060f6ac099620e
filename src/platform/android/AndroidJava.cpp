#include "platform/android/AndroidJava.h"

namespace Corvella::Engine {

std::atomic<std::int64_t> AndroidJavaObject::live_{0};

AndroidJavaObject::AndroidJavaObject(JavaRef object) : object_(std::move(object)) {
    if (!object_) {
        throw ArgumentNullException("object");
    }
    ++live_;
}

void AndroidJavaObject::Dispose() {
    if (object_) {
        object_.reset();
        --live_;
    }
}

const JavaRef& AndroidJavaObject::Object() const {
    if (!object_) {
        throw ObjectDisposedException("AndroidJavaObject");
    }
    return object_;
}

JavaValue AndroidJavaObject::InvokeGuarded(const JavaRef& target, std::string_view method, JavaArgs args) {
    try {
        return target->Invoke(method, args);
    } catch (const JavaThrow& thrown) {
        throw AndroidJavaException(JavaObject::DescribeThrowable(*thrown.Throwable()), thrown.Throwable());
    }
}

JavaValue AndroidJavaObject::GetGuarded(const JavaRef& target, std::string_view field) {
    try {
        return target->GetField(field);
    } catch (const JavaThrow& thrown) {
        throw AndroidJavaException(JavaObject::DescribeThrowable(*thrown.Throwable()), thrown.Throwable());
    }
}

void AndroidJavaObject::ThrowCast(const JavaValue& value, const char* wanted) {
    static constexpr const char* Kinds[] = {"null", "boolean", "int", "long", "double", "java.lang.String", "object"};
    throw AndroidJavaException(std::string("java.lang.ClassCastException: ") + Kinds[value.index()] +
                               " cannot be read as " + wanted);
}

JavaRef AndroidJavaObject::FindClass(std::string_view className) {
    if (auto type = JavaVm::Current()->FindClass(className)) {
        return type;
    }
    throw AndroidJavaException("java.lang.ClassNotFoundException: " + std::string(className));
}

AndroidJavaObjectPtr AndroidJavaObject::Construct(std::string_view className, JavaArgs args) {
    const JavaRef type = FindClass(className);
    auto object = FromJava<AndroidJavaObjectPtr>(InvokeGuarded(type, "<init>", args));
    if (!object) {
        throw AndroidJavaException("java.lang.InstantiationException: " + std::string(className));
    }
    return object;
}

AndroidJavaClass::AndroidJavaClass(std::string_view className) : AndroidJavaObject(FindClass(className)) {}

namespace {

// What Java holds of a proxy: its calls go to the proxy, which it keeps alive.
class JavaProxyObject final : public JavaObject {
public:
    explicit JavaProxyObject(std::shared_ptr<AndroidJavaProxy> proxy)
        : JavaObject(proxy->JavaInterface()), proxy_(std::move(proxy)) {}

    JavaValue Invoke(std::string_view name, JavaArgs args) override { return proxy_->Invoke(name, args); }

private:
    std::shared_ptr<AndroidJavaProxy> proxy_;
};

} // namespace

AndroidJavaProxy::AndroidJavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}

JavaValue AndroidJavaProxy::Invoke(std::string_view method, JavaArgs) {
    JavaObject::Throw("java.lang.NoSuchMethodError", "no method " + std::string(method) + " in " + javaInterface_);
}

JavaRef AndroidJavaProxy::JavaFace() {
    std::lock_guard lock(mutex_);
    if (auto face = face_.lock()) {
        return face;
    }
    auto face = std::make_shared<JavaProxyObject>(shared_from_this());
    face_ = face;
    return face;
}

AndroidJavaObjectPtr AndroidEngine::CurrentActivity() {
    AndroidJavaClass player(PlayerClass);
    auto activity = player.GetStatic<AndroidJavaObjectPtr>("currentActivity");
    if (!activity) {
        throw NullReferenceException("The engine has no current activity.");
    }
    return activity;
}

AndroidJavaObjectPtr AndroidJavaProxy::ObjectArg(JavaArgs args, std::size_t index) {
    if (index >= args.size()) {
        return nullptr;
    }
    return AndroidJavaObject::FromJava<AndroidJavaObjectPtr>(args[index]);
}

} // namespace Corvella::Engine
