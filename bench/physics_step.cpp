// Physics in a city of 200 box buildings: one step with moving monsters (character controller and
// kinematic triggers against the buildings) and a burst of debris, and the queries the game makes
// every frame (the bite's overlap sphere among 1,000 citizens, a ray, a character move), and the sync
// of moved transforms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Builds a fresh physical city for each benchmark and times one kind of physics work on it: the
// step, overlap and ray queries, the sync of moved transforms, or character movement. The City
// constructor places the ground, buildings and ten monsters, then as many citizens and debris
// pieces as the case asks for. Cases that step or query first run the world untimed at least once.
// Random positions and sizes come from the engine's own generator, which the timed loops go on
// drawing from.
engine::EngineConfig config() {
    return {CHOMP_CONTENT_DIR, std::filesystem::temp_directory_path().string(), 3, true};
}

struct City {
    // Declared first because members are initialised in declaration order and the two references
    // below are taken from it. The raw pointers held further down belong to its scene.
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(config());
    engine::Scene& s = engine->scene();
    engine::PhysicsWorld& world = s.system<engine::PhysicsWorld>();
    std::vector<engine::GameObject*> monsters;
    engine::CharacterController* player = nullptr;
    int frame = 0;

    // The layer name doubles as the object's name, which later lets benchmarks pick out objects by
    // name. The position is the middle of the box: the ground, 1 m thick at y = -0.5, has its top
    // at y = 0.
    engine::GameObject& box(const char* layer, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
        auto& o = s.createObject(layer);
        o.setLayer(engine::Layers::index(layer));
        o.transform().setPosition(pos);
        auto& b = o.addComponent<engine::BoxCollider>();
        b.setSize(size);
        b.setTrigger(trigger);
        return o;
    }
    explicit City(int citizens, int debris) {
        engine::Log::setQuiet(true);
        box("Ground", {0, -0.5f, 0}, {500, 1, 260});
        engine::Random& rnd = engine->random();
        for (int i = 0; i < 200; ++i) {
            // Building 0 stands at (-228, -108) and building 199, in column 19 of row 9, at (228,
            // 108). Footprints are at most 14 m wide on a 24 m pitch, so at least 10 m stays open
            // between neighbours.
            float x = -228.0f + float(i % 20) * 24.0f, z = -108.0f + float(i / 20) * 24.0f;
            glm::vec3 size(rnd.range(8.0f, 14.0f), rnd.range(8.0f, 40.0f), rnd.range(8.0f, 14.0f));
            box("Building", {x, size.y * 0.5f, z}, size);
        }
        // Ten monsters walking the streets: a trigger and a solid box each; the first is the player.
        for (int i = 0; i < 10; ++i) {
            auto& m = box(i == 0 ? "Player" : "Rival", {-240.0f + float(i) * 24.0f, 0, -110.0f}, {2, 3, 2});
            auto& trig = m.addComponent<engine::SphereCollider>();
            trig.setRadius(2.5f);
            trig.setTrigger(true);
            trig.setCenter({0, 1.5f, 0});
            // Only the first monster gets a controller. moveMonsters uses this pointer unchecked,
            // so the loop must always create monster 0.
            if (i == 0) {
                player = &m.addComponent<engine::CharacterController>();
                player->setRadius(1.0f);
                player->setHeight(3.0f);
                player->setCenter({0, 1.5f, 0});
            }
            monsters.push_back(&m);
        }
        for (int i = 0; i < citizens; ++i) {
            auto& o = s.createObject("Citizen");
            o.setLayer(engine::Layers::index("Citizen"));
            // The z values are the lines between building rows: a draw of 5 gives z = 0, halfway
            // between the rows at -12 and 12.
            o.transform().setPosition(
                {rnd.range(-240.0f, 240.0f), 0, -120.0f + float(rnd.range(0, 11)) * 24.0f});
            auto& c = o.addComponent<engine::CapsuleCollider>();
            c.setRadius(0.4f);
            c.setHeight(1.8f);
        }
        for (int i = 0; i < debris; ++i) {
            auto& d = box("Debris",
                          {rnd.range(-20.0f, 20.0f), rnd.range(1.0f, 8.0f), -110.0f + rnd.range(-3.0f, 3.0f)},
                          {0.4f, 0.4f, 0.4f});
            d.addComponent<engine::Rigidbody>().setMass(0.2f);
        }
    }
    // The monsters walk along the street; the player runs into buildings now and then.
    void moveMonsters() {
        ++frame;
        // Starts at 1 because the player moves through its controller, which meets obstacles,
        // while the rivals' transforms are shifted directly. Rivals turn round every 400 frames,
        // so a full leg is 400 x 0.08 = 32 m.
        for (size_t i = 1; i < monsters.size(); ++i)
            monsters[i]->transform().translate({0.0f, 0.0f, 0.08f * ((frame / 400) % 2 ? -1.0f : 1.0f)});
        player->move({0.1f * ((frame / 300) % 2 ? -1.0f : 1.0f), -0.05f, 0.02f});
    }
};

void BM_PhysicsStepCity(benchmark::State& state) {
    City city(0, static_cast<int>(state.range(0)));
    // Half a second of simulated time passes before timing starts, so the measured steps don't
    // include the first ones after creation.
    for (int i = 0; i < 30; ++i) {
        city.moveMonsters();
        city.world.step(1.0f / 60.0f);
    }
    for (auto _ : state) {
        // Movement is kept off the clock; BM_CharacterMove times it separately.
        state.PauseTiming();
        city.moveMonsters();
        state.ResumeTiming();
        city.world.step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_PhysicsStepCity)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphereAmongCitizens(benchmark::State& state) {
    City city(1000, 0);
    city.world.step(1.0f / 60.0f);
    engine::LayerMask bite = engine::LayerMask::named({"Citizen", "Rival", "Player"});
    engine::Random& rnd = city.engine->random();
    size_t found = 0;
    for (auto _ : state) {
        // Centres lie on the citizens' own street lines. About 91 citizens share each 480 m line,
        // one per 5.3 m, so a sphere 6 m across finds roughly one.
        glm::vec3 c(rnd.range(-240.0f, 240.0f), 1.0f, -120.0f + float(rnd.range(0, 11)) * 24.0f);
        found += city.world.overlapSphere(c, 3.0f, bite).size();
    }
    // Average hits per query, a check that the spheres really meet something.
    state.counters["found"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_OverlapSphereAmongCitizens)->Unit(benchmark::kMicrosecond);

// The sync after a frame's movement among 1,000 citizens, of which range(0) moved.
void BM_SyncAfterSomeCitizensMoved(benchmark::State& state) {
    City city(1000, 0);
    city.world.step(1.0f / 60.0f);
    std::vector<engine::Transform*> citizens;
    for (engine::GameObject* o : city.s.roots())
        if (o->name() == "Citizen") citizens.push_back(&o->transform());
    // Indexes the list unchecked, so the argument can't exceed the 1,000 citizens created above.
    const size_t moving = static_cast<size_t>(state.range(0));
    float dx = 0.01f;
    for (auto _ : state) {
        // Flipping the sign moves citizens 1 cm out and back again, so their transforms change on
        // every pass without the crowd drifting.
        dx = -dx;
        for (size_t i = 0; i < moving; ++i) citizens[i]->translate({dx, 0, 0});
        city.world.syncTransforms();
    }
}
BENCHMARK(BM_SyncAfterSomeCitizensMoved)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame of a walking crowd: every citizen walks its street at its own pace (a few centimetres a
// frame, so each leaves its broadphase box now and then), then the sync and the step.
void BM_CrowdWalkingFrame(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)), 0);
    city.world.step(1.0f / 60.0f);
    engine::Random& rnd = city.engine->random();
    std::vector<std::pair<engine::Transform*, float>> walkers;
    for (engine::GameObject* o : city.s.roots())
        if (o->name() == "Citizen") walkers.emplace_back(&o->transform(), rnd.range(0.015f, 0.05f));
    for (auto _ : state) {
        // Bound by reference so that a reversed speed lasts into later frames.
        for (auto& [t, speed] : walkers) {
            glm::vec3 p = t->position();
            // At x = 239.98 and speed 0.05 the next position would be 240.03, so the speed turns
            // to -0.05 and the citizen steps back to 239.93.
            if (std::abs(p.x + speed) > 240.0f) speed = -speed;
            t->setPosition({p.x + speed, p.y, p.z});
        }
        city.world.syncTransforms();
        city.world.step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CrowdWalkingFrame)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_RaycastAcrossTheCity(benchmark::State& state) {
    City city(1000, 0);
    city.world.step(1.0f / 60.0f);
    engine::Random& rnd = city.engine->random();
    for (auto _ : state) {
        // Rays start 12 m before the first row of building centres, at a height of 2 m. The lowest
        // building is 8 m tall, so no ray starts above the roofs.
        glm::vec3 o(rnd.range(-240.0f, 240.0f), 2.0f, -120.0f);
        benchmark::DoNotOptimize(
            city.world.raycast(o, {0.1f, 0, 1}, 200.0f, engine::LayerMask::named({"Building"})));
    }
}
BENCHMARK(BM_RaycastAcrossTheCity)->Unit(benchmark::kMicrosecond);

void BM_CharacterMove(benchmark::State& state) {
    City city(0, 0);
    // The world is never stepped here: the time covers nine transform shifts and one controller
    // move.
    for (auto _ : state) city.moveMonsters();
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace
