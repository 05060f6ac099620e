/*
 * Checks how services are looked up by type and how a wrong or absent answer is reported. A
 * provider answers with an object that carries the type it was registered as, and the typed
 * helpers compare that type with the one asked for before they hand out a pointer. GetService
 * turns a mismatch or a gap into null, while GetRequiredService throws a different exception for
 * each.
 */
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/app/ServiceRegistry.h"
#include "framework/core/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace Corvella {
namespace {

using ::testing::MatchesRegex;

class IClockFace {
public:
    virtual ~IClockFace() = default;
    virtual int Hour() const = 0;
};
class NoonFace final : public IClockFace {
public:
    int Hour() const override { return 12; }
};
// Not a clock face at all, with a first member that would pass for one when misread.
struct Counter {
    long long value = 7;
};

TEST(ServiceProvider, ATypedLookupFindsOnlyAnObjectRegisteredAsThatType) {
    ServiceRegistry services;
    services.Add<IClockFace>(std::make_shared<NoonFace>());
    // A hand-built table that answers the clock-face type with something else.
    ServiceRegistry wrong;
    // The untyped Add takes key and object separately, so the two can disagree: the key says
    // IClockFace, the object says Counter.
    wrong.Add(std::type_index(typeid(IClockFace)), ServiceObject::Of(std::make_shared<Counter>()));

    ASSERT_NE(ServiceProviderExtensions::GetService<IClockFace>(services), nullptr);
    EXPECT_EQ(ServiceProviderExtensions::GetRequiredService<IClockFace>(services)->Hour(), 12);
    EXPECT_EQ(ServiceProviderExtensions::GetService<Counter>(services), nullptr);

    EXPECT_NE(wrong.GetService(std::type_index(typeid(IClockFace))), nullptr);    // the table does answer...
    EXPECT_EQ(ServiceProviderExtensions::GetService<IClockFace>(wrong), nullptr); // ...but not with a face
    try {
        ServiceProviderExtensions::GetRequiredService<IClockFace>(wrong);
        FAIL() << "a counter was handed out as a clock face";
    } catch (const InvalidCastException& e) {
        // The wildcards leave room for whatever qualification precedes the class names.
        EXPECT_THAT(e.Message(), MatchesRegex("Unable to cast object of type '.*Counter' to type '.*IClockFace'\\."));
    }
}

TEST(ServiceProvider, AMissingServiceIsNoneOrAnInvalidOperation) {
    ServiceRegistry empty;
    // An empty registry and the null provider must behave alike, so both run through the same
    // checks.
    for (IServiceProvider* provider :
         {static_cast<IServiceProvider*>(&empty), static_cast<IServiceProvider*>(&NullServiceProvider::Instance())}) {
        EXPECT_EQ(ServiceProviderExtensions::GetService<NoonFace>(*provider), nullptr);
        EXPECT_EQ(provider->GetService(std::type_index(typeid(NoonFace))), nullptr);
        try {
            ServiceProviderExtensions::GetRequiredService<NoonFace>(*provider);
            FAIL();
        } catch (const InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), "Required service of type Corvella::(anonymous namespace)::NoonFace does not exist");
        }
    }
}

// A provider that keeps an untyped table vouches for its answers: they are taken as the type asked for.
class UntypedProvider final : public IServiceProvider {
public:
    // Overrides the pointer-only lookup. A void pointer carries no type, so none can be compared
    // here.
    std::shared_ptr<void> GetService(std::type_index type) override {
        return type == std::type_index(typeid(std::string)) ? text : nullptr;
    }
    std::shared_ptr<std::string> text = std::make_shared<std::string>("untyped");
};

TEST(ServiceProvider, AnUntypedAnswerCountsAsTheTypeItWasAskedFor) {
    UntypedProvider provider;
    EXPECT_EQ(*ServiceProviderExtensions::GetRequiredService<std::string>(provider), "untyped");
    // The inherited GetServiceObject labels the answer with the requested type. That makes the
    // string lookup succeed, while asking the same answer for a Counter gives null.
    const auto answer = provider.GetServiceObject(std::type_index(typeid(std::string)));
    EXPECT_EQ(answer.Type(), std::type_index(typeid(std::string)));
    EXPECT_EQ(answer.As<Counter>(), nullptr);
}

} // namespace
} // namespace Corvella
