// Addressable operations as tasks, the provider and the queued actions.

#include "AssetTestSupport.h"

#include "backend/assets/AddressableAssetProvider.h"
#include "backend/assets/AddressableDownloadDependenciesAction.h"
#include "backend/assets/AddressableExtensions.h"
#include "backend/assets/AddressableLoadAssetAction.h"
#include "framework/app/AsyncActionQueue.h"
#include "framework/app/NullActionQueue.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"
#include "platform/assets/DataAsset.h"

#include <gtest/gtest.h>

namespace Corvella::Assets {
namespace {

using Engine::AsyncOperationHandle;
using Engine::AsyncOperationStatus;
using Engine::TypedOperationState;

// Checks how addressable operations become tasks, first on operation states made by hand and then
// on the fixture's catalogue. The hand-made states are ended by calling Finish, so those tests
// need no frames. The later tests start real loads and downloads, and RunFrames advances them
// until the task ends or its frame limit is reached. The same few keys are requested through the
// extensions, the provider and the action classes, while reference counts and the bundle's state
// show what was kept or given back.
class AddressableTaskTest : public Testing::AssetTest {
protected:
    // The returned state and handle refer to the same operation: the test drives it through the
    // state, while the code under test sees the handle. Whatever is later written to the state,
    // such as a result or valid = false, is what the handle reports.
    static std::pair<std::shared_ptr<TypedOperationState<int>>, AsyncOperationHandle<int>> Operation(std::string name) {
        auto state = std::make_shared<TypedOperationState<int>>();
        state->debugName = std::move(name);
        return {state, AsyncOperationHandle<int>(state)};
    }
    // Turns the exception thrown by Result() into its message. A task that succeeds gives "no
    // failure", so a comparison with the expected message fails instead of passing unnoticed.
    static std::string FailureText(const Task<int>& task) {
        try {
            (void)task.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no failure";
    }
};

TEST_F(AddressableTaskTest, AFinishedOperationGivesAFinishedTaskWithoutSubscribing) {
    auto [done, doneHandle] = Operation("done");
    done->result = 7;
    done->Finish(AsyncOperationStatus::Succeeded);
    EXPECT_EQ(AddressableExtensions::ToTask(doneHandle, {}).Result(), 7);

    // Failed without an exception, so the message is built from a name: the one passed in, "Card",
    // or without one the operation's debugName, "loads/card".
    auto [plain, plainHandle] = Operation("loads/card");
    plain->Finish(AsyncOperationStatus::Failed);
    EXPECT_EQ(FailureText(AddressableExtensions::ToTask(plainHandle, "Card", {})),
              "AsyncOperationHandle Card has failed");
    EXPECT_EQ(FailureText(AddressableExtensions::ToTask(plainHandle, {})),
              "AsyncOperationHandle loads/card has failed");

    // With nested exceptions the innermost one is reported: "outer" wraps "disk", and the task
    // fails with "disk".
    auto [nested, nestedHandle] = Operation("x");
    nested->Finish(AsyncOperationStatus::Failed,
                   std::make_exception_ptr(Exception("outer", std::make_exception_ptr(IOException("disk")))));
    EXPECT_EQ(FailureText(AddressableExtensions::ToTask(nestedHandle, {})), "disk");

    // A default handle without a state and a handle whose state is no longer valid are both
    // refused by ToTask itself, before there is a task to wait for.
    EXPECT_THROW(AddressableExtensions::ToTask(AsyncOperationHandle<int>(), {}), InvalidOperationException);
    auto [pending, pendingHandle] = Operation("p");
    pending->valid = false;
    try {
        (void)AddressableExtensions::ToTask(pendingHandle, {});
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "AsyncOperationHandle is invalid");
    }
}

TEST_F(AddressableTaskTest, WaitingEndsWithTheOperationOrWithTheTokenWhileTheOperationRunsOn) {
    auto [running, handle] = Operation("running");
    const Task<int> free = AddressableExtensions::ToTask(handle, {});
    CancellationTokenSource source;
    const Task<int> cancellable = AddressableExtensions::ToTask(handle, source.Token());
    // Each wait has its own handler on the shared operation, so ending one wait leaves the other
    // subscribed.
    EXPECT_EQ(running->completed.HandlerCount(), 2u);
    source.Cancel();
    EXPECT_TRUE(cancellable.IsCanceled());
    EXPECT_EQ(running->completed.HandlerCount(), 1u) << "the cancelled wait unsubscribed";
    // The result is stored before Finish, because finishing completes the waiting task, which then
    // hands out that value.
    running->result = 3;
    running->Finish(AsyncOperationStatus::Succeeded);
    EXPECT_EQ(free.Result(), 3);
    // The late success does not reopen the cancelled wait: only the task without a token receives
    // the 3.
    EXPECT_TRUE(cancellable.IsCanceled());

    // A token cancelled beforehand gives a cancelled task without touching the operation, hence no
    // handlers.
    CancellationTokenSource early;
    early.Cancel();
    auto [other, otherHandle] = Operation("other");
    EXPECT_TRUE(AddressableExtensions::ToTask(otherHandle, early.Token()).IsCanceled());
    EXPECT_EQ(other->completed.HandlerCount(), 0u);
}

TEST_F(AddressableTaskTest, AReferenceThatHoldsItsAssetAnswersAtOnceWithoutTheQueue) {
    Engine::AssetReference reference("Texts/Hello");
    const auto first = RunFrames(AddressableExtensions::LoadAssetAsync<Engine::TextAsset>(reference, {}));
    EXPECT_EQ(first->Text(), "hello");
    // A queue that never starts: anything put in it would never end.
    auto idle = AsyncActionQueue::Create(Logging::NullLogger::Instance(), "Idle", 1, 4, nullptr);
    const auto again = AddressableExtensions::LoadAssetAsync<Engine::TextAsset>(reference, *idle, "hello", {});
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), first);
    // The reference already holds a text asset, so asking it for another type throws at the call
    // and does not give a failed task.
    EXPECT_THROW(AddressableExtensions::LoadAssetAsync<Engine::DataAsset>(reference, {}), Data::InvalidCastException);

    // Not yet loaded: through the queue.
    Engine::AssetReference other("Texts/Hello");
    // Loading is tracked per reference object: this new reference has the same key, yet counts as
    // not loaded although the first one holds the asset.
    const auto queued =
        AddressableExtensions::LoadAssetAsync<Engine::TextAsset>(other, *NullActionQueue::Instance(), "", {});
    EXPECT_EQ(RunFrames(queued)->Text(), "hello");
    idle->Dispose();
}

TEST_F(AddressableTaskTest, TheProviderLoadsByKeyRefusesOtherTypesAndReleasesByAsset) {
    // The first argument is the queue for downloads, the second the queue for gets. With null the
    // provider goes straight to the addressable system.
    AddressableAssetProvider provider(nullptr, nullptr);
    const auto text = RunFrames(provider.GetAsync<Engine::TextAsset>("Texts/Hello", {}));
    EXPECT_EQ(text->Text(), "hello");
    EXPECT_EQ(assets->ReferenceCount("Texts/Hello"), 1);
    // Release takes the asset and not its key, and brings the count from 1 back to 0. A null asset
    // is accepted and changes nothing.
    provider.Release(text);
    provider.Release(nullptr);
    EXPECT_EQ(assets->ReferenceCount("Texts/Hello"), 0);

    // The call itself returns normally; the type mismatch comes out of the task once frames have
    // run.
    const auto wrong = provider.GetAsync<Engine::PrefabAsset>("Texts/Hello", {});
    EXPECT_THROW(RunFrames(wrong), Data::InvalidCastException);
    EXPECT_EQ(assets->ReferenceCount("Texts/Hello"), 0) << "an asset of the wrong type is not kept";
    EXPECT_THROW(RunFrames(provider.GetAsync<Engine::TextAsset>("Texts/Missing", {})), KeyNotFoundException);

    // Through a get queue the same happens as an action of the queue.
    AddressableAssetProvider queued(nullptr, NullActionQueue::Instance());
    EXPECT_EQ(RunFrames(queued.GetAsync<Engine::TextAsset>("Texts/Hello", {}))->Text(), "hello");
}

TEST_F(AddressableTaskTest, DownloadsGoThroughTheDownloadQueueAndTheSizeCheckSkipsWhatIsHere) {
    AddressableAssetProvider provider(NullActionQueue::Instance(), nullptr);
    // Farm/Barn is the catalogue entry that lives in the farm bundle, so downloading this key is
    // what makes the bundle present.
    RunFrames(provider.DownloadAsync("Farm/Barn", {}));
    EXPECT_TRUE(assets->IsBundleDownloaded("farm"));
    // Straight to the addressable system, a key of no entry fails the download as a missing key.
    AddressableAssetProvider direct(nullptr, nullptr);
    EXPECT_THROW(RunFrames(direct.DownloadAsync("Farm/Missing", {})), KeyNotFoundException);

    // Nothing left to download: the size check ends the action and no download is started.
    auto checked = std::make_shared<Actions::AddressableDownloadDependenciesAction>("Farm/Barn", "Barn", true);
    // Relies on the farm bundle downloaded at the start of this test; without it there would be
    // something left to fetch.
    const Task<> run = checked->InvokeAsync({});
    bool downloaded = false;
    // Frames are stepped by hand so that IsRunning can be sampled before each one, which RunFrames
    // would hide. The bound of 10 keeps a stuck action from looping forever.
    for (int i = 0; i < 10 && !run.IsCompleted(); ++i) {
        downloaded = downloaded || checked->IsRunning();
        Frame();
    }
    run.Result();
    EXPECT_FALSE(downloaded);
    EXPECT_EQ(checked->ToString(), "AddressableDownloadDependenciesAction(Barn)");
}

TEST_F(AddressableTaskTest, ADownloadActionRunsOneAtATimeAndAgainOnceItEnded) {
    auto action = std::make_shared<AddressableDownloadDependenciesAction>("Farm/Barn");
    EXPECT_EQ(action->ToString(), "AddressableDownloadDependenciesAction(Farm/Barn)");
    const Task<> first = action->InvokeAsync({});
    EXPECT_TRUE(action->IsRunning());
    try {
        // The second call is refused while the first still runs, and the first goes on to its
        // normal end below.
        RunFrames(action->InvokeAsync({}));
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "The download operation is already in progress for Farm/Barn");
    }
    RunFrames(first);
    EXPECT_FALSE(action->IsRunning());
    // Once ended, a download action can be invoked again, unlike the load action below, whose
    // second call fails.
    RunFrames(action->InvokeAsync({}));

    auto load = std::make_shared<AddressableLoadAssetAction<Engine::TextAsset>>("Texts/Hello");
    EXPECT_EQ(RunFrames(load->InvokeAsync({}))->Text(), "hello");
    EXPECT_EQ(load->ToString(), "AddressableLoadAssetAction(Texts/Hello)");
    EXPECT_THROW(RunFrames(load->InvokeAsync({})), InvalidOperationException) << "a load action runs once";
}

} // namespace
} // namespace Corvella::Assets
