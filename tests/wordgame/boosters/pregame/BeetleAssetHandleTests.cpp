// The beetle's load handle: no reference, an asset loaded already, a load completing later, a load giving no
// beetle and a failed load, each with its error; Initialized is raised once, with the speed given.

#include "PreGameTestSupport.h"

#include "wordgame/boosters/pregame/BeetleAssetHandle.h"

namespace Corvella::Lexiweave::Testing {
namespace {

// A hint that is also a beetle, with empty actions, because these tests only look at whether the
// handle finds the beetle and sets its speed.
class FakeBeetle final : public AHint, public IBeetleHint {
public:
    explicit FakeBeetle(std::shared_ptr<IHintGameManager> manager)
        : AHint(HintData{SkuId::Beetle}, std::move(manager)) {}
    void Use(const HintOptions*) override {}
    void End() override {}
    void PlayBeetleAnimation(const std::vector<BeetleTargetWordData>&, std::int64_t, std::function<void()>,
                             bool) override {}
};

class BeetleAssetHandleTest : public PreGameTest {};

TEST_F(BeetleAssetHandleTest, EachLoadOutcomeGivesTheBeetleOrItsError) {
    // The two enums vary separately when the load completes and what it delivers. This matters for
    // the errors: an empty result gives a different error when it comes at once than when it comes
    // later, while a hint that is no beetle is reported like an empty result.
    enum class When { Never, AtOnce, Later };
    enum class Gives { Beetle, NotABeetle, Nothing, Failure };
    const struct {
        const char* name;
        bool reference;
        When when;
        Gives gives;
        // Expected.
        bool asset;
        std::vector<std::string> errors;
    } cases[] = {
        {"no reference", false, When::Never, Gives::Nothing, false, {BeetleAssetHandle::NoReferenceError}},
        {"loaded already", true, When::AtOnce, Gives::Beetle, true, {}},
        {"loaded later", true, When::Later, Gives::Beetle, true, {}},
        {"loaded already, nothing",
         true,
         When::AtOnce,
         Gives::Nothing,
         false,
         {BeetleAssetHandle::NullWithValidHandleError}},
        {"loaded later, nothing", true, When::Later, Gives::Nothing, false, {BeetleAssetHandle::LoadedNullError}},
        {"loaded later, no beetle", true, When::Later, Gives::NotABeetle, false, {BeetleAssetHandle::LoadedNullError}},
        {"failed", true, When::Later, Gives::Failure, false, {BeetleAssetHandle::LoadFailedError}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs->Clear();
        auto beetle = std::make_shared<FakeBeetle>(manager);
        BeetleLoadResult result;
        // Nothing is a load that succeeded with a null asset, and Failure is one that did not
        // succeed. Both leave Asset empty, so this flag is what tells them apart.
        result.Succeeded = c.gives != Gives::Failure;
        if (c.gives == Gives::Beetle) {
            result.Asset = beetle;
        } else if (c.gives == Gives::NotABeetle) {
            result.Asset = std::make_shared<PlainPreGameHint>(SkuId::Beetle, manager, journal);
        }
        std::function<void(BeetleLoadResult)> pending;
        // Left unassigned for the row without a reference, which has to end as done, with its
        // error and without any load being started.
        BeetleAssetReference reference;
        if (c.reference) {
            reference = [&](std::function<void(BeetleLoadResult)> completed) {
                // At once means that the callback runs inside the handle's constructor. Otherwise
                // the callback is kept, and the test completes the load by hand further down.
                if (c.when == When::AtOnce) {
                    completed(result);
                } else {
                    pending = std::move(completed);
                }
            };
        }
        BeetleAssetHandle handle(reference, 2.0f, logger);
        int initialized = 0;
        auto subscription = handle.Initialized().Subscribe([&initialized] { ++initialized; });
        if (c.when == When::Later) {
            EXPECT_TRUE(handle.IsLoading());
            EXPECT_EQ(handle.Asset(), nullptr);
            // Calling an empty std::function throws, so the test first makes sure that the handle
            // really passed on its callback.
            ASSERT_TRUE(pending);
            pending(result);
            // A second completion changes nothing.
            pending(result);
        }
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(handle.Asset() != nullptr, c.asset);
        // The subscription is made after the constructor returns, so a load completed inside it
        // cannot be counted here. Only a beetle that arrives later gives 1, and the repeated
        // completion must not make it 2.
        EXPECT_EQ(initialized, c.asset && c.when == When::Later ? 1 : 0);
        EXPECT_EQ(Logged(Logging::LogLevel::Error), c.errors);
        if (c.asset) {
            // The fake has two bases, so the cast picks its IBeetleHint part, whose address may
            // differ from that of the object as a whole.
            EXPECT_EQ(handle.Asset(), static_cast<IBeetleHint*>(beetle.get()));
            EXPECT_EQ(handle.AssetAs<FakeBeetle>(), beetle);
            EXPECT_FLOAT_EQ(beetle->Speed(), 2.0f);
        }
    }
}

TEST_F(BeetleAssetHandleTest, ALoadCompletingAfterTheHandleIsGoneIsIgnored) {
    std::function<void(BeetleLoadResult)> pending;
    {
        // The inner block destroys the handle while its completion callback lives on in pending,
        // as happens when a load outlasts its owner.
        BeetleAssetHandle handle(
            [&pending](std::function<void(BeetleLoadResult)> completed) { pending = std::move(completed); }, 1.0f);
    }
    BeetleLoadResult result{true, std::make_shared<FakeBeetle>(manager)};
    // The check is that this call returns normally: the callback must not touch the destroyed
    // handle.
    pending(result);
    SUCCEED();
}

TEST_F(BeetleAssetHandleTest, TheControllerHandsItsBeetleToThePlugins) {
    auto beetle = std::make_shared<FakeBeetle>(manager);
    PreGameBoosterAssets assets;
    // This reference completes immediately, so the beetle can be checked straight after Init
    // without running any frames.
    assets.Beetle = [beetle](std::function<void(BeetleLoadResult)> completed) { completed({true, beetle}); };
    assets.AnimationSpeed = 1.25f;
    PreGameBoosterController controller(std::move(assets), {});
    // The handle does not exist until Init, so asking for it earlier gives null and callers have
    // to allow for that.
    EXPECT_EQ(controller.BeetleAsset(), nullptr);
    controller.Init();
    ASSERT_NE(controller.BeetleAsset(), nullptr);
    EXPECT_EQ(controller.BeetleAsset()->Asset(), static_cast<IBeetleHint*>(beetle.get()));
    EXPECT_FLOAT_EQ(beetle->Speed(), 1.25f);
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
