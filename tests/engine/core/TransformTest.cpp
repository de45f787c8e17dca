// World values follow every change above a transform, however many changes come between two reads,
// and the version says when something moved.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// A small tree: Root above Mid, and Leaf and Other as siblings under Mid. Members are initialised
// in the order they are declared, so the engine has to come first and each parent before its
// children.
struct Chain {
    testing_support::TestEngine t;
    engine::Transform& root = t.scene().createObject("Root").transform();
    engine::Transform& mid = t.scene().createObject("Mid", &root).transform();
    engine::Transform& leaf = t.scene().createObject("Leaf", &mid).transform();
    engine::Transform& other = t.scene().createObject("Other", &mid).transform();
};

TEST(Transform, WorldValuesFollowChangesAboveWhateverWasReadBetween) {
    // Each case changes the chain in steps; `read` steps read the leaf in between (so some nodes
    // are clean and some still dirty when the next change comes).
    struct Step {
        int node;  // 0 root, 1 mid, 2 leaf
        glm::vec3 position;
        bool read;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    std::vector<Case> cases = {
        {"root twice, no read", {{0, {1, 0, 0}, false}, {0, {2, 0, 0}, false}}},
        {"mid then root, no read", {{1, {0, 1, 0}, false}, {0, {0, 0, 5}, false}}},
        {"root, read, mid", {{0, {3, 0, 0}, true}, {1, {0, 2, 0}, false}}},
        {"leaf, then root", {{2, {0, 0, 1}, false}, {0, {4, 0, 0}, false}}},
        {"mid, read, root, read, leaf", {{1, {1, 1, 1}, true}, {0, {-2, 0, 0}, true}, {2, {0, 3, 0}, false}}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A new tree for each case, so no cached world value carries over from the one before.
        Chain c;
        // With a scale on the middle node, a child's offset counts double while the middle node's
        // own offset does not, so mixing up the levels shows in the result.
        c.mid.setLocalScale(glm::vec3(2.0f));
        engine::Transform* nodes[] = {&c.root, &c.mid, &c.leaf};
        for (const Step& s : k.steps) {
            nodes[s.node]->setLocalPosition(s.position);
            // The result is thrown away; the call matters because reading brings the leaf's world
            // value up to date before the next change.
            if (s.read) (void)c.leaf.position();
        }
        // In the last case root is (-2, 0, 0), mid (1, 1, 1) and leaf (0, 3, 0), which gives (-2 +
        // 1, 1 + 2 * 3, 1) = (-1, 7, 1). Such small whole numbers are exact in a float, so the
        // comparison needs no tolerance.
        glm::vec3 expected = c.root.localPosition() + 2.0f * c.leaf.localPosition() + c.mid.localPosition();
        EXPECT_EQ(c.leaf.position(), expected);
        EXPECT_EQ(c.other.position(),
                  c.root.localPosition() + c.mid.localPosition() + 2.0f * c.other.localPosition());
    }
}

TEST(Transform, TheVersionChangesWhenSomethingAboveMovedAndOnlyThen) {
    Chain c;
    const uint64_t v0 = c.leaf.version();
    EXPECT_EQ(c.leaf.version(), v0) << "reading is not a change";
    c.root.setLocalPosition({1, 0, 0});
    c.root.setLocalPosition({2, 0, 0});
    // Two changes went by without a read. The test asks just for a different version, not for one
    // step per change.
    const uint64_t v1 = c.leaf.version();
    EXPECT_NE(v1, v0);
    const uint64_t other = c.other.version();
    c.leaf.setLocalPose(c.leaf.localPosition(), c.leaf.localRotation(), c.leaf.localScale());
    EXPECT_EQ(c.leaf.version(), v1) << "the same pose again is no change";
    c.leaf.setLocalPose({0, 1, 0}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)), glm::vec3(3.0f));
    EXPECT_NE(c.leaf.version(), v1);
    EXPECT_EQ(c.other.version(), other) << "a sibling's change is not this one's";
    EXPECT_EQ(c.leaf.localScale(), glm::vec3(3.0f));
    // The second argument keeps the world pose. Root is at (2, 0, 0), Mid has not moved and the
    // leaf sits at (0, 1, 0), so it must still be at (2, 1, 0) under its new parent.
    c.leaf.setParent(&c.root, true);
    EXPECT_NEAR(glm::distance(c.leaf.position(), glm::vec3(2, 1, 0)), 0.0f, 1e-5f) << "kept its world place";
}

struct CountingWatcher : engine::TransformWatcher {
    int told = 0;
    void transformChanged() override { ++told; }
};

TEST(Transform, WatchersHearTheFirstChangeAfterEachReadFromAnyLevel) {
    Chain c;
    CountingWatcher leafA, leafB, mid;
    c.leaf.addWatcher(leafA);
    c.leaf.addWatcher(leafB);
    c.mid.addWatcher(mid);
    (void)c.leaf.version();

    // A watcher is told once and then not again for further moves until the transform is read.
    // Position and version both count as such a read in this test.
    c.leaf.setLocalPosition({1, 0, 0});
    c.leaf.setLocalPosition({2, 0, 0});
    EXPECT_EQ(leafA.told, 1) << "told once until read";
    EXPECT_EQ(leafB.told, 1) << "every watcher of the transform";
    EXPECT_EQ(mid.told, 0) << "a child's move is not the parent's";
    c.root.setLocalPosition({0, 1, 0});
    EXPECT_EQ(leafA.told, 1) << "still unread";
    EXPECT_EQ(mid.told, 1) << "moved from above";

    (void)c.leaf.position();
    c.root.setLocalPosition({0, 2, 0});
    EXPECT_EQ(leafA.told, 2) << "moved from above after a read";
    // No read came before this call, yet the watcher is told: a layer change does not wait for a
    // read the way a move does.
    c.leaf.gameObject().setLayer(3);
    c.leaf.gameObject().setLayer(3);
    EXPECT_EQ(leafA.told, 3) << "a layer change is told, the same layer again is not";

    c.leaf.removeWatcher(leafB);
    (void)c.leaf.version();
    c.leaf.setLocalScale(glm::vec3(2.0f));
    EXPECT_EQ(leafA.told, 4);
    // The count leafB had reached together with leafA before it was removed.
    EXPECT_EQ(leafB.told, 3) << "taken off";
    // The watchers are declared after the chain and are destroyed before it, so they are taken off
    // while they still exist.
    c.leaf.removeWatcher(leafA);
    c.mid.removeWatcher(mid);
}

}  // namespace
