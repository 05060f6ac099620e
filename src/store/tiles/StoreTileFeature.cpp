#include "store/tiles/StoreTileFeature.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "backend/images/ImageLoaderExtensions.h"
#include "player/record/InventoryEventArgs.h"
#include "player/skus/SkuId.h"
#include "player/state/PlayerInventory.h"
#include "player/tools/ProductMessages.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/TaskUtilities.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

FeatureAttribute TilesAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = TileFeature::FeatureTag;
    attribute.Segment = TileFeature::FeatureSegment;
    attribute.Required = true;
    return attribute;
}

// "tile_{0}" with the style id in place of "{0}".
std::string PictureId(const char* pattern, std::int32_t id) {
    std::string text = pattern;
    text.replace(text.find("{0}"), 3, std::to_string(id));
    return text;
}

// A cost for the order of the catalogue: an absent record or a negative cost is -1.
std::int64_t SortCost(const Presentation::TileInfo& tile) {
    return tile.IsNull() || tile.Cost < 0 ? -1 : tile.Cost;
}

void Dispose(const std::shared_ptr<Assets::ISpriteReference>& reference) {
    if (reference) {
        reference->Dispose();
    }
}

} // namespace

TileFeature::TileFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<Assets::IImageLoader> images,
                         LegacyStateProvider legacy)
    : AbstractFeatureOf(std::move(context), TilesAttribute(), 0, -1.0), images_(std::move(images)),
      legacy_(std::move(legacy)) {
    if (auto* inventory = dynamic_cast<PlayerInventory*>(&Player()->Inventory())) {
        // A member: the subscription ends with the feature.
        awarded_ = inventory->ItemAwarded().Subscribe([this](PlayerInventory&, const SkuItemAwardedEventArgs& args) {
            if (args.Sku() == SkuId::Tile) {
                OnTileAwarded(args.SkuAmount());
            }
        });
    }
}

TileFeature::~TileFeature() {
    awarded_.Dispose();
    loads_.Cancel();
    ReleasePictures();
}

// --- configuration and saved state

Task<> TileFeature::InitializeWithConfigAsync(std::shared_ptr<TileConfig> config, CancellationToken) {
    if (!config || !config->tiles) {
        co_return;
    }
    byId_.clear();
    tiles_.clear();
    tiles_.reserve(config->tiles->size());
    std::map<std::int32_t, std::shared_ptr<const TileDto>> first;
    for (const TileDto& record : *config->tiles) {
        auto shared = std::make_shared<const TileDto>(record);
        first.try_emplace(shared->id, shared);
        tiles_.push_back(Presentation::TileInfo::FromRecord(std::move(shared)));
    }
    std::stable_sort(tiles_.begin(), tiles_.end(),
                     [](const Presentation::TileInfo& left, const Presentation::TileInfo& right) {
                         return SortCost(left) < SortCost(right);
                     });
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const auto found = first.find(tiles_[i].Id);
        if (found != first.end() && found->second == tiles_[i].Record) {
            byId_.emplace(tiles_[i].Id, i);
        }
    }
    co_return;
}

Task<> TileFeature::FetchWithStateAsync(std::shared_ptr<TileFeatureState> state, CancellationToken) {
    bool migrated = false;
    std::optional<TileFeatureState> older;
    if (!state) {
        if (legacy_) {
            older = legacy_();
        }
        if (!older) {
            available_.insert(TileDto::DefaultStyleId);
            co_return;
        }
        migrated = true;
    }
    const TileFeatureState& from = state ? *state : *older;
    if (from.t) {
        available_.insert(from.t->begin(), from.t->end());
    }
    lastSeen_ = from.ls;
    const std::int32_t selected = from.s;
    const bool clicked = from.c;
    // The older save's state becomes this feature's at once.
    Select(selected, migrated);
    clicked_ = clicked;
    available_.insert(TileDto::DefaultStyleId);
    co_return;
}

const TileFeatureState* TileFeature::GetFeatureState(TileFeatureState& state) {
    state.s = SelectedTileId();
    state.ls = lastSeen_;
    state.c = clicked_;
    // The saved array is reused while it has the set's length.
    if (!state.t || state.t->size() != available_.size()) {
        state.t.emplace(available_.size());
    }
    std::copy(available_.begin(), available_.end(), state.t->begin());
    return &state;
}

// --- lookups

const Presentation::TileInfo* TileFeature::GetTileByID(std::int32_t id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : &tiles_[found->second];
}

const Presentation::TileInfo& TileFeature::DefaultTile() const {
    static const Presentation::TileInfo none;
    const Presentation::TileInfo* tile = GetTileByID(TileDto::DefaultStyleId);
    return tile ? *tile : none;
}

std::optional<std::string> TileFeature::SelectedTileEmptyImage() const {
    if (!empty_ || empty_->Sprite() == nullptr) {
        return std::nullopt;
    }
    return empty_->Sprite()->CatalogName();
}

// --- owned styles and the counter

bool TileFeature::AddAvailableTile(std::int32_t id) {
    if (!available_.insert(id).second) {
        return false;
    }
    SaveFeatureState();
    return true;
}

void TileFeature::OnTileAwarded(std::int64_t amount) {
    if (amount < std::numeric_limits<std::int32_t>::min() || amount > std::numeric_limits<std::int32_t>::max()) {
        Logger()->LogWarning("A Tile item of amount {0} names no tile style; ignored", amount);
        return;
    }
    AddAvailableTile(static_cast<std::int32_t>(amount));
}

std::int32_t TileFeature::GetCounter() const {
    return Presentation::UnseenTileCount(tiles_, lastSeen_);
}

void TileFeature::ResetCounter() {
    // The styles for sale, not every record: one not for sale would otherwise hide a style added later.
    const std::int32_t forSale = Presentation::UnseenTileCount(tiles_, 0);
    if (lastSeen_ != forSale) {
        lastSeen_ = forSale;
        SaveFeatureState();
    }
}

// --- selection

void TileFeature::SetSelectedTile(std::int32_t id, const std::string& changeSource, bool purchased, std::int64_t cost) {
    const std::int32_t oldId = SelectedTileId();
    Select(id, true);
    SendChangeTileEvent(oldId, id, changeSource, purchased, cost);
}

void TileFeature::Select(std::int32_t id, bool save) {
    if (selected_ && selected_->Id == id) {
        return;
    }
    ReleasePictures();
    const Presentation::TileInfo* tile = GetTileByID(id);
    selected_ = tile ? std::optional<Presentation::TileInfo>(*tile) : std::nullopt;
    if (save) {
        SaveFeatureState();
    }
    if (selected_) {
        auto self = std::static_pointer_cast<TileFeature>(std::shared_ptr<AbstractFeature>(shared_from_this()));
        Forget(LoadSelectedTileAsync(self, selected_->Record, images_, Logger()));
    }
}

void TileFeature::ReleasePictures() {
    Dispose(picture_);
    Dispose(empty_);
    picture_.reset();
    empty_.reset();
}

Task<> TileFeature::LoadSelectedTileAsync(std::weak_ptr<TileFeature> weak, std::shared_ptr<const TileDto> tile,
                                          std::shared_ptr<Assets::IImageLoader> images,
                                          std::shared_ptr<Logging::ILogger> logger) {
    CancellationToken token;
    if (const auto self = weak.lock()) {
        token = self->loads_.Token();
    }
    std::shared_ptr<Assets::ISpriteReference> picture;
    std::shared_ptr<Assets::ISpriteReference> empty;
    if (images) {
        std::optional<Task<std::shared_ptr<Assets::ISpriteReference>>> pictureLoad;
        if (tile->id != TileDto::DefaultStyleId) {
            pictureLoad.emplace(Assets::ImageLoaderExtensions::GetSpriteOrDefault(
                images, Assets::ImageId(PictureId(PictureName, tile->id), tile->bg), logger,
                AsyncActionPriority::Foreground, std::chrono::nanoseconds::zero(), token));
        }
        Task<std::shared_ptr<Assets::ISpriteReference>> emptyLoad = Assets::ImageLoaderExtensions::GetSpriteOrDefault(
            images, Assets::ImageId(PictureId(EmptyPictureName, tile->id), tile->bge), logger,
            AsyncActionPriority::Foreground, std::chrono::nanoseconds::zero(), token);
        // Only the feature's going cancels a load: whatever arrived goes with it, and both loads are awaited first.
        std::exception_ptr failure;
        try {
            if (pictureLoad) {
                picture = co_await *pictureLoad;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            empty = co_await emptyLoad;
        } catch (...) {
            failure = failure ? failure : std::current_exception();
        }
        if (failure) {
            Dispose(picture);
            Dispose(empty);
            std::rethrow_exception(failure);
        }
    }
    const auto self = weak.lock();
    if (!self || !self->selected_ || self->selected_->Record != tile) {
        Dispose(picture);
        Dispose(empty);
        co_return;
    }
    self->ReleasePictures();
    self->picture_ = std::move(picture);
    self->empty_ = std::move(empty);
    MessengerExtensions::Send(*self->Messenger(), TileChangedMessage(tile->id));
    self->Changed().Raise();
}

// --- analytics

void TileFeature::SendChangeTileEvent(std::int32_t oldId, std::int32_t newId, const std::string& changeSource,
                                      bool purchased, std::int64_t cost) {
    const auto& analytics = Context()->Analytics();
    if (!analytics) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*analytics, ChangedEvent);
    event.AddParameter("old_tile_id", oldId).AddParameter("new_tile_id", newId);
    if (!changeSource.empty()) {
        event.AddParameter("change_source", changeSource);
    }
    event.AddParameter("is_purchase", purchased).AddParameter("tile_cost", cost);
    event.Send();
}

} // namespace Corvella::Tillora
