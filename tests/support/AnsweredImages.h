#pragma once

// Remote pictures for tests: a sprite of a name, a reference to it that counts how often it was given back, and a
// picture loader whose every request waits until the test answers it (with a picture, with none as a missing picture
// is answered, or with a failure). Built with `EndsWhenCancelled::Yes`, a request whose token is cancelled ends
// cancelled, as the game's loader does; otherwise it waits for its answer whatever the token says.

#include "backend/images/IImageLoader.h"
#include "backend/images/ISpriteReference.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"

#include <chrono>
#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

inline std::shared_ptr<Engine::Sprite> MakePictureSprite(const std::string& name) {
    auto texture = Engine::Texture2D::Create(4, 4, Engine::TextureFormat::RGBA32, false);
    auto sprite = Engine::Sprite::Create(texture, {0, 0, 4, 4}, {0, 0}, 100, 0, Engine::SpriteMeshType::FullRect);
    sprite->SetName(name);
    return sprite;
}

class RecordedSpriteReference final : public Assets::ISpriteReference {
public:
    RecordedSpriteReference(Assets::ImageId id, std::shared_ptr<Engine::Sprite> sprite)
        : id_(std::move(id)), sprite_(std::move(sprite)) {}
    const Assets::ImageId& ImageId() const noexcept override { return id_; }
    const std::shared_ptr<Engine::Sprite>& Sprite() const override { return sprite_; }
    void Dispose() override { ++disposals; }
    int disposals = 0;

private:
    Assets::ImageId id_;
    std::shared_ptr<Engine::Sprite> sprite_;
};

class AnsweredImages final : public Assets::IImageLoader {
public:
    enum class EndsWhenCancelled { No, Yes };

    struct Request {
        Assets::ImageId id{};
        AsyncActionPriority priority = AsyncActionPriority::Background;
        std::chrono::nanoseconds timeout{-1};
        TaskCompletionSource<std::shared_ptr<Assets::ISpriteReference>> answer{};
        std::shared_ptr<CancellationTokenRegistration> cancelled{};
        bool wasCancelled = false;
    };

    explicit AnsweredImages(EndsWhenCancelled endsWhenCancelled = EndsWhenCancelled::No)
        : endsWhenCancelled_(endsWhenCancelled) {}

    bool IsInCache(const Assets::ImageId&) override { return false; }
    Task<std::shared_ptr<Assets::ISpriteReference>> GetFromCache(Assets::ImageId, CancellationToken) override {
        return Task<std::shared_ptr<Assets::ISpriteReference>>::FromResult(nullptr);
    }
    Task<std::shared_ptr<Assets::ISpriteReference>> Get(Assets::ImageId id, AsyncActionPriority priority,
                                                        std::chrono::nanoseconds timeout,
                                                        CancellationToken token) override {
        auto request = std::make_shared<Request>();
        request->id = std::move(id);
        request->priority = priority;
        request->timeout = timeout;
        const auto answer = request->answer;
        if (endsWhenCancelled_ == EndsWhenCancelled::Yes) {
            std::weak_ptr<Request> weak = request;
            request->cancelled = std::make_shared<CancellationTokenRegistration>(token.Register([answer, token, weak] {
                if (const auto held = weak.lock()) {
                    held->wasCancelled = true;
                }
                answer.TrySetCanceled(token);
            }));
        }
        requests.push_back(request);
        return answer.Task();
    }

    // Answers request `index` with a sprite named `name` (the picture's id when empty); the reference handed out.
    std::shared_ptr<RecordedSpriteReference> Answer(std::size_t index, std::string name = {}) {
        return AnswerRequest(*requests.at(index), std::move(name));
    }
    // Answers the first open request for picture `id` with a sprite of that name.
    std::shared_ptr<RecordedSpriteReference> AnswerOpen(const std::string& id) {
        return AnswerRequest(*FindOpen(id), id);
    }
    // Answers the first open request for picture `id` with no picture, as a missing one is answered.
    void AnswerOpenWithNone(const std::string& id) { FindOpen(id)->answer.TrySetResult(nullptr); }
    void Fail(std::size_t index) {
        requests.at(index)->answer.TrySetException(std::make_exception_ptr(std::runtime_error("404")));
    }

    std::shared_ptr<Request> FindOpen(const std::string& id) const {
        for (const auto& request : requests) {
            if (request->id.Id() == id && !request->answer.Task().IsCompleted()) {
                return request;
            }
        }
        throw std::runtime_error("no open request for " + id);
    }
    // The pictures asked for, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& request : requests) {
            names.push_back(request->id.Id());
        }
        return names;
    }

    std::vector<std::shared_ptr<Request>> requests;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;

private:
    std::shared_ptr<RecordedSpriteReference> AnswerRequest(Request& request, std::string name) {
        auto sprite = MakePictureSprite(name.empty() ? request.id.Id() : name);
        sprites.push_back(sprite);
        auto reference = std::make_shared<RecordedSpriteReference>(request.id, sprite);
        request.answer.TrySetResult(std::static_pointer_cast<Assets::ISpriteReference>(reference));
        return reference;
    }

    EndsWhenCancelled endsWhenCancelled_;
};

} // namespace Corvella::Tillora::Testing
