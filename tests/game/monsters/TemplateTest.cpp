/*
 * Loads the monster templates from the game's content and checks that each one has the parts,
 * links and animator setup the code relies on. One loop takes every template through the same
 * path: structure first, then the animation states, then a level-up with its visible results. The
 * order matters, because the animation part needs the bite switched off and the level-up part
 * needs it back on. Players and rivals share most checks and differ only in tag and movement
 * parts.
 */
#include <gtest/gtest.h>

#include <string>

#include "MonsterFixture.h"
#include "core/Particle.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "monsters/DinoAttack.h"
#include "monsters/DinoController.h"
#include "monsters/DinoInfoHead.h"
#include "monsters/DinoPlayerMovement.h"
#include "monsters/DinoRivalLevelUp.h"
#include "monsters/DinoRivalMovement.h"

namespace {

using TemplateTest = MonsterFixture;

// Every player monster of the roster and every rival loads, is wired the way the controller expects,
// and plays its four animator names.
TEST_F(TemplateTest, EveryMonsterTemplateIsCompleteAndWired) {
    // 19 player monsters and 6 rivals, 25 templates in all. A new monster is tested only once
    // these bounds are raised.
    std::vector<std::string> paths;
    for (int id = 0; id < 19; ++id) paths.push_back("Monsters/Dino_" + std::to_string(id));
    for (int i = 0; i < 6; ++i) paths.push_back("Monsters/Rival_" + std::to_string(i));

    for (const std::string& path : paths) {
        // Adds the template's path to each failure message, since the same checks run for all of
        // them.
        SCOPED_TRACE(path);
        auto tmpl = test.engine.resources().loadTemplate(path);
        ASSERT_TRUE(tmpl);
        engine::GameObject& o = scene().instantiate(*tmpl);
        const bool player = path.find("Dino_") != std::string::npos;
        EXPECT_EQ(o.tag(), player ? "Player" : "Rival");

        DinoController* c = o.getComponent<DinoController>();
        ASSERT_TRUE(c);
        if (player) {
            // The id stored in the template must match the number in its name, or loading by id
            // would give a monster with another one's settings. Rivals are left out of this check.
            EXPECT_EQ("Monsters/Dino_" + std::to_string(c->Id), path);
        }
        ASSERT_TRUE(c->DinoProfile);
        ASSERT_TRUE(c->InfoHead);
        ASSERT_TRUE(c->Immortal);
        EXPECT_FALSE(c->Immortal->activeSelf());
        ASSERT_TRUE(c->LevelUpParticle);
        EXPECT_FALSE(c->LevelUpParticle->gameObject().activeSelf());
        EXPECT_TRUE(o.transform().find("Component"));
        EXPECT_TRUE(c->InfoHead->TxtName && c->InfoHead->TxtLevel && c->InfoHead->Bar);

        DinoAttack* bite = o.getComponent<DinoAttack>();
        ASSERT_TRUE(bite);
        EXPECT_TRUE(bite->PointBite);
        EXPECT_GT(bite->ScaleRatio, 0.0f);

        bool trigger = false;
        // A monster may carry several spheres; one trigger among them is enough.
        for (engine::SphereCollider* s : o.getComponents<engine::SphereCollider>()) trigger |= s->isTrigger();
        EXPECT_TRUE(trigger);
        EXPECT_TRUE(o.getComponent<engine::BoxCollider>());
        if (player) {
            EXPECT_TRUE(o.getComponent<engine::CharacterController>());
            ASSERT_TRUE(o.getComponent<DinoPlayerMovement>());
            EXPECT_TRUE(o.getComponent<DinoPlayerMovement>()->Controller);
        } else {
            EXPECT_TRUE(o.getComponent<DinoRivalMovement>());
            EXPECT_TRUE(o.getComponent<DinoRivalLevelUp>());
        }

        engine::Animator* anim = o.getComponent<engine::Animator>();
        ASSERT_TRUE(anim);
        for (const char* p : {"IsBite", "IsRun", "Death"}) EXPECT_TRUE(anim->hasParameter(p)) << p;
        bite->setEnabled(false);  // it would clear IsBite every frame with nothing in reach
        test.frames(1);
        EXPECT_EQ(anim->currentState(), "Idle");
        anim->setBool("IsRun", true);
        test.frames(2);
        EXPECT_EQ(anim->currentState(), "Run");
        // IsRun is still true here, so this also shows that biting takes over from running.
        anim->setBool("IsBite", true);
        test.frames(2);
        EXPECT_EQ(anim->currentState(), "Bite");
        anim->setTrigger("Death");
        test.frames(2);
        EXPECT_EQ(anim->currentState(), "Death");
        // Leaves Death directly, without a transition, so a monster can be brought back to Idle
        // after dying.
        anim->play("Idle");
        EXPECT_EQ(anim->currentState(), "Idle");

        // A level-up on the real template: label, burst, size and reach.
        bite->setEnabled(true);
        test.frames(1);
        // Players get user 0 and rivals user 1, which decides whose profile this is. The label
        // then shows level 1, the base for the next step.
        c->Init(UserInfo{player ? 0 : 1, "Rex", ""}, LevelDinoConfig{0, -1, 10});
        EXPECT_EQ(c->InfoHead->TxtLevel->text(), "LV.1");
        c->DinoProfile->NextLevel(1);
        EXPECT_EQ(c->InfoHead->TxtLevel->text(), "等级.2");
        EXPECT_TRUE(c->LevelUpParticle->gameObject().activeSelf());
        // One level up makes the body 1.2 times its size, and the bite radius grows with it. With
        // a ratio of 1.5, for example, the reach becomes 1.8.
        EXPECT_NEAR(o.transform().localScale().x, 1.2f, 1e-5f);
        EXPECT_NEAR(bite->BiteRadius(), 1.2f * bite->ScaleRatio, 1e-5f);
        // The frame after it lets the removal take effect, so that the next template starts
        // without the previous monster in the scene.
        o.destroy();
        test.frames(1);
    }
}

}  // namespace
