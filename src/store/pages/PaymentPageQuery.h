#pragma once

// The per-player view of one payment page: the options of the page's sorted list that belong to one segment,
// at most one per group, in sorted order. A small value; enumerating it allocates nothing. The page has one
// group set that every enumeration of it uses, so only one enumeration of a page may run at a time (a second
// one started inside the first empties the set of the first).
//
//   for (const auto& option : collection->GetPaymentOptions(PaymentPageTypes::Store, *segments)) { ... }

#include "store/pages/PaymentPage.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class PaymentPageQuery {
public:
    using OptionPtr = PaymentPage::OptionPtr;

    class Enumerator {
    public:
        Enumerator() = default;
        Enumerator(PaymentPage* page, std::int32_t segment);
        // The next option of the segment whose group has not been taken yet; false at the end.
        bool MoveNext();
        const OptionPtr& Current() const noexcept { return current_; }

    private:
        PaymentPage* page_ = nullptr;
        std::int32_t segment_ = 0;
        OptionPtr current_;
        std::ptrdiff_t position_ = -1;
    };

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = OptionPtr;
        using difference_type = std::ptrdiff_t;
        using pointer = const OptionPtr*;
        using reference = const OptionPtr&;

        Iterator() = default;
        explicit Iterator(Enumerator enumerator) : enumerator_(std::move(enumerator)), done_(!enumerator_.MoveNext()) {}
        reference operator*() const noexcept { return enumerator_.Current(); }
        pointer operator->() const noexcept { return &enumerator_.Current(); }
        Iterator& operator++() {
            done_ = !enumerator_.MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) noexcept { return it.done_; }

    private:
        Enumerator enumerator_;
        bool done_ = true;
    };

    PaymentPageQuery() = default;
    PaymentPageQuery(std::shared_ptr<PaymentPage> pp, std::int32_t segment) : pp_(std::move(pp)), segment_(segment) {}

    const std::shared_ptr<PaymentPage>& Pp() const noexcept { return pp_; }
    std::int32_t Segment() const noexcept { return segment_; }

    // A new enumeration: empties the page's group set. A query without a page yields nothing.
    Enumerator GetEnumerator() const;
    Iterator begin() const { return Iterator(GetEnumerator()); }
    std::default_sentinel_t end() const noexcept { return {}; }

    // The option at that position of the enumeration (from 0); false for a negative index or one past the end.
    bool TryGetOptionByIndex(std::int32_t index, OptionPtr& ppo) const;
    // The first enumerated option of the group.
    bool TryGetOptionByGroup(std::int32_t ppoGroupId, OptionPtr& ppo) const;
    // The first header an enumerated option gives (its localized header, else its header), else the page's
    // header; none without a page.
    std::optional<std::string> BackgroundImageUrl() const;

private:
    std::shared_ptr<PaymentPage> pp_;
    std::int32_t segment_ = 0;
};

} // namespace Corvella::Tillora
