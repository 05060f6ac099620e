// The memory side: one load per URL, shared textures counted by reference, the sweep one frame later.

#include "ImageTestSupport.h"

#include "backend/files/DownloadFileException.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Assets {
namespace {

using Testing::MakePng;

// Two clocks drive these tests. Run pumps the main thread until a task ends, while the sweep moves
// only when a test calls updates->Frame(), so a count of zero can be checked while the texture
// still lives.
class ImageLoaderTest : public Testing::ImageTest {};

TEST_F(ImageLoaderTest, ConcurrentRequestsForOneUrlShareOneDownloadAndTheTextureLivesUntilTheLastReleasePlusAFrame) {
    server.Set("offer.png", 200, MakePng(8, 4));
    // Keeps the download open, so the second request has to join a load in flight instead of
    // finding a finished picture.
    server.Hold("offer.png");
    const auto first = Get("offer.png");
    // Letter case does not make another picture.
    const auto second = loader->Get({"il_offer.png", server.Url("OFFER.png")}, AsyncActionPriority::Background,
                                    std::chrono::seconds{30}, {});
    // Neither task has ended yet: a claim is taken when the request is made, not when the picture
    // arrives.
    EXPECT_EQ(References("offer.png"), 2);
    server.Release("offer.png");
    const auto a = Run(first);
    const auto b = Run(second);
    // The server counts by exact spelling, so a second download as OFFER.png would not show up
    // here. The single record checked next covers that case.
    EXPECT_EQ(server.Count("offer.png"), 1u);
    EXPECT_EQ(loader->RecordCount(), 1u);
    ASSERT_EQ(a->Sprite(), b->Sprite());
    const auto texture = a->Sprite()->Texture();
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Name(), "il_offer.png");

    a->Dispose();
    updates->Frame();
    EXPECT_TRUE(texture->IsAlive()) << "the second holder keeps it";
    b->Dispose();
    // Disposing the same reference twice must give back one claim only; the count stays at 0 and
    // does not go below.
    b->Dispose();
    EXPECT_EQ(References("offer.png"), 0);
    EXPECT_TRUE(texture->IsAlive()) << "destroyed by the sweep, not by the release";
    updates->Frame();
    EXPECT_FALSE(texture->IsAlive());
    EXPECT_EQ(loader->RecordCount(), 0u);
    // The file stays on disk for the next request.
    EXPECT_TRUE(OnDisk("offer.png"));
    // A disposed reference throws when it is read, it does not answer null.
    EXPECT_THROW((void)a->Sprite(), ObjectDisposedException);
}

TEST_F(ImageLoaderTest, ARequestInTheFrameOfTheLastReleaseReusesTheLiveTextureWithoutDecoding) {
    server.Set("hero.png", 200, MakePng(4, 4));
    const auto first = Run(Get("hero.png"));
    const auto texture = first->Sprite()->Texture();
    first->Dispose();
    // No frame has run since the release, so the count goes 1, 0, 1 and the record is still there
    // to be taken up again.
    const auto again = Run(loader->GetFromCache(Picture("hero.png"), {}));
    EXPECT_EQ(again->Sprite()->Texture(), texture);
    EXPECT_EQ(References("hero.png"), 1);
    // This sweep comes after a release but must go by the present count of 1, not by the release
    // that happened earlier.
    updates->Frame();
    EXPECT_TRUE(texture->IsAlive());
    EXPECT_TRUE(loader->IsInCache(Picture("hero.png")));
    EXPECT_EQ(References("hero.png"), 1) << "asking leaves the count alone";
    again->Dispose();
    updates->Frame();
    // Gone from memory, still on disk: a new record is decoded from the file.
    EXPECT_TRUE(loader->IsInCache(Picture("hero.png")));
    const auto decoded = Run(loader->GetFromCache(Picture("hero.png"), {}));
    EXPECT_NE(decoded->Sprite()->Texture(), texture);
    // Still the one request from the start: both cache-only calls were served without the server.
    EXPECT_EQ(server.Count("hero.png"), 1u);
}

TEST_F(ImageLoaderTest, CancellingTheRequestThatStartedALoadFailsEveryWaiterAndLeavesNoClaim) {
    server.Set("late.png", 200, MakePng(2, 2));
    server.Hold("late.png");
    CancellationTokenSource starter;
    const auto first = Get("late.png", starter.Token());
    const auto waiter = Get("late.png");
    // Cancels the token of the request that began the load. The waiter's own token is never
    // cancelled, yet it fails too, because the shared load ends.
    starter.Cancel();
    EXPECT_THROW(Run(first), OperationCanceledException);
    EXPECT_THROW(Run(waiter), OperationCanceledException);
    // Zero and not -1: the claims are gone, but the record stays until the sweep in the next
    // frame.
    EXPECT_EQ(References("late.png"), 0);
    updates->Frame();
    EXPECT_EQ(loader->RecordCount(), 0u);

    // The next request starts afresh.
    server.Release("late.png");
    EXPECT_TRUE(Run(Get("late.png"))->Sprite()->IsAlive());
    // The cancelled request had already reached the server and was counted there, so the fresh one
    // makes two.
    EXPECT_EQ(server.Count("late.png"), 2u);
}

TEST_F(ImageLoaderTest, AWaiterThatGivesUpLeavesTheLoadToTheOthers) {
    server.Set("slow.png", 200, MakePng(2, 2));
    server.Hold("slow.png");
    const auto first = Get("slow.png");
    CancellationTokenSource impatient;
    const auto waiter = Get("slow.png", impatient.Token());
    // Here the cancelled token belongs to the request that joined, so only its own claim goes, 2
    // to 1, and the download carries on.
    impatient.Cancel();
    EXPECT_THROW(Run(waiter), OperationCanceledException);
    EXPECT_EQ(References("slow.png"), 1);
    server.Release("slow.png");
    EXPECT_TRUE(Run(first)->Sprite()->IsAlive());
    EXPECT_EQ(References("slow.png"), 1);
}

TEST_F(ImageLoaderTest, AFailedLoadFailsItsWaitersAlikeAndTheNextRequestStartsANewOne) {
    server.Set("gone.png", 404);
    // With the answer held back, both requests share the one load that is going to fail.
    server.Hold("gone.png");
    const auto first = Get("gone.png");
    const auto waiter = Get("gone.png");
    server.Release("gone.png");
    for (const auto* task : {&first, &waiter}) {
        try {
            Run(*task);
            // Unlike FAIL(), this does not return from the test, so the second task is still
            // checked when the first one does not throw.
            ADD_FAILURE() << "no failure";
        } catch (const DownloadFileException& error) {
            EXPECT_TRUE(error.IsNotFound());
        }
    }
    EXPECT_EQ(References("gone.png"), 0);
    server.Set("gone.png", 200, MakePng(2, 2));
    // No frame has run since the failure, so this success shows that a failed record is not handed
    // to a new request, even before the sweep.
    EXPECT_TRUE(Run(Get("gone.png"))->Sprite()->IsAlive());
}

TEST_F(ImageLoaderTest, TheCacheOnlyPathNeverDownloads) {
    try {
        Run(loader->GetFromCache(Picture("never.png"), {}));
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "[Cache] There is no entry il_never.png in loader cache.");
    }
    EXPECT_FALSE(loader->IsInCache(Picture("never.png")));
    EXPECT_EQ(server.Count("never.png"), 0u);
    // A failed look-up leaves no record behind, and no sweep was needed to get there.
    EXPECT_EQ(loader->RecordCount(), 0u);
}

TEST_F(ImageLoaderTest, AnImageWithoutUrlFailsBeforeAnyClaim) {
    const ImageId nameless("il_nameless", std::nullopt);
    EXPECT_THROW(Run(loader->Get(nameless, AsyncActionPriority::Foreground, {}, {})), InvalidOperationException);
    EXPECT_THROW((void)loader->IsInCache(nameless), InvalidOperationException);
    EXPECT_EQ(loader->RecordCount(), 0u);
}

TEST_F(ImageLoaderTest, ASpriteDestroyedElsewhereIsAContentErrorAndTheRecordLeavesWithItsClaims) {
    server.Set("broken.png", 200, MakePng(2, 2));
    const auto held = Run(Get("broken.png"));
    // Destroys the sprite alone. The held reference still keeps the record and its texture, so the
    // next request meets a live texture with a dead sprite.
    Engine::Object::Destroy(held->Sprite().get());
    try {
        Run(Get("broken.png"));
        FAIL();
    } catch (const DownloadFileException& error) {
        EXPECT_EQ(error.Kind(), DownloadFileExceptionKind::Validation);
        EXPECT_EQ(std::string(error.Message()),
                  "Validation. Content. For il_broken.png: Sprite is invalid or null when texture is alive.");
    }
    // The failed request gave its claim back; the 1 left belongs to held.
    EXPECT_EQ(References("broken.png"), 1);
    held->Dispose();
    updates->Frame();
    EXPECT_EQ(loader->RecordCount(), 0u);
}

TEST_F(ImageLoaderTest, DisposingTheLoaderStopsTheSweepOnly) {
    server.Set("kept.png", 200, MakePng(2, 2));
    const auto picture = Run(Get("kept.png"));
    const auto texture = picture->Sprite()->Texture();
    picture->Dispose();
    loader->Dispose();
    EXPECT_EQ(updates->ActiveCount(), 0u);
    // With the subscription ended this frame sweeps nothing, so the texture lives on although
    // nobody refers to it. The fixture's destructor disposes the loader once more, so Dispose has
    // to accept a second call.
    updates->Frame();
    EXPECT_TRUE(texture->IsAlive());
}

} // namespace
} // namespace Corvella::Assets
