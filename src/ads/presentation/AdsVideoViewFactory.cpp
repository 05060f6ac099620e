/*
 * Runs one house video from template to result and cleans up however the play ends. PresentAsync
 * builds the view, starts loading the fallback beside it when there is no file, then waits for the
 * play. It shares a FallbackHold with SetFallbackAsync, so that whichever finishes last gives the
 * loaded assets back. Both coroutines reach the factory by handle and copy what they need before
 * waiting, since it may be destroyed meanwhile.
 */
#include "ads/presentation/AdsVideoViewFactory.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SystemBrowser.h"
#include "platform/ui/TextLabel.h"

#include <chrono>
#include <exception>
#include <utility>

namespace Corvella::Tillora {

Task<bool> AdsVideoViewFactory::PresentVideoAsync(AdsVideoDto video, std::optional<std::filesystem::path> file,
                                                  bool rewarded, CancellationToken cancellationToken) {
    // The coroutine is static and gets a handle instead of `this`, so after a wait it can tell
    // whether the factory still exists.
    return PresentAsync(Engine::ObjectPtr<AdsVideoViewFactory>(this), std::move(video), std::move(file), rewarded,
                        std::move(cancellationToken));
}

Task<bool> AdsVideoViewFactory::PresentAsync(Engine::ObjectPtr<AdsVideoViewFactory> self, AdsVideoDto video,
                                             std::optional<std::filesystem::path> file, bool rewarded,
                                             CancellationToken cancellationToken) {
    AdsVideoViewFactory* factory = self.Get();
    if (!factory) {
        co_return false;
    }
    const Engine::GameObject* original = factory->VideoViewTemplate.Get();
    if (!original) {
        throw InvalidOperationException("The house video view template is not set.");
    }
    Engine::GameObject* made = Engine::GameObject::Instantiate(*original, factory->GetGameObject());
    made->SetActive(true);
    auto* view = made->GetComponent<Ads::CanvasDismissibleVideoView>();
    if (!view) {
        // Without this the unusable copy would stay under the factory's object.
        Engine::Object::Destroy(made);
        throw InvalidOperationException("The house video view template has no video view.");
    }
    const Engine::ObjectPtr<Ads::CanvasDismissibleVideoView> held(view);
    factory->current_ = held;
    // The link and the opener are captured by value, so the button does not depend on the factory
    // still being there.
    const std::string store = video.surl_android.value_or(std::string());
    const std::function<void(const std::string&)> open = factory->OpenUrl;
    view->CtaDelegate = [store, open] {
        if (store.empty()) {
            return;
        }
        if (open) {
            open(store);
        } else {
            Engine::SystemBrowser::OpenURL(store);
        }
    };
    const auto hold = std::make_shared<FallbackHold>();
    if (file) {
        view->SetVideoUrl("file://" + file->string());
    } else if (!factory->FallbackPictures.empty()) {
        // The picture comes while the view already counts down; a view closed before gives it back at once.
        Forget(SetFallbackAsync(self, held, video.img, hold), [](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& failure) {
                Engine::Debug::LogError(std::string("[Ads] The house video's fallback picture failed: ") +
                                        failure.what());
            }
        });
    }
    if (rewarded) {
        view->SetDismissTimer(std::chrono::duration<float>(static_cast<float>(video.rvt)));
    } else {
        view->SetDismissText(std::string());
        view->SetDismissTimer(std::chrono::duration<float>(static_cast<float>(video.st)));
    }
    // Copied before the wait, so the sound comes back even when the factory is destroyed during
    // the play.
    const std::function<void()> unmute = factory->Unmute;
    if (factory->Mute) {
        factory->Mute();
    }
    bool watched = false;
    std::exception_ptr failure;
    // A failure is held back until the sound, the loaded assets and `current_` have been dealt
    // with, and is rethrown after that.
    try {
        watched = co_await view->PlayAsync(std::move(cancellationToken));
    } catch (...) {
        failure = std::current_exception();
    }
    if (unmute) {
        unmute();
    }
    // Set before the release: a fallback still loading sees it and gives its assets back itself,
    // while one already shown has left its release in the hold. The exchange empties the hold, so
    // that release runs once.
    hold->Ended = true;
    if (const auto release = std::exchange(hold->Release, {})) {
        release();
    }
    // Another presentation may have started meanwhile and put its own view in `current_`; only
    // this call's view is cleared.
    if (AdsVideoViewFactory* still = self.Get(); still && still->current_.Get() == held.Get()) {
        still->current_.Reset(nullptr);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return watched;
}

Task<> AdsVideoViewFactory::SetFallbackAsync(Engine::ObjectPtr<AdsVideoViewFactory> self,
                                             Engine::ObjectPtr<Ads::CanvasDismissibleVideoView> view, std::int32_t img,
                                             std::shared_ptr<FallbackHold> hold) {
    AdsVideoViewFactory* factory = self.Get();
    if (!factory) {
        co_return;
    }
    // With three pictures the valid values are 0 to 2. A bad index ends only the fallback; the
    // view plays on without it.
    if (img < 0 || img >= static_cast<std::int32_t>(factory->FallbackPictures.size())) {
        if (factory->Logger) {
            factory->Logger->LogError("[Ads] Invalid fallback image index: {0}", img);
        } else {
            Engine::Debug::LogError("[Ads] Invalid fallback image index: " + std::to_string(img));
        }
        co_return;
    }
    const std::string picture = factory->FallbackPictures[static_cast<std::size_t>(img)];
    const std::string background = factory->FallbackBackground;
    const Engine::ObjectPtr<Engine::GameObject> button = factory->DownloadButtonTemplate;
    const std::string buttonKey = button ? button->Name() : std::string();
    const Assets assets = factory->AssetLoads;
    const auto localize = factory->Localize;
    // All three asked for at once, then awaited in order; each that loaded is given back once.
    std::vector<std::string> loaded;
    if (assets.LoadAsync) {
        std::vector<std::pair<std::string, Task<>>> loads;
        for (const std::string& key : {picture, background, buttonKey}) {
            if (!key.empty()) {
                loads.emplace_back(key, assets.LoadAsync(key));
            }
        }
        // The loop goes on past a failure, so every load is awaited and `loaded` is complete; the
        // first error is the one kept.
        std::exception_ptr failure;
        for (auto& [key, load] : loads) {
            try {
                co_await load;
                loaded.push_back(key);
            } catch (...) {
                failure = failure ? failure : std::current_exception();
            }
        }
        // The three count as one set: if the background fails, the picture and the button that did
        // load are released and no fallback is shown.
        if (failure) {
            if (assets.Release) {
                for (const std::string& key : loaded) {
                    assets.Release(key);
                }
            }
            std::rethrow_exception(failure);
        }
    }
    const auto release = [assets, loaded] {
        if (assets.Release) {
            for (const std::string& key : loaded) {
                assets.Release(key);
            }
        }
    };
    Ads::CanvasDismissibleVideoView* shown = view.Get();
    // The view may have gone or its play ended during the loads. PresentAsync has then already
    // emptied the hold, or will find nothing in it, so the release happens here.
    if (!shown || !shown->CanBeDismissed() || hold->Ended) {
        release();
        co_return;
    }
    // The button goes under the view's first child; a view without children still gets the
    // picture, but no button.
    if (const Engine::GameObject* original = button.Get(); original && shown->GetGameObject()->ChildCount() > 0) {
        Engine::GameObject* made = Engine::GameObject::Instantiate(*original, shown->GetGameObject()->GetChild(0));
        made->SetActive(true);
        bool labelled = false;
        // Only the first label found gets the text; any others keep the template's.
        made->ForEachComponentInChildren<Engine::UI::TextLabel>([&](Engine::UI::TextLabel& label) {
            if (!labelled) {
                label.SetText(localize ? localize(DownloadTextKey, DownloadText) : std::string(DownloadText));
                labelled = true;
            }
        });
    }
    shown->SetFallbackImage(picture, background);
    hold->Release = release;
}

} // namespace Corvella::Tillora
