// Support items and bonus meat: the slots at the start, the respawn at a free slot within the delay,
// more items than slots, the boosts through the controller's contacts, the bonus meat counted, and
// the spinner.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../../monsters/MonsterBuilder.h"
#include "../../monsters/MonsterFixture.h"
#include "city/items/Item_Bonus.h"
#include "city/items/Item_Support.h"
#include "city/items/LevelItemSupport.h"
#include "city/items/RotateItem.h"
#include "data/SettingSave.h"
#include "engine/core/Contact.h"
#include "engine/core/Template.h"
#include "play/ItemPosition.h"

namespace {

// Builds item levels from generated JSON, so a test picks the number of slots and the kinds of
// items without any content file.
class ItemsTest : public MonsterFixture {
protected:
    // A level of `slots` slots 10 m apart along x and the given support items (type names), with
    // a respawn delay of 2 to 4 s.
    LevelItemSupport& level(int slots, const std::vector<std::string>& items, const char* value = "2",
                            engine::Scene* in = nullptr) {
        std::string slotJson, itemJson;
        // Slot i stands at x = 10 * (i + 1), so three slots are at 10, 20 and 30. The x coordinate
        // alone therefore tells the slots apart, which the tests use to compare places.
        for (int i = 0; i < slots; ++i)
            slotJson += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
                        R"(", "position": [)" + std::to_string(10 * (i + 1)) + ", 0, 0]}";
        // The value is pasted in without quotes, so it must be the text of a JSON number. Each
        // item also carries the tag, layer and trigger sphere that let a monster's contact find
        // it.
        for (size_t i = 0; i < items.size(); ++i)
            itemJson +=
                std::string(i ? "," : "") + R"({"name": "Item)" + std::to_string(i) +
                R"(", "tag": "ItemSupport", "layer": "Item", "components": [{"type": "Item_Support", "Type": ")" +
                items[i] + R"(", "Value": )" + value +
                R"(, "Time": 5}, {"type": "SphereCollider", "IsTrigger": true, "Radius": 1.5}]})";
        // "@Slots" refers to the child named Slots below, so the two names have to change
        // together.
        const std::string json =
            R"({"name": "Level", "components": [{"type": "LevelItemSupport", "Content": "@Slots", "Times": [2, 4]}],
            "children": [{"name": "Slots", "children": [)" +
            slotJson + R"(]}, {"name": "Items", "children": [)" + itemJson + "]}]}";
        auto tmpl = engine::Template::parse("Test/Level", json);
        // Without a scene of its own the level goes into the fixture's scene. A test that runs its
        // own engine must pass that engine's scene, or the level would not advance with it.
        engine::GameObject& root = tmpl->instantiate(in ? *in : scene());
        return *root.getComponent<LevelItemSupport>();
    }
    // Keeps the order of the level's own list, so an index here means the same item throughout a
    // test. The pointers are borrowed from that list.
    static std::vector<Item_Support*> items(LevelItemSupport& l) {
        std::vector<Item_Support*> out;
        for (auto& r : l.Items()) out.push_back(r.get());
        return out;
    }
};

TEST_F(ItemsTest, ThreeItemsStandAtThreeSlotsAndATakenOneComesBackAtAFreeSlotWithinTheDelay) {
    std::set<float> returnedTo;
    // One seed may well send the item back to the slot it left, which is allowed. Over eight seeds
    // at least one return must go elsewhere, and returnedTo collects those.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, seed);
        LevelItemSupport& l = level(5, {"Power", "Speed", "Immortal"}, "2", &t.scene());
        std::vector<Item_Support*> all = items(l);
        ASSERT_EQ(all.size(), 3u);
        std::set<float> xs;
        for (Item_Support* i : all) {
            ASSERT_TRUE(i->IsPlaced());
            xs.insert(i->transform().position().x);
        }
        EXPECT_EQ(xs.size(), 3u) << "three different slots";
        // The flags on the slots must agree with the items: three of the five are marked as taken.
        EXPECT_EQ(std::count_if(l.ItemPositions().begin(), l.ItemPositions().end(),
                                [](auto& s) { return s->IsPut; }),
                  3);

        Item_Support& taken = *all[0];
        const float left = taken.transform().position().x;
        taken.Destroy();
        taken.Destroy();  // a second touch in the same step counts nothing
        EXPECT_EQ(taken.transform().position(), Item_Support::FarAway);
        EXPECT_FALSE(taken.IsPlaced());
        // The slots free meanwhile: the one it left and the two never taken.
        std::set<float> freeSlots;
        // Read after Destroy, so the slot just left counts as free: 5 slots less the 2 still
        // occupied gives 3.
        for (auto& s : l.ItemPositions())
            if (!s->IsPut) freeSlots.insert(s->Target->position().x);
        EXPECT_EQ(freeSlots.size(), 3u);
        int frames = 0;
        // The limit of 600 frames is 10 s, well past the longest delay, so an item that never
        // returns fails the checks below instead of hanging the test.
        while (!taken.IsPlaced() && frames < 600) {
            t.frames(1);
            ++frames;
        }
        const float seconds = static_cast<float>(frames) / 60.0f;
        // The delay is only seen in whole frames: 2 s is 120 frames and 4 s is 240. The lower
        // bound allows for float rounding, the upper one for a single extra frame.
        EXPECT_GE(seconds, 2.0f - 1e-3f) << "seed " << seed;
        EXPECT_LE(seconds, 4.0f + 1.0f / 60.0f) << "seed " << seed;
        const float back = taken.transform().position().x;
        EXPECT_TRUE(freeSlots.count(back)) << "a slot that was free";
        for (Item_Support* other : {all[1], all[2]}) EXPECT_NE(other->transform().position().x, back);
        if (back != left) returnedTo.insert(back);
    }
    EXPECT_FALSE(returnedTo.empty()) << "items come back elsewhere, not only where they were";
}

TEST_F(ItemsTest, ItemsBeyondTheSlotsWaitAwayUntilOneIsFree) {
    LevelItemSupport& l = level(2, {"Power", "Speed", "Immortal"});
    std::vector<Item_Support*> all = items(l);
    // Counts afresh on each call, so the same lambda serves before and after the item is taken.
    auto placed = [&] {
        return std::count_if(all.begin(), all.end(), [](Item_Support* i) { return i->IsPlaced(); });
    };
    EXPECT_EQ(placed(), 2);
    // Twice the longest delay of 4 s, so the waiting item has had its chance to look for a slot.
    test.seconds(8.0f);
    EXPECT_EQ(placed(), 2) << "no slot is free: the third keeps waiting";
    Item_Support* standing =
        *std::find_if(all.begin(), all.end(), [](Item_Support* i) { return i->IsPlaced(); });
    standing->Destroy();
    test.seconds(8.5f);  // both the taken one and the waiting one have looked at least twice
    EXPECT_EQ(placed(), 2) << "the free slot went to one of them, never to both";
    std::set<float> xs;
    for (Item_Support* i : all)
        if (i->IsPlaced()) xs.insert(i->transform().position().x);
    // Two items placed and two different x values: neither slot holds both.
    EXPECT_EQ(xs.size(), 2u);
}

TEST_F(ItemsTest, EachSupportKindGivesItsBoostOnceAndTheItemGoes) {
    LevelItemSupport& l = level(4, {"NextLevel", "Power", "Speed", "Immortal"});
    TestMonster m = makeMonster(scene(), 0, glm::vec3(0.0f));
    // 50 m away from the monster and clear of the slots on the x axis, so the rival touches an
    // item only through the explicit call in the loop.
    TestMonster rival = makeMonster(scene(), 1, glm::vec3(0.0f, 0.0f, 50.0f));
    test.frames(1);
    // Read before the loop, because the Speed item changes the movement speed. With Value 2 the
    // boost is 2 percent, hence the factor 1.02 below.
    const float baseSpeed = m.controller->DinoMovement()->beginSpeed;
    for (Item_Support* item : items(l)) {
        // The contacts are handed in directly, which fixes who comes first. The item must be gone
        // by the time this call returns, since the rival's contact follows with no frame in
        // between.
        m.controller->onTriggerBegin(contactWith(item->gameObject()));
        rival.controller->onTriggerBegin(contactWith(item->gameObject()));  // too late: it is gone
        EXPECT_FALSE(item->IsPlaced());
        EXPECT_EQ(item->transform().position(), Item_Support::FarAway);
    }
    // Monsters start at level 1, as the untouched rival still shows, so two levels more make 3.
    EXPECT_EQ(m.profile->CurrentLevel, 3) << "NextLevel with Value 2: two levels";
    EXPECT_FLOAT_EQ(m.controller->PowerAddMore(), m.controller->GetPower() * 2.0f / 100.0f);
    EXPECT_FLOAT_EQ(m.controller->DinoMovement()->SpeedMovement, baseSpeed * 1.02f);
    EXPECT_TRUE(m.controller->IsImmortal());
    EXPECT_EQ(rival.profile->CurrentLevel, 1) << "the rival got nothing";
    EXPECT_FALSE(rival.controller->IsImmortal());
    // Just past the 5 s written into every item by level(), so the timed boosts must have ended.
    test.seconds(5.1f);  // each item's Time
    EXPECT_FLOAT_EQ(m.controller->PowerAddMore(), 0.0f);
    EXPECT_FALSE(m.controller->IsImmortal());
}

TEST_F(ItemsTest, AMonsterWalkingIntoAnItemTakesIt) {
    LevelItemSupport& l = level(1, {"Immortal"});
    Item_Support* item = items(l)[0];
    // Half a metre from the centre of a trigger with a radius of 1.5 m, so the two overlap from
    // the start and no walking is needed.
    TestMonster m = makeMonster(scene(), 0, item->transform().position() + glm::vec3(0.0f, 0.0f, 0.5f));
    test.frames(3);
    EXPECT_FALSE(item->IsPlaced()) << "the physics contact reached the controller";
    EXPECT_TRUE(m.controller->IsImmortal());
}

TEST_F(ItemsTest, BonusMeatCountsAsCitizensEatenAndAlwaysShowsTheNoBloodBite) {
    // With blood on, an ordinary bite would use Pool_Enemy_Bited. Only with this setting does the
    // check for the bloodless effect at the end prove anything.
    SettingSave::BloodOn();
    TestMonster m = makeMonster(scene(), 0, glm::vec3(0.0f));
    engine::GameObject& meat = scene().createObject("Meat");
    meat.setTag("ItemBonus");
    meat.addComponent<Item_Bonus>().MeatAmount = 3;
    test.frames(1);
    std::vector<int> counted;
    m.profile->OnKillEnemyCallback.Add([&](bool mine, int amount) {
        EXPECT_TRUE(mine);
        counted.push_back(amount);
    });
    m.controller->onTriggerBegin(contactWith(meat));
    // No frame runs between the two contacts, so the meat has to be marked as used at the first
    // one. Otherwise the total would be 6.
    m.controller->onTriggerBegin(contactWith(meat));  // the second collider of the monster
    EXPECT_EQ(m.profile->TotalEnemy, 3);
    // One call carrying the whole amount, not three calls of one each.
    EXPECT_EQ(counted, std::vector<int>{3});
    EXPECT_TRUE(meat.isDestroyed());
    engine::Pool* pool = scene().system<engine::PoolManager>().find(Tavrik::PoolUtils::POOL_KEY);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->instanceCount("Pool_Enemy_Bited_NoBlood"), 1u);
    EXPECT_EQ(pool->instanceCount("Pool_Enemy_Bited"), 0u);
}

TEST_F(ItemsTest, TheSpinnerTurnsTwoDegreesATickAndStopsWhereItIs) {
    engine::GameObject& o = scene().createObject("Spinner");
    RotateItem& spin = o.addComponent<RotateItem>();
    spin.axis = RotateAxis::Y;
    spin.speed = 2.0f;
    // Measures the turn from the transform itself, independently of the spinner's own rotation
    // field. The result lies within 180 degrees either way, and the turns here stay small enough
    // not to wrap.
    auto yaw = [&] {
        // The angle about y of the object's forward.
        const glm::vec3 f = o.transform().localRotation() * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(f.x, f.z));
    };
    test.frames(1);
    // Both starting values are taken after the first frame, so whatever that frame turned is not
    // counted.
    const float start = yaw();
    const float startAngle = spin.rotation.y;
    test.frames(15);
    EXPECT_NEAR(yaw() - start, -30.0f, 0.01f) << "15 ticks";
    test.seconds(0.75f);  // 45 more: 120 degrees a second
    // 15 + 45 = 60 ticks at 2 degrees make 120. The sign is negative because a positive speed
    // turns the object backwards about y.
    EXPECT_NEAR(spin.rotation.y - startAngle, -120.0f, 0.01f);
    spin.Stop();
    const float stopped = yaw();
    test.frames(30);
    EXPECT_NEAR(yaw(), stopped, 1e-4f);
    spin.Play();
    test.frames(5);
    // Five more ticks add 10 degrees to the 120. The 30 frames spent stopped add nothing, so the
    // angle neither jumps ahead nor starts over.
    EXPECT_NEAR(spin.rotation.y - startAngle, -130.0f, 0.01f) << "resumes from where it stopped";
}

}  // namespace
