#pragma once
// The clock of a hazard spawner (bombs, drills): every TimeSpawn seconds it ticks; a tick while not
// paused runs the spawner's action if MaxSpawn is above 0 and then counts MaxSpawn down by one; once
// MaxSpawn is 0 or less the routine ends. Paused ticks do nothing and do not count. Stop ends it.
//
//   class LevelSpawnDrill : public TickingSpawner<LevelSpawnDrill> { ... };
//   startTicking("SpawnDrillRoutine", &LevelSpawnDrill::attack);
#include "core/SingletonGame.h"
#include "engine/core/Routine.h"

template <class T>
class TickingSpawner : public Tavrik::SingletonGame<T> {
public:
    // Ticks still to come; a float because the level template writes it as one.
    float MaxSpawn = 0.0f;
    float TimeSpawn;

    void Pause(bool status) { _isPause = status; }
    void Stop() { this->stopAllRoutines(); }
    bool IsPause() const { return _isPause; }

protected:
    explicit TickingSpawner(float timeSpawn) : TimeSpawn(timeSpawn) {}

    // Starts the clock as the routine `name`, replacing one of that name already running.
    void startTicking(const char* name, void (T::*action)()) {
        this->stopRoutine(name);
        this->startRoutine(name, tickRoutine(action));
    }

private:
    engine::Routine tickRoutine(void (T::*action)()) {
        while (true) {
            co_await engine::WaitSeconds{TimeSpawn};
            if (!_isPause) {
                if (MaxSpawn > 0.0f) (static_cast<T*>(this)->*action)();
                MaxSpawn -= 1.0f;
            }
            if (MaxSpawn <= 0.0f) co_return;
        }
    }

    bool _isPause = false;
};
