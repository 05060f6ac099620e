#include "platform/engine/KindCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Corvella::Engine {
namespace {

struct Base {
    virtual ~Base() = default;
};
struct Middle : Base {};
struct Leaf : Middle {};
struct Other : Base {};
struct Beside {
    virtual ~Beside() = default;
};
struct Both : Other, Beside {};

// Many types, so that several of them share a table slot and replace each other's answers.
template <int N> struct Numbered : Base {};
template <int N> struct NumberedMiddle : Middle {};

template <int... N> void AddNumbered(std::vector<std::unique_ptr<Base>>& objects, std::integer_sequence<int, N...>) {
    (objects.push_back(std::make_unique<Numbered<N>>()), ...);
    (objects.push_back(std::make_unique<NumberedMiddle<N>>()), ...);
}

// The answers are dynamic_cast's for every object, whatever was asked before in the same table slot.
TEST(KindCast, AnswersAsADynamicCastForEveryDynamicType) {
    std::vector<std::unique_ptr<Base>> objects;
    objects.push_back(std::make_unique<Base>());
    objects.push_back(std::make_unique<Middle>());
    objects.push_back(std::make_unique<Leaf>());
    objects.push_back(std::make_unique<Other>());
    objects.push_back(std::make_unique<Both>());
    AddNumbered(objects, std::make_integer_sequence<int, 100>{});
    for (int round = 0; round < 3; ++round) {
        for (const auto& object : objects) {
            Base* base = object.get();
            EXPECT_EQ(KindCast<Middle>(base), dynamic_cast<Middle*>(base));
            EXPECT_EQ(KindCast<Leaf>(base), dynamic_cast<Leaf*>(base));
            EXPECT_EQ(KindCast<Other>(base), dynamic_cast<Other*>(base));
            EXPECT_EQ(KindCast<Both>(base), dynamic_cast<Both*>(base));
        }
    }
    Base* none = nullptr;
    EXPECT_EQ(KindCast<Middle>(none), nullptr);
}

} // namespace
} // namespace Corvella::Engine
