// The view loader: one template per view type, pooled instances per parent, release order, shared views.

#include "AssetTestSupport.h"

#include "backend/assets/SharedView.h"
#include "backend/assets/ViewAssetLoader.h"
#include "framework/app/DisposableCollection.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <deque>

namespace Corvella::Assets {
namespace {

// Drives the view loader through a provider that answers only on command. A GetView request waits
// in the provider until the test calls Answer or Fail or fires the token, and Pump then runs the
// main thread's work until the task ends. Each successful request is tied to a registry; disposing
// that registry puts the view back into its pool, and when the last user goes the template is
// released and the record removed. The shared view tests need no loader, since there a view's time
// is set by the collection passed along with it.
class CardView : public Engine::Behaviour {
public:
    // The loader takes the key from this member: a request for CardView arrives at the provider as
    // "Views/Card".
    static constexpr ViewAssetKeyAttribute ViewAssetKey{"Views/Card"};
    CardView() = default;
    CardView(const CardView&) = default;
};

// Its template carries no CardView-like component of its own type.
class BareView : public Engine::Behaviour {
public:
    static constexpr ViewAssetKeyAttribute ViewAssetKey{"Views/Plain"};
};

// Has no ViewAssetKey, so a request for it fails with "Unable to get view key for KeylessView".
class KeylessView : public Engine::Behaviour {};

// Serves templates made in code when the test says so; counts loads and releases. A load whose token fires
// ends cancelled, as the real provider's do (the loader cancels a template load when its last user goes).
class ManualAssetProvider final : public IAssetProvider {
public:
    // The requested asset type is ignored here, so a template with the wrong component is left for
    // the loader to find.
    Task<std::shared_ptr<const Engine::Asset>> GetAssetAsync(std::string key, AssetTypeTest,
                                                             CancellationToken cancellation) override {
        requests.push_back(key);
        TaskCompletionSource<std::shared_ptr<const Engine::Asset>> source;
        // The queue and the cancellation callback hold copies of one completion source, so either
        // can end the task returned here. Cancelling does not take the entry out of pending, so a
        // later Answer would meet the cancelled request first.
        pending.emplace_back(key, source);
        cancellations.push_back(cancellation.Register([source, cancellation] { source.TrySetCanceled(cancellation); }));
        return source.Task();
    }
    Task<> DownloadAsync(std::string, CancellationToken) override { return Task<>::CompletedTask(); }
    void Release(const std::shared_ptr<const Engine::Asset>& asset) override {
        released.push_back(asset ? asset->Name() : "(none)");
    }
    // Answers the oldest request with a template that carries a TView.
    template <typename TView> void Answer() {
        // Needs at least one pending request, since front() on an empty deque is undefined. The
        // entry is moved out before the pop destroys it.
        auto [key, source] = std::move(pending.front());
        pending.pop_front();
        Engine::GameObject* prefab = Engine::GameObject::CreateTemplate(key);
        // TView is chosen by the caller and not derived from the key, which lets a test answer a
        // CardView request with a BareView template.
        prefab->AddComponent<TView>();
        source.SetResult(std::make_shared<const Engine::PrefabAsset>(key, prefab));
    }
    // Ends the oldest request with an error, under the same condition as Answer: something must be
    // pending.
    void Fail(std::exception_ptr error) {
        auto [key, source] = std::move(pending.front());
        pending.pop_front();
        source.SetException(std::move(error));
    }

    std::vector<std::string> requests;
    std::vector<std::string> released;
    std::deque<std::pair<std::string, TaskCompletionSource<std::shared_ptr<const Engine::Asset>>>> pending;
    std::deque<CancellationTokenRegistration> cancellations;
};

class ViewAssetLoaderTest : public Testing::AssetTest {
protected:
    ViewAssetLoaderTest() {
        auto [createdFactory, createdRecorder] =
            Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
        recorder = createdRecorder;
        loader = ViewAssetLoader::Create(provider, createdFactory);
        container = Engine::GameObject::Create("container");
    }
    // Runs the main thread's context until the task ends, then gives its result or rethrows its
    // failure. The provider must have been answered, failed or cancelled first, as nothing else
    // completes a template load.
    template <typename T> T Pump(const Task<T>& task) { return RunUntilComplete(task, runtime->MainThreadContext()); }
    static std::shared_ptr<DisposableCollection> Registry() { return std::make_shared<DisposableCollection>(); }

    std::shared_ptr<ManualAssetProvider> provider = std::make_shared<ManualAssetProvider>();
    std::shared_ptr<Logging::RecordingLoggerTarget> recorder;
    std::shared_ptr<ViewAssetLoader> loader;
    Engine::GameObject* container = nullptr;
};

TEST_F(ViewAssetLoaderTest, RequestsShareOneTemplateAndOnePoolPerParentAndTheLastUserClearsEverything) {
    auto first = Registry();
    auto second = Registry();
    auto loose = Registry();
    const auto a = loader->GetView<CardView>(first, container->GetTransform(), {});
    provider->Answer<CardView>();
    CardView* viewA = Pump(a);
    // No Answer is needed from here on: the template is loaded, so these requests only take an
    // instance from the pool of their parent.
    CardView* viewB = Pump(loader->GetView<CardView>(second, container->GetTransform(), {}));
    CardView* viewC = Pump(loader->GetView<CardView>(loose, nullptr, {}));
    EXPECT_EQ(provider->requests, std::vector<std::string>{"Views/Card"}) << "a loaded template is not asked for again";
    ASSERT_NE(viewA, viewB);
    EXPECT_EQ(viewA->GetGameObject()->Parent(), container);
    EXPECT_EQ(viewB->GetGameObject()->Parent(), container);
    EXPECT_EQ(viewC->GetGameObject()->Parent(), nullptr);
    const auto* record = loader->Find(ViewType::Of<CardView>());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->References, 3);
    // Three views spread over two pools, one pool per parent: one view without a parent and two
    // under the container make the three references.
    EXPECT_EQ(record->ToString(), "Type: CardView, References: 3, State: Loaded, (null): 1/1, (container): 2/2");

    // Giving a view back switches it off but keeps the object for reuse, and the other registry's
    // view stays active.
    first->Dispose();
    EXPECT_FALSE(viewA->GetGameObject()->ActiveSelf()) << "back in its pool";
    EXPECT_TRUE(viewB->GetGameObject()->ActiveSelf());
    second->Dispose();
    EXPECT_TRUE(provider->released.empty());
    // Captured while the view still exists, because the raw pointer must not be used once the pool
    // has been destroyed.
    const Engine::ObjectPtr<Engine::GameObject> pooled(viewB->GetGameObject());
    // The third and last user goes. The count reaches zero, so the template is released and the
    // record disappears, while the instances follow with the next frame.
    loose->Dispose();
    EXPECT_EQ(provider->released, std::vector<std::string>{"Views/Card"});
    EXPECT_EQ(loader->RecordCount(), 0u);
    Frame();
    EXPECT_FALSE(pooled) << "the pooled instances are destroyed";

    // The next request loads the template anew.
    const auto again = loader->GetView<CardView>(Registry(), nullptr, {});
    // The record went with its last user, so this request reaches the provider a second time.
    EXPECT_EQ(provider->requests.size(), 2u);
    provider->Answer<CardView>();
    EXPECT_NE(Pump(again), nullptr);
}

TEST_F(ViewAssetLoaderTest, ARequestWhileTheTemplateLoadsWaitsForThatLoad) {
    auto first = Registry();
    auto second = Registry();
    const auto a = loader->GetView<CardView>(first, container->GetTransform(), {});
    const auto b = loader->GetView<CardView>(second, container->GetTransform(), {});
    EXPECT_EQ(provider->requests.size(), 1u);
    // Two requests are waiting, yet the count is 3: during the load there is one reference more
    // than there are requests. In the loaded state checked above, three views made exactly three.
    EXPECT_EQ(loader->Find(ViewType::Of<CardView>())->ToString(), "Type: CardView, References: 3, State: Loading");
    // A single answer serves both waiting requests, and each still gets an instance of its own.
    provider->Answer<CardView>();
    EXPECT_NE(Pump(a), Pump(b));
    first->Dispose();
    second->Dispose();
    // One template was loaded, and that one is given back.
    EXPECT_EQ(provider->released, std::vector<std::string>{"Views/Card"});
    EXPECT_EQ(loader->RecordCount(), 0u);
}

TEST_F(ViewAssetLoaderTest, CancellingTheRequestThatStartedTheLoadFailsItsWaitersAndLeavesNoRecord) {
    CancellationTokenSource starter;
    auto first = Registry();
    auto second = Registry();
    const auto a = loader->GetView<CardView>(first, nullptr, starter.Token());
    const auto b = loader->GetView<CardView>(second, nullptr, {});
    // Only the first request carries this token. The second passed none, but it waits on the load
    // the first one started and therefore ends cancelled too.
    starter.Cancel();
    EXPECT_THROW(Pump(a), OperationCanceledException);
    EXPECT_THROW(Pump(b), OperationCanceledException);
    EXPECT_EQ(loader->RecordCount(), 0u);
    EXPECT_EQ(first->Count(), 0u) << "a failed request registers nothing";
}

TEST_F(ViewAssetLoaderTest, BadTemplatesAndKeylessTypesFailAndLeaveNothingBehind) {
    auto registry = Registry();
    const auto bare = loader->GetView<CardView>(registry, nullptr, {});
    // Right key, wrong component: the load succeeds, and the request fails only when the loader
    // looks for a CardView on the template.
    provider->Answer<BareView>();
    try {
        Pump(bare);
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Prefab for key Views/Card does not have component of type CardView.");
    }
    // The template was loaded although no view came of it, so it has to be given back.
    EXPECT_EQ(provider->released, std::vector<std::string>{"Views/Card"});

    try {
        Pump(loader->GetView<KeylessView>(registry, nullptr, {}));
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Unable to get view key for KeylessView");
    }

    // The failed attempt left no record, so this request goes to the provider again; otherwise
    // Fail would find nothing pending.
    const auto broken = loader->GetView<CardView>(registry, nullptr, {});
    provider->Fail(std::make_exception_ptr(KeyNotFoundException("no such key")));
    EXPECT_THROW(Pump(broken), KeyNotFoundException);
    EXPECT_EQ(loader->RecordCount(), 0u);
    EXPECT_EQ(registry->Count(), 0u);
}

TEST_F(ViewAssetLoaderTest, AViewDestroyedByItsOwnerIsDroppedFromItsPool) {
    auto registry = Registry();
    const auto a = loader->GetView<CardView>(registry, container->GetTransform(), {});
    provider->Answer<CardView>();
    // The view is destroyed without the loader being told. Disposing the registry afterwards must
    // cope with the missing instance and still release the template, exactly once.
    Engine::Object::Destroy(Pump(a)->GetGameObject());
    Frame();
    registry->Dispose();
    EXPECT_EQ(loader->RecordCount(), 0u);
    EXPECT_EQ(provider->released.size(), 1u);
}

TEST_F(ViewAssetLoaderTest, ASharedViewLastsAsLongAsItsPublishersRegistry) {
    // Starts without a view. View() throws in that state, while TryGetView() returns null.
    SharedView<CardView> shared;
    try {
        (void)shared.View();
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "The view is not assigned.");
    }
    auto* lobby = Engine::GameObject::Create("lobby")->AddComponent<CardView>();
    auto* level = Engine::GameObject::Create("level")->AddComponent<CardView>();
    DisposableCollection publisher;
    DisposableCollection successor;
    // The collection passed in decides how long the view stays. Its disposal clears the shared
    // view only if that view is still the current one: after "level" has replaced "lobby",
    // disposing the first publisher changes nothing.
    shared.SetView(lobby, publisher);
    EXPECT_EQ(&shared.View(), lobby);
    shared.SetView(level, successor);
    publisher.Dispose();
    EXPECT_TRUE(shared.HasView()) << "a later owner's view stays";
    successor.Dispose();
    EXPECT_FALSE(shared.HasView());
}

TEST_F(ViewAssetLoaderTest, ASharedViewRaisesItsChangesAndForgetsADestroyedView) {
    // Held by a unique_ptr so that the test can destroy it while a collection still holds its
    // registration.
    auto shared = std::make_unique<SharedView<CardView>>();
    int changes = 0;
    auto subscription = shared->ViewChanged().Subscribe([&changes] { ++changes; });
    EXPECT_EQ(shared->TryGetView(), nullptr);
    auto* card = Engine::GameObject::Create("card")->AddComponent<CardView>();
    DisposableCollection publisher;
    shared->SetView(card, publisher);
    EXPECT_EQ(shared->TryGetView(), card);
    EXPECT_EQ(changes, 1);
    // Takes effect at once, without a frame, so the very next call already sees no view.
    Engine::Object::DestroyImmediate(card->GetGameObject());
    EXPECT_EQ(shared->TryGetView(), nullptr);
    EXPECT_THROW((void)shared->View(), InvalidOperationException);

    auto* next = Engine::GameObject::Create("next")->AddComponent<CardView>();
    DisposableCollection successor;
    shared->SetView(next, successor);
    // The count goes from 1 to 2 for the new view alone: the destruction in between raised no
    // change.
    EXPECT_EQ(changes, 2);
    successor.Dispose();
    // Clearing the view when its owner is disposed counts as a change as well.
    EXPECT_EQ(changes, 3);
    // This collection was also used for "card", so it now holds registrations from both calls, and
    // both run after the shared view is gone.
    shared->SetView(next, publisher);
    subscription.Dispose();
    shared.reset();
    publisher.Dispose(); // the registration outlives its holder
}

} // namespace
} // namespace Corvella::Assets
