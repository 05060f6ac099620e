#pragma once

// An image loader for a game that shows no remote pictures: nothing is cached and every picture asked for is
// missing (a null reference), at once. The badges and banners then show nothing.

#include "backend/images/IImageLoader.h"

#include <memory>

namespace Corvella::App {

class NoRemoteImages final : public Assets::IImageLoader {
public:
    bool IsInCache(const Assets::ImageId&) override { return false; }
    Task<std::shared_ptr<Assets::ISpriteReference>> GetFromCache(Assets::ImageId, CancellationToken) override {
        return Task<std::shared_ptr<Assets::ISpriteReference>>::FromResult(nullptr);
    }
    Task<std::shared_ptr<Assets::ISpriteReference>> Get(Assets::ImageId, AsyncActionPriority, std::chrono::nanoseconds,
                                                        CancellationToken) override {
        return Task<std::shared_ptr<Assets::ISpriteReference>>::FromResult(nullptr);
    }
};

} // namespace Corvella::App
