/*
 * Keeps one level background and one saga background as sprite references and changes the level
 * one with a transition. A change first finds a picture to start from, then looks for the new one
 * in the cache only, tells the host, waits for the transition and finally holds the new reference.
 * The saga picture is taken from the cache or its loading is merely started. Both operations are
 * coroutines that share ownership of the object while they run.
 */
#include "app/modes/WordGameBackgrounds.h"

#include "backend/images/ImageLoaderExtensions.h"
#include "framework/common/StringUtil.h"
#include "framework/core/Exceptions.h"

namespace Corvella::App::Modes {

WordGameBackgrounds::WordGameBackgrounds(std::shared_ptr<IWordGameBackgroundHost> host,
                                         std::shared_ptr<Assets::IImageLoader> images,
                                         std::shared_ptr<Logging::ILogger> logger,
                                         std::shared_ptr<Logging::ILogger> sagaLogger)
    : host_(std::move(host)), images_(std::move(images)), logger_(std::move(logger)),
      sagaLogger_(std::move(sagaLogger)) {
    if (!host_) {
        throw ArgumentNullException("host");
    }
    if (!images_) {
        throw ArgumentNullException("images");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!sagaLogger_) {
        throw ArgumentNullException("sagaLogger");
    }
}

// The entry's id is part of the name, so entry 7 becomes "level_bg_7"; ChangeBackgrounds compares
// these ids to recognise a picture it already holds.
Assets::ImageId WordGameBackgrounds::LevelImageId(const Tillora::WordGameBackgrounds& entry) {
    return Assets::ImageId(StringUtil::Format("level_bg_{0}", {std::to_string(entry.Id())}), entry.ImageUrl());
}

Assets::ImageId WordGameBackgrounds::SagaImageId(const std::string& url) {
    return Assets::ImageId("saga_background", url);
}

std::shared_ptr<Engine::Sprite> WordGameBackgrounds::WordGameBackground() const {
    return wordGameBackground_ ? wordGameBackground_->Sprite() : nullptr;
}

std::shared_ptr<Engine::Sprite> WordGameBackgrounds::SagaBackground() const {
    return sagaBackground_ ? sagaBackground_->Sprite() : nullptr;
}

void WordGameBackgrounds::Hold(std::shared_ptr<Assets::ISpriteReference> reference) {
    // Holding the same reference again must change nothing, since the dispose below would release
    // the picture still in use. ChangeBackgrounds relies on this when it keeps the previous one.
    if (reference == wordGameBackground_) {
        return;
    }
    if (wordGameBackground_) {
        wordGameBackground_->Dispose();
    }
    wordGameBackground_ = std::move(reference);
}

Task<> WordGameBackgrounds::ChangeBackgroundsAsync(CancellationToken token) {
    std::shared_ptr<const Tillora::WordGameBackgrounds> current;
    if (!host_->TryGetCurrentBackground(current) || !current) {
        // With no current entry the host is told so, while the reference already held stays as it
        // is.
        host_->SetNewBackground(nullptr);
        return Task<>::CompletedTask();
    }
    // The coroutine gets its own shared pointer, so the object outlives each await. The object
    // must therefore be owned by a shared_ptr when this is called.
    return ChangeBackgrounds(shared_from_this(), std::move(current), std::move(token));
}

Task<> WordGameBackgrounds::ChangeBackgrounds(std::shared_ptr<WordGameBackgrounds> self,
                                              std::shared_ptr<const Tillora::WordGameBackgrounds> current,
                                              CancellationToken token) {
    std::exception_ptr failure;
    try {
        const auto previousEntry = self->host_->PreviousBackground();
        std::shared_ptr<Assets::ISpriteReference> previous;
        if (previousEntry) {
            const auto previousId = LevelImageId(*previousEntry);
            // The held reference is used again when it shows the previous entry; only otherwise is
            // the cache asked.
            if (self->wordGameBackground_ && self->wordGameBackground_->ImageId() == previousId) {
                previous = self->wordGameBackground_;
            } else if (self->images_->IsInCache(previousId)) {
                auto cached = self->images_->GetFromCache(previousId, token);
                previous = co_await cached;
            }
        }
        // If the previous entry has no picture at hand, the transition starts from whatever is
        // held, and from the host's default when nothing is.
        if (!previous) {
            if (self->wordGameBackground_) {
                previous = self->wordGameBackground_;
            } else {
                auto fallback = self->host_->LoadDefaultBackgroundAsync(token);
                previous = co_await fallback;
            }
        }

        std::shared_ptr<Assets::ISpriteReference> next;
        const auto currentId = LevelImageId(*current);
        // An entry with the same id as the previous one needs no change, and an uncached picture
        // is not downloaded here. In both cases next stays empty and the previous picture is kept.
        if ((!previousEntry || previousEntry->Id() != current->Id()) && self->images_->IsInCache(currentId)) {
            auto cached = self->images_->GetFromCache(currentId, token);
            next = co_await cached;
        }
        if (!next) {
            self->Hold(std::move(previous));
            co_return;
        }

        self->host_->SetNewBackground(current);
        if (previous) {
            self->host_->QueueBackgroundTransition(previous, next, current->TransitionColor());
            // Hold disposes the old reference, which the queued transition still uses, so the wait
            // has to come before it.
            auto wait = self->host_->DelayAsync(TransitionWait, token);
            co_await wait;
        }
        self->Hold(std::move(next));
    } catch (const OperationCanceledException&) {
        // Cancellation goes on to the awaiting caller; other failures are logged below and the
        // task ends normally.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        self->logger_->LogError(std::string(FailureMessage) + ExceptionMessage(failure));
        self->logger_->LogError(failure, "The level background was not changed");
    }
}

Task<> WordGameBackgrounds::PreloadSagaBackgroundAsync(CancellationToken token) {
    return PreloadSaga(shared_from_this(), std::move(token));
}

Task<> WordGameBackgrounds::PreloadSaga(std::shared_ptr<WordGameBackgrounds> self, CancellationToken token) {
    try {
        // Once a saga picture is held, later calls do nothing.
        if (self->sagaBackground_) {
            co_return;
        }
        const auto url = self->host_->SagaBackgroundUrl();
        if (!url) {
            co_return;
        }
        const auto imageId = SagaImageId(*url);
        if (self->images_->IsInCache(imageId)) {
            auto cached = self->images_->GetFromCache(imageId, token);
            self->sagaBackground_ = co_await cached;
        } else {
            // This only starts the loading, and sagaBackground_ stays empty; a later call picks
            // the picture up once it is in the cache.
            Assets::ImageLoaderExtensions::StartImagePrewarming(self->images_, imageId, self->sagaLogger_,
                                                                AsyncActionPriority::Background,
                                                                std::chrono::nanoseconds::zero(), token);
        }
    } catch (const OperationCanceledException&) {
        // Ended with the game manager.
    } catch (...) {
        self->sagaLogger_->LogError(std::current_exception(), "The saga background could not be loaded");
    }
}

} // namespace Corvella::App::Modes
