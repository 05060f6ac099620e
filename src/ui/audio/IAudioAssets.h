#pragma once

// What the audio controller loads through the addressable asset system: its two collections (through an
// action queue, so that large loads run one after another) and single music clips of a seasonal room, which
// it releases again. `AddressableAudioAssets` is the game's implementation; tests use a fake.

#include "framework/app/IAsyncActionQueue.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/audio/engine/AudioClipAsset.h"
#include "ui/audio/AudioItemCollectionSO.h"

#include <memory>
#include <string>

namespace Corvella::Audio {

class IAudioAssets {
public:
    virtual ~IAudioAssets() = default;
    // The collection of `reference`: at once when the reference already holds it (InvalidCastException when
    // it holds another kind of asset), otherwise loaded by an action of `queue` (directly without a queue).
    // `name` names the asset in logs. A failed load faults the task.
    virtual Task<std::shared_ptr<const AudioItemCollectionSO>>
    LoadCollectionAsync(Engine::AssetReference reference, std::shared_ptr<IAsyncActionQueue> queue, std::string name,
                        CancellationToken cancellationToken) = 0;
    // One clip; the task ends when the load has ended (a failed load faults it).
    virtual Task<std::shared_ptr<const Engine::AudioClipAsset>> LoadClipAsync(Engine::AssetReference reference) = 0;
    // Gives back one load of an asset.
    virtual void Release(const std::shared_ptr<const Engine::Asset>& asset) = 0;
};

} // namespace Corvella::Audio
