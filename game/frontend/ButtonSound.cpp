/*
 * Hooks the click cue onto the Button of the same object when the component starts; without a
 * Button it logs an error and adds no listener.
 */
#include "frontend/ButtonSound.h"

#include "audio/SoundUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

CHOMP_COMPONENT(ButtonSound, "ButtonSound") {}

void ButtonSound::onStart() {
    engine::ui::Button* button = gameObject().getComponent<engine::ui::Button>();
    if (!button) {
        engine::logError("ButtonSound on '", gameObject().name(), "' has no Button beside it");
        return;
    }
    button->addListener([] { SoundUtils::Click(); });
}
