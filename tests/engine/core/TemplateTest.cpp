/*
 * Builds object trees from JSON templates and checks what comes out: fields, references between
 * objects, nesting, copying, refusal of bad content and reuse through pools. Two component types
 * are registered by name with their fields, and the fixture writes a template that uses each kind
 * of field into a temporary content directory. An engine opened on that directory loads the
 * template through its resources, and the scene instantiates it. References start with "@" and are
 * resolved inside the instance they belong to, so every copy must point at its own objects.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestEngine.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace {

using namespace engine;

// The values leave a gap, so a position in the list of names (1 for Angry) cannot pass for the
// value (3).
enum class Mood { Calm = 0, Angry = 3 };

}  // namespace

// A specialization must be declared in a namespace that encloses the template's own, so the
// unnamed namespace is closed around it. It has to come before the registration of the Temper
// field, which needs the names.
template <>
struct engine::EnumNames<Mood> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries() {
        static const std::vector<std::pair<const char*, int>> e = {{"Calm", 0}, {"Angry", 3}};
        return e;
    }
};

namespace {

struct Stats {
    int Health = 0;
    std::vector<float> Steps;
    // Stats is not a component; this description lets it be read as a nested record (Body) and as
    // the element of a list (Parts).
    static void describe(RecordBuilder<Stats>& b) {
        b.field("Health", &Stats::Health).field("Steps", &Stats::Steps);
    }
};

struct Creature : Component {
    std::string Title;
    float Speed = 1.0f;
    bool Wild = false;
    glm::vec4 Tint{1.0f};
    Mood Temper = Mood::Calm;
    Stats Body;
    std::vector<Stats> Parts;
    Ref<GameObject> Head;
    Ref<Transform> Tail;
    // This counter, speedAtCreate and roars are not registered as fields: they record which hooks
    // and calls reached the object and cannot be set from JSON.
    int created = 0;
    float speedAtCreate = 0;
    void onCreate() override {
        ++created;
        speedAtCreate = Speed;
    }
    void roar() { ++roars; }
    int roars = 0;
};

struct Marker : Component {
    Ref<Creature> Owner;
    ActionRef OnPoke;
};

// Content refers to the type by the quoted name, not by the C++ one, and only the fields listed
// here are known to it.
CHOMP_COMPONENT(Creature, "TestCreature") {
    type.field("Title", &Creature::Title)
        .field("Speed", &Creature::Speed)
        .field("Wild", &Creature::Wild)
        .field("Tint", &Creature::Tint)
        .field("Temper", &Creature::Temper)
        .field("Body", &Creature::Body)
        .field("Parts", &Creature::Parts)
        .field("Head", &Creature::Head)
        .field("Tail", &Creature::Tail);
    // Makes the method callable from content as "TestCreature.Roar", which the OnPoke action in
    // kBeast does.
    type.method("Roar", &Creature::roar);
}

CHOMP_COMPONENT(Marker, "TestMarker") {
    type.field("Owner", &Marker::Owner).field("OnPoke", &Marker::OnPoke);
}

// The stream is a temporary, so the file is flushed and closed before the function returns and an
// engine can read it at once. An existing file is replaced.
void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// "@" alone is the root of the template and "@Neck/Head" a path down from it. The root's component
// names children that appear later in the text, and the marker on Head points back up, so
// references run both ways through the tree.
const char* kBeast = R"({
  "name": "Beast", "tag": "Monster", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
  "components": [{"type": "TestCreature", "Title": "Rex", "Speed": 4.5, "Wild": true, "Tint": "#ff8000",
                  "Temper": "Angry", "Body": {"Health": 300, "Steps": [1, 2.5]},
                  "Parts": [{"Health": 1}, {"Health": 2}], "Head": "@Neck/Head", "Tail": "@Tail"}],
  "children": [
    {"name": "Neck", "children": [{"name": "Head", "components": [
        {"type": "TestMarker", "Owner": "@", "OnPoke": {"target": "@", "call": "TestCreature.Roar"}}]}]},
    {"name": "Tail", "active": false}
  ]
})";

class TemplateTest : public ::testing::Test {
protected:
    // Belongs to the fixture, so the directory outlives the engines that the test bodies open on
    // it.
    testing_support::TempDir content;
    void SetUp() override { writeFile(content.path() / "Beasts/Beast.json", kBeast); }
};

TEST_F(TemplateTest, InstantiateSetsEveryKindOfFieldBeforeTheCreatedHook) {
    testing_support::TestEngine t(content.str());
    auto tmpl = t.engine.resources().loadTemplate("Beasts/Beast");
    ASSERT_TRUE(tmpl);
    GameObject& beast = t.scene().instantiate(*tmpl);
    auto* c = beast.getComponent<Creature>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(beast.name(), "Beast");
    EXPECT_EQ(beast.tag(), "Monster");
    // A single number for the scale applies to all three axes.
    EXPECT_EQ(beast.transform().localScale(), glm::vec3(2));
    EXPECT_NEAR(beast.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(c->created, 1);
    EXPECT_FLOAT_EQ(c->speedAtCreate, 4.5f) << "fields are set before onCreate";
    EXPECT_EQ(c->Title, "Rex");
    EXPECT_TRUE(c->Wild);
    // The green byte of "#ff8000" is 80 in hexadecimal, 128 of 255, or about 0.502.
    EXPECT_NEAR(c->Tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(c->Temper, Mood::Angry);
    EXPECT_EQ(c->Body.Health, 300);
    EXPECT_EQ(c->Body.Steps, (std::vector<float>{1.0f, 2.5f}));
    ASSERT_EQ(c->Parts.size(), 2u);
    EXPECT_EQ(c->Parts[1].Health, 2);
    ASSERT_TRUE(c->Head);
    EXPECT_EQ(c->Head->name(), "Head");
    ASSERT_TRUE(c->Tail);
    // Tail starts inactive, and a reference to it must resolve all the same.
    EXPECT_FALSE(c->Tail->gameObject().activeSelf());
    auto* m = c->Head->getComponent<Marker>();
    ASSERT_NE(m, nullptr);
    // "@" names an object, but the field wants a Creature, so the reference ends at that component
    // on the root.
    EXPECT_EQ(m->Owner.get(), c);
    EXPECT_TRUE(m->OnPoke.invoke());
    EXPECT_EQ(c->roars, 1);
}

TEST_F(TemplateTest, WriteThenReadRoundTripsTheTree) {
    testing_support::TestEngine t(content.str());
    GameObject& beast = t.scene().instantiate(*t.engine.resources().loadTemplate("Beasts/Beast"));
    Json written = Template::write(beast);
    auto again = Template::fromJson("roundtrip", written);
    GameObject& copy = t.scene().instantiate(*again);
    // Both sides come from write, so a short form in kBeast such as the single scale number need
    // not be written back as it was read.
    EXPECT_EQ(Template::write(copy), written);
    auto* c = copy.getComponent<Creature>();
    EXPECT_EQ(c->Head->getComponent<Marker>()->Owner.get(), c) << "references point into the new tree";
}

TEST_F(TemplateTest, CloningALiveTreeRemapsInnerReferences) {
    testing_support::TestEngine t(content.str());
    GameObject& beast = t.scene().instantiate(*t.engine.resources().loadTemplate("Beasts/Beast"));
    GameObject& clone = t.scene().instantiate(beast);
    auto* c = clone.getComponent<Creature>();
    EXPECT_NE(c, beast.getComponent<Creature>());
    EXPECT_EQ(c->Title, "Rex");
    // Head lies two levels down, under Neck, so isChildOf has to accept deeper descendants as
    // well.
    EXPECT_TRUE(c->Head->transform().isChildOf(clone.transform()));
    EXPECT_EQ(c->Head->getComponent<Marker>()->Owner.get(), c);
}

TEST_F(TemplateTest, NestedTemplatesWithOverrides) {
    // The same template is used twice, with an override on Left alone. Right must keep the title
    // Rex, which shows that the override does not leak into the shared template.
    writeFile(content.path() / "Zoo.json", R"({"name": "Zoo", "children": [
        {"template": "Beasts/Beast", "name": "Left", "position": [-5, 0, 0],
         "overrides": [{"type": "TestCreature", "Title": "Lefty"}]},
        {"template": "Beasts/Beast", "name": "Right"}]})");
    testing_support::TestEngine t(content.str());
    GameObject& zoo = t.scene().instantiate(*t.engine.resources().loadTemplate("Zoo"));
    ASSERT_EQ(zoo.transform().childCount(), 2u);
    auto& left = zoo.transform().child(0)->gameObject();
    EXPECT_EQ(left.name(), "Left");
    EXPECT_EQ(left.transform().localPosition(), glm::vec3(-5, 0, 0));
    EXPECT_EQ(left.getComponent<Creature>()->Title, "Lefty");
    EXPECT_EQ(zoo.transform().child(1)->gameObject().getComponent<Creature>()->Title, "Rex");
    // The path "@Neck/Head" was resolved from the beast's own root, although that beast now hangs
    // under the zoo.
    EXPECT_EQ(left.getComponent<Creature>()->Head->transform().root(), &zoo.transform());
}

TEST_F(TemplateTest, BadContentNamesFilePlaceAndReason) {
    struct Case {
        const char* json;
        const char* place;
        const char* reason;
    };
    // Nesting that would exhaust the stack of the recursive walks: refused, not a crash.
    std::string deepChildren,
        deepJson = R"({"comment": )" + std::string(20000, '[') + std::string(20000, ']') + "}";
    // Each turn opens an object and a list, so the text nests about 40000 levels deep.
    for (int i = 0; i < 20000; ++i) deepChildren += R"({"children": [)";
    deepChildren += "{}";
    for (int i = 0; i < 20000; ++i) deepChildren += "]}";
    // 65 turns are one more than the 64 levels of children allowed, yet only about 130 levels of
    // JSON. This case must get past the general depth check and fail on the children.
    std::string notTooDeep;
    for (int i = 0; i < 65; ++i) notTooDeep += R"({"children": [)";
    notTooDeep += "{}";
    for (int i = 0; i < 65; ++i) notTooDeep += "]}";
    // The first three cases point into the strings above, which must not change or go away while
    // the table is in use.
    const Case cases[] = {
        {deepChildren.c_str(), "depth", "nested deeper than"},
        {deepJson.c_str(), "depth", "nested deeper than"},
        {notTooDeep.c_str(), "/children/0/children/0", "children nest deeper than 64"},
        {R"({"name": "X", "components": [{"type": "Nope"}]})", "/components/0/type",
         "unknown component type 'Nope'"},
        {R"({"components": [{"type": "TestCreature", "Sped": 1}]})", "/components/0/Sped",
         "has no field 'Sped'"},
        {R"({"components": [{"type": "TestCreature", "Speed": "fast"}]})", "/components/0/Speed",
         "expected a number"},
        {R"({"components": [{"type": "TestCreature", "Head": "@Missing"}]})", "/components/0/Head",
         "no object at"},
        {R"({"components": [{"type": "TestCreature", "Temper": "Sleepy"}]})", "/components/0/Temper",
         "unknown value"},
        {R"({"children": [{"name": "A", "colour": 1}]})", "/children/0/colour", "unknown key"},
        {R"({"name": "X", )", "byte", "malformed JSON"},
    };
    for (const Case& c : cases) {
        writeFile(content.path() / "Bad.json", c.json);
        // A new engine for each case starts with an empty scene, which the object count below
        // relies on, and has loaded nothing from the previous Bad.json.
        testing_support::TestEngine t(content.str());
        // The error may come from loading or from instantiating, so both stand in the same block.
        try {
            auto tmpl = t.engine.resources().loadTemplate("Bad");
            t.scene().instantiate(*tmpl);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "Bad.json") << c.json;
            EXPECT_NE(e.place().find(c.place), std::string::npos) << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        }
        // Destroys are deferred to the end of a frame; one has to pass before the objects can be
        // counted.
        t.frames(1);
        EXPECT_EQ(t.scene().objectCount(), 0u) << "a failed instance leaves nothing behind: " << c.json;
    }
    testing_support::TestEngine t(content.str());
    // A missing file is not bad content: the answer is null and no exception. A path that climbs
    // out with ".." gets the same answer.
    EXPECT_EQ(t.engine.resources().loadTemplate("Absent"), nullptr);
    EXPECT_EQ(t.engine.resources().loadTemplate("../etc/passwd"), nullptr);
}

TEST_F(TemplateTest, PoolsReuseInactiveInstancesAndIgnoreDoubleDespawn) {
    testing_support::TestEngine t(content.str());
    Pool& pool = t.scene().system<PoolManager>().pool("Pools");
    // The last argument makes two instances ahead of time, and they wait inactive.
    pool.addTemplate("Beast", t.engine.resources().loadTemplate("Beasts/Beast"), 2);
    EXPECT_EQ(pool.instanceCount("Beast"), 2u);
    EXPECT_EQ(pool.activeCount("Beast"), 0u);
    // The quaternion is given with w first, so this is no rotation.
    GameObject* a = pool.spawn("Beast", {5, 0, 5}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(a->getComponent<Creature>()->created, 1);
    pool.despawn(*a);
    pool.despawn(*a);  // harmless
    EXPECT_FALSE(a->activeSelf());
    GameObject* b = pool.spawn("Beast", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(b, a) << "the inactive instance is reused";
    EXPECT_EQ(b->getComponent<Creature>()->created, 1) << "created once, enabled again";
    // One instance of the first two is still idle and serves the first spawn; the other two spawns
    // each make a new one, which gives four.
    for (int i = 0; i < 3; ++i) pool.spawn("Beast", {}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(pool.instanceCount("Beast"), 4u);

    // A delayed despawn is cancelled by a despawn and respawn in between.
    pool.despawn(*b, 1.0f);
    pool.despawn(*b);
    // The other three instances are active, so the spawn can only return b.
    GameObject* again = pool.spawn("Beast", {}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again, b);
    // Runs past the 1 s deadline of the first despawn, which would switch b off again if it were
    // still pending.
    t.seconds(1.5f);
    EXPECT_TRUE(b->activeSelf());
    // With nothing in between, the delayed despawn does take effect.
    pool.despawn(*b, 0.5f);
    t.seconds(0.6f);
    EXPECT_FALSE(b->activeSelf());

    // By prototype object, and by a content path not registered before.
    GameObject& proto = *b;
    // The prototype is itself a pooled instance and inactive by now, and can still be spawned
    // from.
    GameObject* c = pool.spawn(proto, {1, 1, 1}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(c, nullptr);
    // The name was never added to the pool, so it is taken as a content path and its template
    // loaded on demand.
    EXPECT_NE(pool.spawn("Beasts/Beast", {}, glm::quat(1, 0, 0, 0)), nullptr);
    LogCapture log;
    // A name that is neither registered nor a content path gives null and an error in the log, not
    // an exception.
    EXPECT_EQ(pool.spawn("Nothing", {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log.hasError("no template 'Nothing'"));
}

}  // namespace
