// The sound manager: preferences, music sources and their reuse, pooled one-shot effects, the
// refused-play log lines, vibration, and how callers find the manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "audio/SoundManager.h"
#include "audio/SoundUtils.h"
#include "engine/core/Log.h"

namespace {

using sound_test::SoundTest;
using Tavrik::SoundManager;
using Kind = engine::SoundCue::Kind;

TEST_F(SoundTest, PreferencesStartOffAndAreStoredAsOneAndZero) {
    SoundManager& m = addManager();
    EXPECT_FALSE(m.IsMusicOn());
    EXPECT_FALSE(m.IsSoundOn());
    EXPECT_FALSE(m.IsVibrationOn());

    // One table drives the three preferences through identical checks. Pointers to member
    // functions let a row name its own switches and getter, so another preference of the same
    // shape needs just one more row.
    struct Row {
        const char* key;
        void (SoundManager::*on)();
        void (SoundManager::*off)();
        bool (SoundManager::*is)() const;
    };
    for (Row r : {Row{"music", &SoundManager::MusicOn, &SoundManager::MusicOff, &SoundManager::IsMusicOn},
                  Row{"sound", &SoundManager::SoundOn, &SoundManager::SoundOff, &SoundManager::IsSoundOn},
                  Row{"vibration", &SoundManager::VibrationOn, &SoundManager::VibrationOff,
                      &SoundManager::IsVibrationOn}}) {
        (m.*r.on)();
        // Read straight from the store, so the stored form is tested apart from the manager's
        // getter.
        EXPECT_EQ(engine::Prefs::getInt(r.key), 1) << r.key;
        EXPECT_TRUE((m.*r.is)()) << r.key;
        (m.*r.off)();
        // Switching off writes a zero and leaves the key in place. A stored zero and a missing key
        // are different states, so presence is checked separately from the value.
        EXPECT_TRUE(engine::Prefs::hasKey(r.key)) << r.key;
        EXPECT_EQ(engine::Prefs::getInt(r.key), 0) << r.key;
        EXPECT_FALSE((m.*r.is)()) << r.key;
        engine::Prefs::setInt(r.key, 2);  // only 1 means on
        EXPECT_FALSE((m.*r.is)()) << r.key;
    }
}

// Nothing is switched on here, so both calls are refused by preferences that start off. Only
// debugLevel changes between the passes, and the log lines have to follow it in both directions.
TEST_F(SoundTest, RefusedPlaysAreLoggedOnlyWithDebugLevel) {
    SoundManager& m = addManager();
    for (bool debug : {true, false}) {
        m.debugLevel = debug;
        // A new capture for each pass keeps the lines written with debug on out of the search made
        // with debug off.
        engine::LogCapture log;
        SoundUtils::Menu();
        SoundUtils::DinoEat();
        const bool musicLine =
            log.infos().find("[SoundManager.class] - Is Music Off : mfx_menu") != std::string::npos;
        const bool soundLine =
            log.infos().find("[SoundManager.class] - Is Sound Off : sfx_eat") != std::string::npos;
        EXPECT_EQ(musicLine, debug);
        EXPECT_EQ(soundLine, debug);
    }
    // A refusal comes before any source is made or borrowed. After two refused rounds there is no
    // music source, no cue and no active pooled source.
    EXPECT_TRUE(m.musicList.empty());
    EXPECT_EQ(audio().count("mfx_menu", Kind::Music), 0);
    EXPECT_EQ(audio().count("sfx_eat"), 0);
    EXPECT_EQ(activeSources(), 0u);
    EXPECT_FALSE(audio().musicPlaying());
}

// Asking for the music that is already playing has to leave it untouched. The ten frames between
// the calls put the second request in the middle of playback, where a restart would be heard as a
// jump.
TEST_F(SoundTest, MenuTwiceKeepsOneSourcePlayingWithoutRestart) {
    SoundManager& m = addManager();
    allOn(m);
    SoundUtils::Menu();
    test.frames(10);
    SoundUtils::Menu();
    // An assertion rather than an expectation, because the next line indexes the list.
    ASSERT_EQ(m.musicList.size(), 1u);
    engine::AudioSource* menu = m.musicList[0].get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->gameObject().name(), "mfx_menu");
    EXPECT_EQ(menu->gameObject().parentObject(), &m.gameObject());
    EXPECT_TRUE(menu->loop);
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_TRUE(m.IsMusicPlay("mfx_menu"));
    EXPECT_EQ(audio().count("mfx_menu", Kind::Music), 1) << "asked for once: the second call left it alone";
    // A stop followed by a fresh start would also end with the menu playing, so the whole cue
    // record is searched for a stop.
    for (const engine::SoundCue& cue : audio().cues()) EXPECT_NE(cue.kind, Kind::StopMusic);
}

// Music sources stay in musicList after they stop, in the order they were first asked for: the
// menu at index 0, the crowd music at index 1. Returning to the menu must find index 0 again
// instead of adding a third entry.
TEST_F(SoundTest, SwitchingMusicStopsTheOtherAndReusesItsSourceOnReturn) {
    SoundManager& m = addManager();
    allOn(m);
    SoundUtils::Menu();
    SoundUtils::CrowdChaos();
    ASSERT_EQ(m.musicList.size(), 2u);
    // These raw pointers are kept so that the same source can be recognised by address after the
    // switch back.
    engine::AudioSource* menu = m.musicList[0].get();
    engine::AudioSource* chaos = m.musicList[1].get();
    EXPECT_EQ(chaos->gameObject().name(), "mfx_crowd_chaos");
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_TRUE(chaos->isPlaying());
    EXPECT_EQ(audio().count("mfx_menu", Kind::StopMusic), 1);
    EXPECT_EQ(audio().currentMusic(), "mfx_crowd_chaos");

    SoundUtils::Menu();
    ASSERT_EQ(m.musicList.size(), 2u) << "the menu's source is reused";
    EXPECT_EQ(m.musicList[0].get(), menu);
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_FALSE(chaos->isPlaying());
    EXPECT_FLOAT_EQ(menu->volume, m.volumeMusic);
    // Two starts in total, one for each request that found the menu silent.
    EXPECT_EQ(audio().count("mfx_menu", Kind::Music), 2);
    // Each music source sits on a child object of the manager, so two children mean that the
    // return created no spare object.
    EXPECT_EQ(m.gameObject().transform().children().size(), 2u);
}

// Switching music off both stores the preference and stops what is playing. Switching it on stores
// the preference alone, and a caller that wants sound again has to ask for a replay.
TEST_F(SoundTest, MusicOffStopsAtOnceAndMusicOnAloneDoesNotRestart) {
    SoundManager& m = addManager();
    allOn(m);
    SoundUtils::Bonus();
    ASSERT_TRUE(audio().musicPlaying());
    m.MusicOff();
    EXPECT_FALSE(audio().musicPlaying());
    EXPECT_FALSE(m.IsMusicPlay("mfx_bonus"));
    EXPECT_EQ(engine::Prefs::getInt("music"), 0);
    m.MusicOn();
    // A few frames pass so that a restart put off to a later update would show up too.
    test.frames(5);
    EXPECT_FALSE(audio().musicPlaying());

    // What the settings row does next: replay the scene's music on its old source.
    m.ReplayMusic("mfx_bonus");
    EXPECT_TRUE(m.IsMusicPlay("mfx_bonus"));
    // The replay took the stopped source that was still in the list, so no second one was added.
    EXPECT_EQ(m.musicList.size(), 1u);
}

// The two ways of resuming look at different preferences: ReplayMusic at music, PlayContinue at
// sound. Each is tried first with its own preference off and then with it on, so the gate is the
// single thing that changes.
TEST_F(SoundTest, ReplayNeedsMusicOnAndContinueNeedsSoundOn) {
    SoundManager& m = addManager();
    m.MusicOn();
    SoundUtils::Human();
    // Stopping leaves the source in the list, and both resuming calls depend on that. They restart
    // an existing source and do not create one.
    m.StopMusic("mfx_human");
    EXPECT_FALSE(m.IsMusicPlay("mfx_human"));

    m.PlayContinue("mfx_human");  // sound is off
    EXPECT_FALSE(m.IsMusicPlay("mfx_human"));
    m.SoundOn();
    m.PlayContinue("mfx_human");
    EXPECT_TRUE(m.IsMusicPlay("mfx_human"));

    // Everything is silenced by hand and the preference is written directly, without MusicOff.
    // That leaves ReplayMusic's own check as the reason for the silence that follows.
    m.StopAllMusic();
    engine::Prefs::setInt("music", 0);
    m.ReplayMusic("mfx_human");
    EXPECT_FALSE(m.IsMusicPlay("mfx_human"));
    m.MusicOn();
    m.ReplayMusic("mfx_human");
    EXPECT_TRUE(m.IsMusicPlay("mfx_human"));
    m.ReplayMusic("mfx_menu");  // never started: no source to restart
    EXPECT_EQ(m.musicList.size(), 1u);
}

// A normal request stops other music before it starts. Two cases must not do so: a name without a
// clip, which is dropped before anything is stopped, and a request whose third argument is true,
// which plays beside the rest.
TEST_F(SoundTest, AReloadedMusicLeavesTheOtherSourcesAloneAndAnUnknownOneIsIgnored) {
    SoundManager& m = addManager();
    allOn(m);
    SoundUtils::Menu();
    // If the lookup came after the stopping, a misspelt name would silence the menu.
    m.PlayMusic("mfx_no_such_music");
    EXPECT_TRUE(m.IsMusicPlay("mfx_menu"));
    EXPECT_EQ(m.musicList.size(), 1u);

    m.PlayMusic("mfx_bonus", 0.4f, true);
    EXPECT_EQ(audio().count("mfx_menu", Kind::StopMusic), 0) << "nothing was stopped first";
    ASSERT_EQ(m.musicList.size(), 2u);
    EXPECT_TRUE(m.IsMusicPlay("mfx_bonus"));
    // A new source starts at the manager's music volume, a reused one at the volume asked for.
    EXPECT_FLOAT_EQ(m.musicList[1]->volume, m.volumeMusic);
    // With everything stopped, the same request now finds its source at index 1 and takes the
    // reuse path, where the requested 0.4 does apply.
    m.StopAllMusic();
    m.PlayMusic("mfx_bonus", 0.4f);
    EXPECT_FLOAT_EQ(m.musicList[1]->volume, 0.4f);
}

// An effect borrows a source from the pool and holds it for the clip length plus 0.15 s. A return
// before the clip ends would cut the sound off, and a missing return would make the pool grow with
// every effect.
TEST_F(SoundTest, AnEffectReturnsItsPooledSourceAfterItsLengthAndAMargin) {
    SoundManager& m = addManager();
    // The manager plays only names found in its own list, so the test clip has to be added before
    // it can be asked for.
    m.sounds.push_back("sfx_test_long");  // 1.2 s
    allOn(m);
    test.frames(3);
    m.PlaySound("sfx_test_long", 0.6f);
    ASSERT_EQ(activeSources(), 1u);
    EXPECT_EQ(audio().count("sfx_test_long"), 1);
    EXPECT_FLOAT_EQ(audio().cues().back().volume, 0.6f);
    // At 60 frames a second the return is due at 1.35 s. Frame 80 lies just before that moment and
    // frame 82 just after it.
    test.frames(80);  // 1.333 s
    EXPECT_EQ(activeSources(), 1u);
    test.frames(2);  // 1.367 s: past 1.2 + 0.15
    EXPECT_EQ(activeSources(), 0u);

    // Effects overlap on sources of their own; a returned source is taken again.
    SoundUtils::DinoEat();
    SoundUtils::LevelUp();
    EXPECT_EQ(activeSources(), 2u);
    // Two instances in all: the bite takes the source the long effect gave back, and the level-up,
    // starting while that one is busy, makes the second.
    EXPECT_EQ(soundPool()->instanceCount(SoundManager::SoundPoolTemplate), 2u);
    auto* source = scene().findObjectOfType<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // A plain effect is not placed anywhere, so its source sits at the origin.
    EXPECT_EQ(source->transform().position(), glm::vec3(0.0f));
}

// Sound and debug logging are both on, so the silence can come only from the missing clip. An
// unknown name is dropped without a log line, unlike a refusal by preference.
TEST_F(SoundTest, AnEffectWithoutAClipPlaysNothingAndLogsNothing) {
    SoundManager& m = addManager();
    m.debugLevel = true;
    allOn(m);
    engine::LogCapture log;
    m.PlaySound("sfx_not_in_the_list");
    m.PlaySound("sfx_coin");  // a cue with a file, but not one of the manager's
    EXPECT_EQ(activeSources(), 0u);
    EXPECT_EQ(audio().cues().size(), 0u);
    EXPECT_EQ(log.infos(), "");
    EXPECT_EQ(log.errors(), "");
}

// PlaySoundDelay takes no volume, so the effect is heard at whatever volume the pooled source had
// last. The first play sets that to 0.3. A change that resets sources on their return would alter
// how loud delayed effects are.
TEST_F(SoundTest, ADelayedEffectKeepsTheSourcesLastVolumeAndStartsLate) {
    SoundManager& m = addManager();
    m.sounds.push_back("sfx_test_long");
    allOn(m);
    m.PlaySound("sfx_test_long", 0.3f);
    test.seconds(1.5f);
    // The source must be back in the pool first, or the delayed effect would get another one
    // without the 0.3.
    ASSERT_EQ(activeSources(), 0u);
    // Dropping the first play's cue lets the counts below start from zero.
    audio().clearCues();

    m.PlaySoundDelay("sfx_test_long", 0.5f);
    // The source is taken at the time of the call and not when the sound starts, so it stays
    // reserved through the delay.
    EXPECT_EQ(activeSources(), 1u);
    // The start is due at 0.5 s: this stops at 0.45 s, and the next step reaches 0.55 s.
    test.seconds(0.45f);
    EXPECT_EQ(audio().count("sfx_test_long"), 0);
    test.seconds(0.1f);
    ASSERT_EQ(audio().count("sfx_test_long"), 1);
    EXPECT_FLOAT_EQ(audio().cues().back().volume, 0.3f);
    test.seconds(1.25f);  // 1.8 s: before 1.2 + 0.5 + 0.15
    EXPECT_EQ(activeSources(), 1u);
    // The return is due at 1.85 s after the call, and this step ends at 1.9 s.
    test.seconds(0.1f);
    EXPECT_EQ(activeSources(), 0u);
}

// Positioned effects obey the sound preference as plain ones do, but a refusal writes no log line
// even with debugLevel on.
TEST_F(SoundTest, AnEffectAtAPositionIsPlacedThereAndSilentlyRefused) {
    SoundManager& m = addManager();
    m.debugLevel = true;
    m.SoundOn();
    m.PlaySoundAtPosition("sfx_bomb_explosion", glm::vec3(4.0f, 0.0f, -2.0f), 0.7f);
    // Music was not started, so the effect's source is the only one the search can find.
    auto* source = scene().findObjectOfType<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->transform().position(), glm::vec3(4.0f, 0.0f, -2.0f));
    EXPECT_FLOAT_EQ(audio().cues().back().volume, 0.7f);

    m.SoundOff();
    engine::LogCapture log;
    m.PlaySoundAtPosition("sfx_bomb_explosion", glm::vec3(0.0f), 0.7f);
    // Still one, which is the cue of the accepted play above.
    EXPECT_EQ(audio().count("sfx_bomb_explosion"), 1);
    EXPECT_EQ(log.infos(), "");
}

// When the scene already holds a pool under the sound key, the manager borrows from it. Three
// sources are preloaded and two effects play, so the total must stay at three; a higher count
// would mean that ready sources were passed over.
TEST_F(SoundTest, APreloadedScenePoolLendsItsSources) {
    // The game scene's sound pool, as its content lists it.
    engine::GameObject& holder = scene().createObject("Pool_Sound");
    {
        // The scope covers both adding the component and filling in its name and items. The pool
        // is looked up only after the scope has closed.
        engine::Scene::ConstructionScope making(scene());
        auto& spawnPool = holder.addComponent<engine::SpawnPool>();
        spawnPool.PoolName = Tavrik::PoolUtils::POOL_SOUND_KEY;
        spawnPool.Items.push_back({engine::TemplateRef{SoundManager::SoundPoolTemplatePath}, nullptr, 3});
    }
    ASSERT_NE(soundPool(), nullptr);
    EXPECT_EQ(soundPool()->instanceCount(SoundManager::SoundPoolTemplate), 3u);
    SoundManager& m = addManager();
    allOn(m);
    SoundUtils::Win();
    SoundUtils::Lose();
    EXPECT_EQ(activeSources(), 2u);
    EXPECT_EQ(soundPool()->instanceCount(SoundManager::SoundPoolTemplate), 3u);
}

// Vibration starts off like the other preferences, so the first call leaves no cue and the second,
// after VibrationOn, leaves exactly one.
TEST_F(SoundTest, VibrationFollowsItsPreference) {
    SoundManager& m = addManager();
    m.PlayVibration();
    EXPECT_EQ(audio().count("vibrate", Kind::Vibrate), 0);
    m.VibrationOn();
    m.PlayVibration();
    EXPECT_EQ(audio().count("vibrate", Kind::Vibrate), 1);
}

// Instance caches the manager it finds, so the cache has to notice when that manager goes away.
// The test covers no manager at all, two at once, one marked for destruction, and a scene change.
TEST_F(SoundTest, TheInstanceIsTheScenesManagerAndIsReplacedOnceDestroyed) {
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    // The preferences are written directly because there is no manager yet to switch them. With
    // all of them on, the silence below comes from the missing manager alone.
    for (const char* key : {"music", "sound", "vibration"}) engine::Prefs::setInt(key, 1);
    SoundUtils::Menu();  // nothing to play it: nothing happens
    SoundUtils::Click();
    EXPECT_TRUE(audio().cues().empty());

    SoundManager& first = addManager("First");
    SoundManager& second = addManager("Second");
    EXPECT_EQ(SoundManager::Instance(), &first);
    EXPECT_EQ(SoundManager::Instance(), &first) << "cached";
    // The object is only marked here, and no frame runs before the next lookup. That is the moment
    // when a stale cached pointer would still look valid.
    scene().destroy(first.gameObject());
    EXPECT_EQ(SoundManager::Instance(), &second) << "a manager marked for destruction is not handed out";
    test.frames(1);
    EXPECT_EQ(SoundManager::Instance(), &second);
    // Callers of SoundUtils reach the second manager without being told about the change.
    SoundUtils::Click();
    EXPECT_EQ(audio().count("sfx_click"), 1);

    test.engine.registerScene("Empty", [](engine::Scene&) {});
    test.engine.loadScene("Empty");
    EXPECT_EQ(SoundManager::Instance(), nullptr) << "the scene load took the manager with it";
}

// Ties each SoundUtils call to the clip name it must ask for, and checks that the clip has a sound
// file behind it.
TEST_F(SoundTest, EveryCuePlaysItsClip) {
    SoundManager& m = addManager();
    allOn(m);
    // Effects without a volume of their own take this one, so the loop below expects 0.8 from
    // each.
    m.volume = 0.8f;
    struct Row {
        void (*play)();
        const char* cue;
    };
    const std::vector<Row> music = {{&SoundUtils::Menu, "mfx_menu"},
                                    {&SoundUtils::Bonus, "mfx_bonus"},
                                    {&SoundUtils::Human, "mfx_human"},
                                    {&SoundUtils::CrowdChaos, "mfx_crowd_chaos"}};
    const std::vector<Row> effects = {{&SoundUtils::Click, "sfx_click"},
                                      {&SoundUtils::DinoScream, "sfx_dinosaur"},
                                      {&SoundUtils::DinoEat, "sfx_eat"},
                                      {&SoundUtils::Bomb, "sfx_bomb"},
                                      {&SoundUtils::Destruction, "sfx_destruction"},
                                      {&SoundUtils::LevelUp, "sfx_level_up"},
                                      {&SoundUtils::PopupShow, "sfx_popup"},
                                      {&SoundUtils::BuyOrUpgrade, "sfx_buy_upgrade"},
                                      {&SoundUtils::SpaceShipFly, "sfx_spaceship_fly"},
                                      {&SoundUtils::DeployBrontak, "sfx_deploy"},
                                      {&SoundUtils::AtomBombDrop, "sfx_bomb_drop"},
                                      {&SoundUtils::AtomBombExplosion, "sfx_bomb_explosion"},
                                      {&SoundUtils::Win, "sfx_win"},
                                      {&SoundUtils::InAppBuy, "sfx_iap"},
                                      {&SoundUtils::DinoDeath, "sfx_dino_death"},
                                      {&SoundUtils::Lose, "sfx_lose"},
                                      {&SoundUtils::GodzillaScream, "sfx_godzilla_scream"},
                                      {&SoundUtils::DogScream, "sfx_dog_scream"},
                                      {&SoundUtils::GodzillaDeath, "sfx_godzilla_death"},
                                      {&SoundUtils::DrillWarning, "sfx_drill_warning"},
                                      {&SoundUtils::Drill, "sfx_drill"}};
    engine::LogCapture log;
    for (const Row& r : music) {
        r.play();
        ASSERT_FALSE(audio().cues().empty());
        // Switching music also records a stop for the previous piece. The last cue is the new
        // start, so the stop comes before it.
        EXPECT_EQ(audio().cues().back().kind, Kind::Music) << r.cue;
        EXPECT_EQ(audio().cues().back().name, r.cue);
        EXPECT_TRUE(audio().cues().back().audible) << r.cue << " has no sound file";
        EXPECT_TRUE(m.IsMusicPlay(r.cue)) << r.cue;
    }
    for (const Row& r : effects) {
        r.play();
        EXPECT_EQ(audio().cues().back().kind, Kind::Effect) << r.cue;
        EXPECT_EQ(audio().cues().back().name, r.cue);
        EXPECT_FLOAT_EQ(audio().cues().back().volume, 0.8f) << r.cue;
        EXPECT_TRUE(audio().cues().back().audible) << r.cue << " has no sound file";
    }
    // The footstep call needs an argument, so it does not fit the table's function type and is
    // checked by itself.
    SoundUtils::FootStep(0.25f);  // the caller's volume
    EXPECT_EQ(audio().cues().back().name, "sfx_footstep");
    EXPECT_FLOAT_EQ(audio().cues().back().volume, 0.25f);
    EXPECT_EQ(m.musics.size(), music.size());
    // The extra one is the footstep: 21 rows and one more make 22. A clip added to the manager
    // without a row here fails this line.
    EXPECT_EQ(m.sounds.size(), effects.size() + 1);
    EXPECT_EQ(log.errors(), "");
}

}  // namespace
