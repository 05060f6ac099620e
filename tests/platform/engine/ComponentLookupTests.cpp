#include "EngineTestSupport.h"

#include "platform/engine/KindCast.h"

#include <thread>
#include <utility>

namespace Corvella::Engine::Testing {
namespace {

using ::testing::ElementsAre;

class IProbe {
public:
    virtual ~IProbe() = default;
};
class IOther {
public:
    virtual ~IOther() = default;
};

class Plain : public Component {
public:
    Plain() = default;
    Plain(const Plain&) = default;
};
class PlainChild : public Plain {
public:
    PlainChild() = default;
    PlainChild(const PlainChild&) = default;
};
// The interface first among the bases: it does not sit at the component's address.
class ProbeFirst : public IProbe, public Behaviour {};
class ProbeAfter : public Behaviour, public IOther, public IProbe {};
// Two IProbe bases: dynamic_cast finds no single IProbe, and neither may the lookup.
class ProbeLeft : public IProbe {};
class ProbeRight : public IProbe {};
class AmbiguousProbe : public ProbeLeft, public ProbeRight, public Component {};
// One IProbe shared by two bases.
class SharedLeft : public virtual IProbe {};
class SharedRight : public virtual IProbe {};
class SharedProbe : public SharedLeft, public SharedRight, public Component {};

template <typename T> std::vector<T*> CastEach(const GameObject& go) {
    std::vector<T*> out;
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        if (auto* found = dynamic_cast<T*>(go.GetComponentAt(i))) {
            out.push_back(found);
        }
    }
    return out;
}

// Every way to look components up answers what a dynamic_cast of each component answers, in component order.
template <typename T> void ExpectLookupsAsDynamicCast(const GameObject& go, std::vector<T*>& buffer) {
    const std::vector<T*> expected = CastEach<T>(go);
    EXPECT_EQ(go.GetComponent<T>(), expected.empty() ? nullptr : expected.front());
    EXPECT_EQ(go.GetComponents<T>(), expected);
    go.GetComponents<T>(buffer);
    EXPECT_EQ(buffer, expected);
    std::vector<T*> visited;
    go.ForEachComponent<T>([&visited](T& found) { visited.push_back(&found); });
    EXPECT_EQ(visited, expected);
}

class ComponentLookupTest : public EngineTest {};

TEST_F(ComponentLookupTest, AnswersAsADynamicCastOfEachComponent) {
    std::vector<GameObject*> objects;
    auto* mixed = GameObject::Create("mixed");
    mixed->AddComponent<Plain>();
    mixed->AddComponent<ProbeAfter>();
    mixed->AddComponent<PlainChild>();
    mixed->AddComponent<ProbeFirst>();
    mixed->AddComponent<ProbeAfter>();
    auto* odd = GameObject::Create("odd");
    odd->AddComponent<AmbiguousProbe>();
    odd->AddComponent<SharedProbe>();
    odd->AddComponent<ProbeFirst>();
    auto* bare = GameObject::Create("bare");
    // Copies find their kinds on their first lookup.
    auto* copy = GameObject::Instantiate(*mixed);
    std::vector<IProbe*> probes;
    std::vector<IOther*> others;
    std::vector<Plain*> plains;
    std::vector<PlainChild*> children;
    std::vector<Behaviour*> behaviours;
    std::vector<Component*> components;
    std::vector<Transform*> transforms;
    std::vector<ProbeFirst*> firsts;
    // Twice: the first round fills the tables, the second reads them.
    for (int round = 0; round < 2; ++round) {
        for (const GameObject* go : {mixed, odd, bare, copy}) {
            SCOPED_TRACE(go->Name());
            ExpectLookupsAsDynamicCast(*go, probes);
            ExpectLookupsAsDynamicCast(*go, others);
            ExpectLookupsAsDynamicCast(*go, plains);
            ExpectLookupsAsDynamicCast(*go, children);
            ExpectLookupsAsDynamicCast(*go, behaviours);
            ExpectLookupsAsDynamicCast(*go, components);
            ExpectLookupsAsDynamicCast(*go, transforms);
            ExpectLookupsAsDynamicCast(*go, firsts);
        }
    }
    EXPECT_EQ(odd->GetComponent<IProbe>(), dynamic_cast<IProbe*>(odd->GetComponentAt(2)));
    EXPECT_EQ(mixed->GetComponents<IProbe>().size(), 3u);
}

// Types met after the tables are full share the key 0, whose entry stays empty: each lookup asks dynamic_cast.
TEST_F(ComponentLookupTest, TheKeyOfTypesPastTheTablesIsAnsweredByADynamicCastEachTime) {
    auto* go = GameObject::Create("go");
    Component* probe = go->AddComponent<ProbeFirst>();
    Component* plain = go->AddComponent<PlainChild>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ComponentTypeKeys::Cast<IProbe>(probe, 0), dynamic_cast<IProbe*>(probe));
        EXPECT_EQ(ComponentTypeKeys::Cast<IProbe>(plain, 0), nullptr);
        EXPECT_EQ(ComponentTypeKeys::Cast<Plain>(plain, 0), dynamic_cast<Plain*>(plain));
        EXPECT_EQ(ComponentTypeKeys::Entry<IProbe>(0), 0);
        EXPECT_EQ(ComponentTypeKeys::Entry<Plain>(0), 0);
    }
}

// A copy made by a Clone of its own may be of another type than its original; the copy is looked up as what it is.
class Stand : public Component {
public:
    std::unique_ptr<Component> Clone() const override;
};
class StandCopy : public Component {
public:
    StandCopy() = default;
    StandCopy(const StandCopy&) = default;
};
std::unique_ptr<Component> Stand::Clone() const {
    return std::make_unique<StandCopy>();
}

TEST_F(ComponentLookupTest, ACopyOfAnotherTypeIsFoundAsThatType) {
    auto* original = GameObject::Create("original");
    original->AddComponent<Stand>();
    ASSERT_NE(original->GetComponent<Stand>(), nullptr);
    auto* copy = GameObject::Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<Stand>(), nullptr);
    EXPECT_NE(copy->GetComponent<StandCopy>(), nullptr);
}

TEST_F(ComponentLookupTest, TheBufferFormKeepsItsRoomAndTheVisitSeesComponentsInOrder) {
    auto* go = GameObject::Create("go");
    auto* first = go->AddComponent<Plain>();
    go->AddComponent<ProbeFirst>();
    auto* second = go->AddComponent<PlainChild>();
    std::vector<Plain*> buffer{nullptr, nullptr, nullptr, nullptr};
    const auto* room = buffer.data();
    go->GetComponents<Plain>(buffer);
    EXPECT_THAT(buffer, ElementsAre(first, second));
    EXPECT_EQ(buffer.data(), room);
    std::vector<IOther*> none{nullptr};
    go->GetComponents<IOther>(none);
    EXPECT_TRUE(none.empty());
    // Removed components are no longer found.
    Object::DestroyImmediate(first);
    go->GetComponents<Plain>(buffer);
    EXPECT_THAT(buffer, ElementsAre(second));
}

// The tables are shared by every thread: two threads look up kinds neither has asked about before, at once.
template <int N> class Fresh : public Component {
public:
    Fresh() = default;
    Fresh(const Fresh&) = default;
};

TEST_F(ComponentLookupTest, TwoThreadsAskAboutNewKindsAtOnce) {
    auto* go = GameObject::Create("go");
    auto* one = go->AddComponent<Fresh<1>>();
    auto* two = go->AddComponent<Fresh<2>>();
    const auto lookUp = [&](int& agreed) {
        for (int i = 0; i < 100; ++i) {
            agreed += go->GetComponent<Fresh<2>>() == two && go->GetComponent<Fresh<3>>() == nullptr &&
                      go->GetComponents<Fresh<1>>() == std::vector<Fresh<1>*>{one};
        }
    };
    int first = 0;
    int second = 0;
    std::thread other([&] { lookUp(second); });
    lookUp(first);
    other.join();
    EXPECT_EQ(first, 100);
    EXPECT_EQ(second, 100);
}

} // namespace
} // namespace Corvella::Engine::Testing
