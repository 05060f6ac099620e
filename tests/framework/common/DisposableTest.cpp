/*
 * Checks the disposable base classes through two small subclasses that expose their protected
 * state. A public Dispose call runs through the protected worker, which sets the disposed flag,
 * and later use then throws an error carrying the class name. The shared null instance is disposed
 * repeatedly to show that it tolerates this.
 */
#include "framework/common/Disposable.h"
#include "framework/common/NullDisposable.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Corvella {
namespace {

class FileHandleHolder final : public Disposable {
public:
    // Declaring Dispose(bool) below hides the inherited Dispose() by name, so this forwarder keeps
    // holder.Dispose() callable.
    void Dispose() override { Disposable::Dispose(); }
    int workerCalls = 0;
    int released = 0;

    void Use() const { ThrowIfDisposed(); }
    bool Disposed() const { return IsDisposed(); }

protected:
    void Dispose(bool disposing) override {
        ++workerCalls;
        // The flag must be read before the base call sets it. On a second call it is already set,
        // so workerCalls reaches 2 while released stays at 1.
        if (!IsDisposed() && disposing) {
            ++released;
        }
        Disposable::Dispose(disposing);
    }
};

template <typename T> class Holder final : public Disposable {
public:
    void Use() const { ThrowIfDisposed(); }
};

TEST(DisposableTest, EveryDisposeReachesTheWorkerAndTheFlagStaysSet) {
    FileHandleHolder holder;
    EXPECT_FALSE(holder.Disposed());
    EXPECT_NO_THROW(holder.Use());
    holder.Dispose();
    EXPECT_TRUE(holder.Disposed());
    holder.Dispose();
    EXPECT_EQ(holder.workerCalls, 2);
    EXPECT_EQ(holder.released, 1);
}

TEST(DisposableTest, ThrowIfDisposedNamesTheConcreteClass) {
    struct Case {
        Disposable* target;
        std::function<void()> use;
        std::string expectedName;
    };
    FileHandleHolder file;
    Holder<int> generic;
    for (const Case& c : {Case{&file, [&] { file.Use(); }, "FileHandleHolder"},
                          Case{&generic, [&] { generic.Use(); }, "Holder<int>"}}) {
        c.target->Dispose();
        try {
            c.use();
            // Reached only if Use() did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error for " << c.expectedName;
        } catch (const ObjectDisposedException& e) {
            EXPECT_EQ(e.ObjectName(), c.expectedName);
        }
    }
}

TEST(NullDisposableTest, IsOneSharedInstanceThatDoesNothing) {
    EXPECT_EQ(&NullDisposable::Instance(), &NullDisposable::Instance());
    NullDisposable::Instance().Dispose();
    NullDisposable::Instance().Dispose();
}

} // namespace
} // namespace Corvella
