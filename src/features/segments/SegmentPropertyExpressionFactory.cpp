/*
 * Keeps a table from property name to factory function and hands out slots for parsed terms. Kinds
 * are registered with Add first, because CreateProperty answers none for a name it does not find.
 * GetStorage works apart from the table: it moves an offset through the current block without a
 * lock, so calls on one object must not overlap.
 */
#include "features/segments/SegmentPropertyExpressionFactory.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Segments {

SegmentPropertyExpressionFactory::SegmentPropertyExpressionFactory(std::int32_t capacity, std::int32_t storageChunkSize)
    : properties_(0, KeyHash(KeyComparer::Ordinal), KeyEqual(KeyComparer::Ordinal)),
      storageChunkSize_(storageChunkSize) {
    if (capacity < 0) {
        throw ArgumentOutOfRangeException("capacity");
    }
    if (storageChunkSize < 0) {
        throw ArgumentOutOfRangeException("storageChunkSize");
    }
    // Reserved only after the checks, since a negative capacity cast to size_t would become a huge
    // request.
    properties_.reserve(static_cast<std::size_t>(capacity));
}

void SegmentPropertyExpressionFactory::Add(std::string name, SegmentPropertyFactoryDelegate factory) {
    if (name.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "name");
    }
    if (!factory) {
        throw ArgumentNullException("factory");
    }
    // Checked first because emplace would silently keep the old factory. A refused name leaves the
    // table as it was.
    if (properties_.contains(name)) {
        throw ArgumentException("An item with the same key has already been added. Key: " + name, "name");
    }
    properties_.emplace(std::move(name), std::move(factory));
}

SegmentPropertyPtr SegmentPropertyExpressionFactory::CreateProperty(std::string_view name,
                                                                    std::string_view arguments) const {
    if (name.empty()) {
        return nullptr;
    }
    const auto found = properties_.find(name);
    // The factory gets a view of the caller's text, so a term that keeps any of it must copy it.
    return found == properties_.end() ? nullptr : found->second(arguments);
}

SegmentPropertySlice SegmentPropertyExpressionFactory::GetStorage(std::int32_t length) {
    if (length < 1 || length > storageChunkSize_) {
        return {};
    }
    // A request is never split over two blocks. With 4096 slots and offset 4090, a length of 10
    // starts a new block and the last 6 slots stay unused.
    if (storage_ == nullptr || storageChunkSize_ - storageOffset_ < length) {
        storage_ = std::make_shared<std::vector<SegmentPropertyPtr>>(static_cast<std::size_t>(storageChunkSize_));
        storageOffset_ = 0;
    }
    // The slice shares ownership, so a block lives as long as any slice of it, even after storage_
    // has moved on.
    SegmentPropertySlice slice{storage_, storageOffset_, length};
    storageOffset_ += length;
    return slice;
}

} // namespace Corvella::Segments
