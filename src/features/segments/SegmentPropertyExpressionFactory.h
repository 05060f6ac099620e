#pragma once

// The registry of property kinds: property name (exact letter case) -> the factory that turns an argument
// text into a term, or into none when the arguments do not fit. It also hands out the storage of parsed
// terms: the terms of every segment are carved out of shared blocks of `storageChunkSize` slots, so a whole
// configuration costs a few large arrays instead of one small array per segment.
//
//   SegmentPropertyExpressionFactory properties(64, 4096);
//   properties.Add("LevelRange", [player](std::string_view args) { return LevelRangeSegmentProperty::Create(player,
//   args); }); auto term = properties.CreateProperty("LevelRange", "1-5");

#include "features/segments/SegmentPropertyExpression.h"

#include "backend/settings/KeyComparer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvella::Segments {

// Makes a term from the argument text; none when the arguments do not fit the property.
using SegmentPropertyFactoryDelegate = std::function<SegmentPropertyPtr(std::string_view arguments)>;

// `count` slots of a shared block, starting at `offset`. An empty slice has no block.
struct SegmentPropertySlice {
    std::shared_ptr<std::vector<SegmentPropertyPtr>> block;
    std::int32_t offset = 0;
    std::int32_t count = 0;

    bool Empty() const noexcept { return count == 0; }
    std::span<const SegmentPropertyPtr> Span() const noexcept {
        return block ? std::span<const SegmentPropertyPtr>(block->data() + offset, static_cast<std::size_t>(count))
                     : std::span<const SegmentPropertyPtr>();
    }
    // The slots to fill while the owner builds its terms.
    std::span<SegmentPropertyPtr> Slots() const noexcept {
        return block ? std::span<SegmentPropertyPtr>(block->data() + offset, static_cast<std::size_t>(count))
                     : std::span<SegmentPropertyPtr>();
    }
};

class SegmentPropertyExpressionFactory {
public:
    // `capacity`: the starting size of the name table; `storageChunkSize`: the slots of one term block.
    // ArgumentOutOfRangeException for negative values.
    SegmentPropertyExpressionFactory(std::int32_t capacity, std::int32_t storageChunkSize);

    // Registers a kind. ArgumentException "name" for an empty name or one already registered;
    // ArgumentNullException "factory" for an empty function.
    void Add(std::string name, SegmentPropertyFactoryDelegate factory);
    bool Contains(std::string_view name) const { return properties_.contains(name); }
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(properties_.size()); }

    // None for an empty or unregistered name; otherwise what the registered factory makes of the arguments.
    // Errors of the factory pass through.
    SegmentPropertyPtr CreateProperty(std::string_view name, std::string_view arguments) const;

    // `length` slots of the current block (empty for a length below 1 or above the block size). A block
    // without room for them is replaced by a fresh one, offset 0; slices already handed out keep the old one.
    SegmentPropertySlice GetStorage(std::int32_t length);

    std::int32_t StorageChunkSize() const noexcept { return storageChunkSize_; }

private:
    std::unordered_map<std::string, SegmentPropertyFactoryDelegate, KeyHash, KeyEqual> properties_;
    std::int32_t storageChunkSize_;
    std::shared_ptr<std::vector<SegmentPropertyPtr>> storage_;
    std::int32_t storageOffset_ = 0;
};

} // namespace Corvella::Segments
