// The template loader components: one load at a time, placing, replacing and giving back, and the addressable one.

#include "AssetTestSupport.h"

#include "backend/assets/AddressablePrefabLoader.h"
#include "backend/assets/PrefabLoader.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Assets {
namespace {

// Loads what the test hands it; records its calls.
class ManualPrefabLoader final : public PrefabLoader {
public:
    // Declaring the copy constructor suppresses the implicit default one, so both are spelled out.
    ManualPrefabLoader() = default;
    ManualPrefabLoader(const ManualPrefabLoader&) = default;

    using PrefabLoader::SetLoaded;
    using PrefabLoader::SetLoadError;
    // Only counts the call and leaves the load open, so the component stays in its loading state
    // until the test calls SetLoaded or SetLoadError. With failToStart set it throws instead,
    // which stands for a load that never gets under way.
    void Load() override {
        ++loads;
        if (failToStart) {
            throw InvalidOperationException("cannot start");
        }
    }
    void Release(Engine::GameObject* prefab) override { released.push_back(prefab ? prefab->Name() : "(none)"); }

    int loads = 0;
    bool failToStart = false;
    std::vector<std::string> released;
};

// Watches a ManualPrefabLoader on an inactive holder. Both of its events are written into one
// list, so a test can check their order as well as their number.
class PrefabLoaderTest : public Testing::AssetTest {
protected:
    PrefabLoaderTest() {
        holder = Engine::GameObject::Create("holder");
        // Switched off before the component is added, because waking starts a load. This leaves
        // time to subscribe and lets a test call SetLoadOnAwake(false) before it activates the
        // holder.
        holder->SetActive(false);
        manual = holder->AddComponent<ManualPrefabLoader>();
        // Error is tested first, and Prefab is read only when there is none. A cancellation is an
        // error with the Cancelled flag set, so it is told apart inside the error case.
        outcomes = manual->LoadCompleted().Subscribe([this](PrefabLoader&, const PrefabLoadedEventArgs& args) {
            events.push_back(args.Error ? (args.Cancelled ? "cancelled" : "error") : "loaded " + args.Prefab->Name());
        });
        placed = manual->Instantiated().Subscribe([this](PrefabLoader&) { events.push_back("placed"); });
    }
    static Engine::GameObject* Template(const std::string& name) { return Engine::GameObject::CreateTemplate(name); }

    Engine::GameObject* holder = nullptr;
    ManualPrefabLoader* manual = nullptr;
    std::vector<std::string> events;
    EventSubscription outcomes;
    EventSubscription placed;
};

TEST_F(PrefabLoaderTest, OneLoadAtATimeAndTheTemplateIsPlacedUnderTheComponent) {
    holder->SetActive(true); // wakes it: loads on awake
    EXPECT_TRUE(manual->IsLoading());
    // A second request during a load is refused and does not reach Load(), so the counter stays at
    // 1.
    EXPECT_FALSE(manual->TryLoad());
    EXPECT_EQ(manual->loads, 1);
    EXPECT_FALSE(manual->TryRelease()) << "nothing changes while loading";
    manual->SetLoaded(Template("card"));
    EXPECT_FALSE(manual->IsLoading());
    EXPECT_TRUE(manual->IsLoaded());
    ASSERT_NE(manual->Go(), nullptr);
    EXPECT_EQ(manual->Go()->Parent(), holder);
    // LoadCompleted is raised before Instantiated: subscribers hear of the template before its
    // instance is announced.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded card", "placed"}));
    EXPECT_FALSE(manual->TryLoad()) << "loaded: no second load";

    // Another template replaces the first: given back, instance replaced.
    const Engine::ObjectPtr<Engine::GameObject> firstInstance(manual->Go());
    // Replacing needs no TryRelease first: SetLoaded gives back "card" itself and puts an instance
    // of "card2" in place of the old one.
    manual->SetLoaded(Template("card2"));
    EXPECT_EQ(manual->released, std::vector<std::string>{"card"});
    // The old instance is gone only after a frame, so it is watched through an ObjectPtr, which
    // turns false once its object is destroyed.
    Frame();
    EXPECT_FALSE(firstInstance);
    EXPECT_EQ(manual->Prefab()->Name(), "card2");

    EXPECT_TRUE(manual->TryRelease());
    EXPECT_FALSE(manual->IsLoaded());
    EXPECT_EQ(manual->released, (std::vector<std::string>{"card", "card2"}));
    // Nothing is left to give back, so the second release reports false and "card2" is not
    // released twice.
    EXPECT_FALSE(manual->TryRelease());
}

TEST_F(PrefabLoaderTest, ErrorsEndTheLoadWithTheCancelledFlagForCancellations) {
    // Has to come before the holder is activated; otherwise waking would already have started a
    // load and the TryLoad below would return false.
    manual->SetLoadOnAwake(false);
    holder->SetActive(true);
    ASSERT_TRUE(manual->TryLoad());
    // The type of the exception decides the flag: OperationCanceledException is recorded as
    // "cancelled", KeyNotFoundException as "error". Either one ends the load, so TryLoad works
    // again afterwards.
    manual->SetLoadError(std::make_exception_ptr(OperationCanceledException()));
    ASSERT_TRUE(manual->TryLoad());
    manual->SetLoadError(std::make_exception_ptr(KeyNotFoundException("gone")));
    manual->failToStart = true;
    // The exception thrown by Load() does not reach the caller. TryLoad returns false, loading
    // ends, and the failure is still announced, which gives the third event.
    EXPECT_FALSE(manual->TryLoad());
    EXPECT_FALSE(manual->IsLoading());
    EXPECT_EQ(events, (std::vector<std::string>{"cancelled", "error", "error"}));
    EXPECT_TRUE(log->Contains(Engine::LogType::Exception, "gone"));
    // No template: loading ends silently.
    manual->failToStart = false;
    ASSERT_TRUE(manual->TryLoad());
    manual->SetLoaded(nullptr);
    EXPECT_FALSE(manual->IsLoading());
    // Still the three events from before: a null template raises neither an outcome nor a
    // placement.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(PrefabLoaderTest, AFailingSubscriberOrReleaseDoesNotStopTheSequence) {
    manual->SetLoadOnAwake(false);
    holder->SetActive(true);
    auto failing = manual->LoadCompleted().Subscribe(
        [](PrefabLoader&, const PrefabLoadedEventArgs&) { throw InvalidOperationException("subscriber broke"); });
    ASSERT_TRUE(manual->TryLoad());
    // The subscriber's exception is logged and does not leave SetLoaded, so the placing that
    // follows the event still happens.
    manual->SetLoaded(Template("card"));
    EXPECT_NE(manual->Go(), nullptr) << "placed all the same";
    EXPECT_TRUE(log->Contains(Engine::LogType::Exception, "subscriber broke"));
}

TEST_F(PrefabLoaderTest, TheAddressableLoaderGivesBackATemplateThatArrivesAfterItWasDestroyed) {
    Engine::GameObject* go = Engine::GameObject::Create("offer");
    go->SetActive(false);
    auto* addressable = go->AddComponent<AddressablePrefabLoader>();
    addressable->SetPrefabReference(Engine::AssetReference("Views/Card"));
    go->SetActive(true);
    EXPECT_TRUE(addressable->IsLoading());
    // Destroyed while its load is still under way. The template is built once all the same, so the
    // load ran to its end and the reference it gained had to be returned.
    Engine::Object::Destroy(go);
    Frames(3);
    EXPECT_EQ(built["Views/Card"], 1);
    EXPECT_EQ(assets->ReferenceCount("Views/Card"), 0) << "given back at once";
    EXPECT_FALSE(assets->IsLoaded("Views/Card"));
}

TEST_F(PrefabLoaderTest, TheAddressableLoaderPlacesItsTemplateAndReleasesItsHandle) {
    Engine::GameObject* go = Engine::GameObject::Create("offer");
    go->SetActive(false);
    auto* addressable = go->AddComponent<AddressablePrefabLoader>();
    addressable->SetPrefabReference(Engine::AssetReference("Views/Card"));
    std::vector<std::string> seen;
    // Subscribed before activation, because the load starts on waking.
    auto subscription = addressable->Instantiated().Subscribe([&](PrefabLoader&) { seen.push_back("placed"); });
    go->SetActive(true);
    Frames(3);
    ASSERT_TRUE(addressable->IsLoaded());
    EXPECT_EQ(seen, std::vector<std::string>{"placed"});
    EXPECT_EQ(addressable->Go()->Parent(), go);
    // The loader holds one reference for as long as its template is placed, and TryRelease drops
    // it to 0.
    EXPECT_EQ(assets->ReferenceCount("Views/Card"), 1);
    EXPECT_TRUE(addressable->TryRelease());
    EXPECT_EQ(assets->ReferenceCount("Views/Card"), 0);

    // A reference without a valid key ends loading silently.
    Engine::GameObject* empty = Engine::GameObject::Create("empty");
    empty->SetActive(false);
    // SetPrefabReference is not called here, so waking finds no valid key and leaves the component
    // neither loading nor loaded.
    auto* none = empty->AddComponent<AddressablePrefabLoader>();
    empty->SetActive(true);
    EXPECT_FALSE(none->IsLoading());
    EXPECT_FALSE(none->IsLoaded());
}

} // namespace
} // namespace Corvella::Assets
