/*
 * Checks how objects form trees and what happens to those trees when they are moved, searched,
 * copied, destroyed or replaced by another scene. Most tests build a small tree through
 * GameObject::Create, change it, and then read the result back through lookups, the journal or the
 * captured log. The small behaviours between the tests carry data or references whose fate after a
 * copy can be checked, with OnCloned as the point where a copy repairs its references. Raw
 * pointers to destroyed objects are used only until the next frame ends, because that is when
 * their memory goes. The ScriptableObject test at the end runs without a runtime fixture.
 */
#include "EngineTestSupport.h"

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneStructure.h"
#include "platform/engine/ScriptableObject.h"

#include <cstdint>
#include <functional>

namespace Corvella::Engine::Testing {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

class HierarchyTest : public EngineTest {};

// Reads the names in sibling order, so an ElementsAre check on the result covers both membership
// and order.
std::vector<std::string> ChildNames(const GameObject& go) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        names.push_back(go.GetChild(i)->Name());
    }
    return names;
}

TEST_F(HierarchyTest, Reparenting_KeepsWorldPositionAndUpdatesSiblings) {
    auto* a = GameObject::Create("a");
    a->GetTransform()->SetLocalPosition({10, 0, 0});
    a->GetTransform()->SetLocalScale({2, 2, 1});
    a->GetTransform()->SetLocalRotationZ(90);
    auto* b = GameObject::Create("b");
    b->GetTransform()->SetLocalPosition({10, 4, 0});

    // Here b keeps its world place, so its local position has to change. The offset from a is (0,
    // 4); turning it back by 90 degrees gives (4, 0), and dividing by the scale of 2 gives (2, 0).
    b->SetParent(a);
    const Vector3 local = b->GetTransform()->LocalPosition();
    EXPECT_NEAR(local.x, 2.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f);
    const Vector3 world = b->GetTransform()->Position();
    EXPECT_NEAR(world.x, 10.0f, 1e-4f);
    EXPECT_NEAR(world.y, 4.0f, 1e-4f);

    auto* c = GameObject::Create("c", a);
    auto* d = GameObject::Create("d", a);
    EXPECT_THAT(ChildNames(*a), ElementsAre("b", "c", "d"));
    // From b, c, d this makes d, b, c, and moving b to the end then makes d, c, b, which leaves c
    // at index 1.
    d->SetSiblingIndex(0);
    b->GetTransform()->SetAsLastSibling();
    EXPECT_THAT(ChildNames(*a), ElementsAre("d", "c", "b"));
    EXPECT_EQ(c->GetSiblingIndex(), 1u);
    EXPECT_EQ(b->Path(), "a/b");

    a->SetParent(b); // a cycle is refused
    // The refused call leaves the tree as it was: a is still a root, and b is still its child.
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Error, "cannot be placed under itself"));
}

TEST_F(HierarchyTest, MovingUnderInactiveParent_DisablesAndReenables) {
    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* go = GameObject::Create("go");
    go->AddComponent<Recorder>(&journal, "r");
    go->SetParent(hidden, false);
    EXPECT_FALSE(go->ActiveInHierarchy());
    EXPECT_TRUE(go->ActiveSelf());
    go->SetParent(nullptr, false);
    // Leaving the inactive parent brings a second OnEnable but no second Awake, because a
    // behaviour wakes once in its life.
    EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable", "r:OnEnable"));
}

class Marker : public Behaviour {
public:
    int value = 0;
};

// A path's empty parts (doubled, leading or trailing slashes) are skipped; a path of none finds nothing.
TEST_F(HierarchyTest, FindChild_WalksTheNonEmptyPartsOfAPath) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root);
    auto* leaf = GameObject::Create("leaf", mid);
    // A second leaf directly under root. It shows that "mid/leaf" follows the path instead of
    // taking the first object of that name, and it makes "leaf/mid" fail at its second part, since
    // this leaf has no children.
    GameObject::Create("leaf", root);
    const struct {
        const char* path;
        GameObject* expected;
    } cases[] = {{"mid", mid},           {"mid/leaf", leaf}, {"/mid//leaf/", leaf}, {"mid/leaf/none", nullptr},
                 {"none/leaf", nullptr}, {"", nullptr},      {"//", nullptr},       {"leaf/mid", nullptr}};
    for (const auto& c : cases) {
        EXPECT_EQ(root->FindChild(c.path), c.expected) << c.path;
    }
}

TEST_F(HierarchyTest, Lookups_FollowActiveStateUnlessAsked) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root);
    auto* leaf = GameObject::Create("leaf", mid);
    auto* marker = leaf->AddComponent<Marker>();
    // Switching off mid also makes leaf inactive in the hierarchy, although leaf's own flag stays
    // on.
    mid->SetActive(false);

    // Component searches pass over inactive objects unless the argument is true, and
    // GameObject::Find does not see them here either. FindChild walks the tree by name and ignores
    // activity.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), marker);
    EXPECT_EQ(root->FindChild("mid/leaf"), leaf);
    EXPECT_EQ(root->FindChild("mid/none"), nullptr);
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);
    mid->SetActive(true);
    // A bare name is found at any depth, but a path has to begin at a root: "root/mid/leaf"
    // matches and "mid/leaf" does not.
    EXPECT_EQ(GameObject::Find("leaf"), leaf);
    EXPECT_EQ(GameObject::Find("root/mid/leaf"), leaf);
    EXPECT_EQ(GameObject::Find("mid/leaf"), nullptr);

    auto* top = root->AddComponent<Marker>();
    // The upward search begins at the object itself, so leaf answers with its own marker, while
    // mid has none and climbs to root.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), marker);
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), top);
    // The downward search counts the starting object too: one marker on root and one on leaf.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(marker->GetComponent<Transform>(), leaf->GetTransform());
}

// Refers to another object of its tree; the copy must refer to the copy of that object.
class Link : public Behaviour {
public:
    ObjectPtr<Marker> target;
    // Runs on the copy, whose target at first still names the original's marker; Remap swaps it
    // for the marker's copy.
    void OnCloned(const CloneMap& map) override { target = map.Remap(target.Get()); }
};

// Its Event member keeps the class from being copied, so Instantiate has to do without it.
class Uncopyable : public Behaviour {
public:
    Event<> changed;
};

TEST_F(HierarchyTest, Instantiate_CopiesTheTreeWithItsComponents) {
    auto* original = GameObject::CreateTemplate("card");
    original->GetTransform()->SetLocalPosition({1, 2, 3});
    auto* face = GameObject::Create("face", original);
    // The copy must keep this flag, so the test finds face through FindChild, which also reaches
    // inactive objects.
    face->SetActive(false);
    auto* marker = face->AddComponent<Marker>();
    marker->value = 42;
    original->AddComponent<Link>()->target = marker;
    original->AddComponent<Recorder>(&journal, "card");
    original->AddComponent<Uncopyable>();
    auto* parent = GameObject::Create("board");

    Frame();
    EXPECT_TRUE(journal.empty()); // templates never wake

    auto* copy = GameObject::Instantiate(*original, parent);
    EXPECT_EQ(copy->Name(), "card(Clone)");
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    auto* copiedFace = copy->FindChild("face");
    ASSERT_NE(copiedFace, nullptr);
    EXPECT_FALSE(copiedFace->ActiveSelf());
    auto* copiedMarker = copiedFace->GetComponent<Marker>();
    ASSERT_NE(copiedMarker, nullptr);
    EXPECT_NE(copiedMarker, marker);
    EXPECT_EQ(copiedMarker->value, 42);
    // The two links must part ways: the copy points into its own tree, and the original still
    // points at the marker it was given.
    EXPECT_EQ(copy->GetComponent<Link>()->target.Get(), copiedMarker);
    EXPECT_EQ(original->GetComponent<Link>()->target.Get(), marker);
    // A component that cannot be copied is left out with a warning, and the rest of the tree is
    // still copied.
    EXPECT_EQ(copy->GetComponent<Uncopyable>(), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Warning, "cannot be copied"));
    // Only the copy has written lines. The template with the same tag stayed silent, also through
    // the frame above.
    EXPECT_THAT(journal, ElementsAre("card:Awake", "card:OnEnable"));

    // Given a component, Instantiate copies the whole object it sits on and returns the matching
    // component of the copy. The name is "face(Clone)" because only the top object of a copy gets
    // the suffix; copiedFace itself was still called "face".
    auto* second = GameObject::Instantiate(*copiedMarker);
    EXPECT_EQ(second->value, 42);
    EXPECT_EQ(second->GetGameObject()->Name(), "face(Clone)");
}

// Copies another template while its own copy is being linked: the inner copy's pairings must not mix with the
// outer copy's, which it still reads afterwards.
class NestingLink : public Behaviour {
public:
    ObjectPtr<Marker> target;
    ObjectPtr<GameObject> inner;
    GameObject* innerCopy = nullptr;
    void OnCloned(const CloneMap& map) override {
        if (inner) {
            // The nested copy is made before the outer map is used, so the Remap below fails if
            // the inner copy disturbed the outer pairings.
            innerCopy = GameObject::Instantiate(*inner.Get());
        }
        target = map.Remap(target.Get());
    }
};

TEST_F(HierarchyTest, Instantiate_RemapsInsideItsTreeAlsoAcrossACopyMadeWhileLinking) {
    auto* outside = GameObject::Create("outside")->AddComponent<Marker>();
    auto* innerTemplate = GameObject::CreateTemplate("inner");
    auto* innerMarker = GameObject::Create("mark", innerTemplate)->AddComponent<Marker>();
    innerTemplate->AddComponent<Link>()->target = innerMarker;
    // Added second, so it is found at index 1 below. Its target lies outside the copied tree and
    // has no copy to be swapped for.
    auto* farLink = innerTemplate->AddComponent<Link>();
    farLink->target = outside;

    auto* outerTemplate = GameObject::CreateTemplate("outer");
    auto* outerMarker = GameObject::Create("mark", outerTemplate)->AddComponent<Marker>();
    auto* nesting = outerTemplate->AddComponent<NestingLink>();
    nesting->target = outerMarker;
    nesting->inner = innerTemplate;

    auto* copy = GameObject::Instantiate(*outerTemplate);
    auto* copiedNesting = copy->GetComponent<NestingLink>();
    ASSERT_NE(copiedNesting, nullptr);
    // Read after the nested copy was made: the outer reference must have landed on the outer
    // copy's own mark, not on the inner one.
    EXPECT_EQ(copiedNesting->target.Get(), copy->FindChild("mark")->GetComponent<Marker>());
    GameObject* innerCopy = copiedNesting->innerCopy;
    ASSERT_NE(innerCopy, nullptr);
    const auto innerLinks = innerCopy->GetComponents<Link>();
    ASSERT_EQ(innerLinks.size(), 2u);
    EXPECT_EQ(innerLinks[0]->target.Get(), innerCopy->FindChild("mark")->GetComponent<Marker>());
    // A reference out of the copied tree keeps its object.
    EXPECT_EQ(innerLinks[1]->target.Get(), outside);

    // The lists kept for later copies start empty: a second copy pairs only its own tree.
    auto* again = GameObject::Instantiate(*innerTemplate);
    EXPECT_EQ(again->GetComponents<Link>()[0]->target.Get(), again->FindChild("mark")->GetComponent<Marker>());
}

TEST_F(HierarchyTest, ObjectPtr_ReadsNullForAnObjectEndedBeforeOrAfterItWasTaken) {
    auto* go = GameObject::Create("a");
    auto* marker = go->AddComponent<Marker>();
    ObjectPtr<Marker> before(marker);
    Object::DestroyImmediate(go);
    // The memory stays until the end of the frame: a pointer taken now must already read null.
    ObjectPtr<GameObject> after(go);
    EXPECT_FALSE(before);
    EXPECT_FALSE(after);
    // Reading through the raw pointer is possible only before the next Frame, which releases the
    // object's memory. The ObjectPtr can still be asked afterwards.
    EXPECT_FALSE(go->IsAlive());
    Frame();
    EXPECT_FALSE(before);
}

class WideTransform : public Transform {
public:
    float width = 0;
};

TEST_F(HierarchyTest, TransformSubclass_ReplacesTheTransformAndKeepsItsValues) {
    auto* go = GameObject::Create("panel");
    auto* child = GameObject::Create("child", go);
    go->GetTransform()->SetLocalPosition({5, 6, 0});
    // An object has exactly one transform, so adding a subclass swaps it in place of the old one,
    // with its position carried over and the child's parent link pointing to the new one. Adding
    // the same class again returns the one already there.
    auto* wide = go->AddComponent<WideTransform>();
    EXPECT_EQ(go->GetTransform(), wide);
    EXPECT_EQ(go->AddComponent<WideTransform>(), wide);
    EXPECT_EQ(wide->LocalPosition(), Vector3(5, 6, 0));
    EXPECT_EQ(child->GetTransform()->Parent(), wide);
    wide->width = 3;
    auto* copy = GameObject::Instantiate(*go);
    auto* copiedWide = dynamic_cast<WideTransform*>(copy->GetTransform());
    ASSERT_NE(copiedWide, nullptr);
    EXPECT_EQ(copiedWide->width, 3);
}

TEST_F(HierarchyTest, SceneLoad_KeepsOnlyObjectsMarkedToSurvive) {
    int built = 0;
    bool preparedBeforeBuild = false;
    // The flag becomes true only if the event comes while no builder has run. It is checked right
    // after Boot, before the second load.
    auto prepare = runtime->BeforeSceneLoad().Subscribe([&] { preparedBeforeBuild = built == 0; });
    runtime->RegisterScene("Lobby", [&] {
        ++built;
        GameObject::Create("lobby-ui");
    });
    runtime->RegisterScene("Level", [] { GameObject::Create("level-ui"); });
    runtime->Boot("Lobby");
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(preparedBeforeBuild);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Lobby");
    auto* keeper = GameObject::Create("app");
    keeper->AddComponent<Recorder>(&journal, "app");
    GameObject::Create("child", keeper);
    // Marking the root is enough to keep its child too, as "app/child" is still found after the
    // load.
    Object::DontDestroyOnLoad(keeper);
    GameObject::Create("temp")->AddComponent<Recorder>(&journal, "temp");
    journal.clear();

    auto operation = SceneManager::LoadSceneAsync("Level");
    ASSERT_NE(operation, nullptr);
    // The call only queues the load, so the old scene is still complete until a frame has run.
    EXPECT_FALSE(operation->IsDone());
    EXPECT_NE(GameObject::Find("lobby-ui"), nullptr);
    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_EQ(GameObject::Find("lobby-ui"), nullptr);
    EXPECT_EQ(GameObject::Find("temp"), nullptr);
    EXPECT_NE(GameObject::Find("level-ui"), nullptr);
    EXPECT_NE(GameObject::Find("app/child"), nullptr);
    // The queued load takes effect after LateUpdate: both recorders go through a whole frame, and
    // only then is temp disabled and destroyed. Nothing more is heard from app, which lives on
    // undisturbed.
    EXPECT_THAT(journal, ElementsAre("app:Start", "temp:Start", "app:Update", "temp:Update", "app:LateUpdate",
                                     "temp:LateUpdate", "temp:OnDisable", "temp:OnDestroy"));

    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Error, "Scene 'Missing' is not registered"));
    Object::DontDestroyOnLoad(keeper->FindChild("child"));
    EXPECT_TRUE(log->Contains(LogType::Warning, "only works for root objects"));
}

} // namespace
} // namespace Corvella::Engine::Testing

namespace Corvella::Engine::Testing {
namespace {

// A data asset that publishes itself while enabled, as build information does.
class Settings : public ScriptableObject {
public:
    static inline Settings* Instance = nullptr;
    explicit Settings(int v) : value(v) {}
    int value;

protected:
    void OnEnable() override {
        // An instance that is enabled while another is published does not take its place.
        if (!Instance) {
            Instance = this;
        }
    }
    void OnDisable() override { Instance = nullptr; }
};

// The structure count moves with every change of which objects and components there are and where, and stays
// while objects and behaviours are only switched on and off (the UI pass keeps what it found of a tree's make-up
// while it stays).
class StructureProbe : public Behaviour {};

TEST_F(HierarchyTest, TheStructureCountMovesWithEveryStructureChangeAndNotWithSwitching) {
    // The objects a case may change: child and other are siblings under parent in that order, so
    // moving other to index 0 is a real reorder.
    struct Scene {
        GameObject* parent = nullptr;
        GameObject* child = nullptr;
        GameObject* other = nullptr;
        StructureProbe* behaviour = nullptr;
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool moves;
    };
    const Case cases[] = {
        {"an object created at the top", [](Scene&) { GameObject::Create("top"); }, true},
        {"an object created under another", [](Scene& s) { GameObject::Create("new", s.child); }, true},
        {"a component added", [](Scene& s) { s.other->AddComponent<StructureProbe>(); }, true},
        {"an object moved", [](Scene& s) { s.other->SetParent(s.child); }, true},
        {"an object moved to the top", [](Scene& s) { s.child->SetParent(nullptr); }, true},
        {"siblings reordered", [](Scene& s) { s.other->SetSiblingIndex(0); }, true},
        {"a tree copied", [](Scene& s) { GameObject::Instantiate(*s.child, s.parent); }, true},
        {"an object destroyed", [](Scene& s) { Object::DestroyImmediate(s.other); }, true},
        {"a component destroyed", [](Scene& s) { Object::DestroyImmediate(s.behaviour); }, true},
        {"an object switched off and on",
         [](Scene& s) {
             s.child->SetActive(false);
             s.child->SetActive(true);
         },
         false},
        {"a behaviour disabled and enabled",
         [](Scene& s) {
             s.behaviour->SetEnabled(false);
             s.behaviour->SetEnabled(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is built anew for each case, since several cases destroy or move parts of it.
        // What earlier cases left behind shares these names, so the changes go by pointer and
        // never by name.
        Scene scene;
        scene.parent = GameObject::Create("parent");
        scene.child = GameObject::Create("child", scene.parent);
        scene.other = GameObject::Create("other", scene.parent);
        scene.behaviour = scene.child->AddComponent<StructureProbe>();
        // Read after the scene is built, so only the change itself can move the count. The test
        // compares for a difference and not for a certain step.
        const std::uint64_t before = SceneStructureVersion();
        c.change(scene);
        EXPECT_EQ(SceneStructureVersion() != before, c.moves);
    }
}

TEST(ScriptableObjectTest, EnabledWhileAliveDisabledOnDestroyOrRelease) {
    auto first = ScriptableObject::CreateInstance<Settings>(1);
    EXPECT_EQ(Settings::Instance, first.get());
    // This ends the object but not its memory, which first still holds, so IsAlive can be asked
    // afterwards.
    Object::DestroyImmediate(first.get());
    EXPECT_EQ(Settings::Instance, nullptr);
    EXPECT_FALSE(first->IsAlive());

    auto second = ScriptableObject::CreateInstance<Settings>(2);
    EXPECT_EQ(Settings::Instance->value, 2);
    // Letting go of the last reference disables the asset just as destroying it does.
    second.reset();
    EXPECT_EQ(Settings::Instance, nullptr);
}

} // namespace
} // namespace Corvella::Engine::Testing
