/*
 * Serves a result popup from opening to leaving: reads the eaten count, gives ads their two
 * moments and pays the tripled meat. Nothing is remembered here, so the caller passes in its
 * total, its widgets and whether the ad was watched. PayTripled must run once per result, a rule
 * PopupWin keeps with its _isWatchAds flag.
 */
#include "match/results/ResultRewards.h"

#include <string>

#include "audio/SoundUtils.h"
#include "data/GameModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "monsters/DinoProfile.h"
#include "services/AdsShow.h"
#include "services/GameAnalytic.h"

namespace ResultRewards {

int EatenThisMatch() {
    const DinoProfile* mine = DinoProfile::Mine();
    return mine ? mine->TotalEnemy : 0;
}

void AdsAtOpening() {
    AdsShow& ads = AdsShow::Instance();
    ads.ShowInterDirect();
    ads.ShowInterInterspersed(AdsShowType::Direct, false);
}

void AdsAtLeaving(bool isWatchAds) {
    AdsShow& ads = AdsShow::Instance();
    ads.ShowInterEvent(isWatchAds);
    ads.ShowInterInterspersed(AdsShowType::Event, isWatchAds);
}

void PayTripled(int32_t totalMeat, const engine::Ref<engine::GameObject>& buttonX3,
                const engine::Ref<engine::ui::Text>& txtMeat,
                const engine::Ref<engine::ParticleSystem>& effect) {
    SoundUtils::BuyOrUpgrade();
    if (engine::GameObject* button = buttonX3.get()) button->setActive(false);
    // The popup already paid the total once at opening, so only two more shares are due: for 50
    // meat this pays 100, and the label below shows 150.
    GameModels::SetMeat(totalMeat * 2);
    if (engine::ui::Text* label = txtMeat.get()) {
        label->setText(std::to_string(totalMeat * 3));
        // A short pop of the count, on real time so it plays whatever the time scale.
        label->transform().setLocalScale(glm::vec3(1.4f));
        engine::tween::scale(label->transform(), glm::vec3(1.0f), 0.35f)
            .ease(engine::Ease::OutBack)
            .unscaled();
    }
    if (engine::ParticleSystem* particles = effect.get()) {
        particles->gameObject().setActive(true);
        particles->play(true);
    }
    GameAnalytic::Reward(GameAnalytic::X3Gold);
}

}  // namespace ResultRewards
