#pragma once
// What the win and the lose popups share: the ad moments around a result and the tripled meat.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
namespace ui {
class Text;
}
}  // namespace engine

namespace ResultRewards {

// The eaten count of the player's monster in this match (0 without one).
int EatenThisMatch();

// A result popup opens: the pacing may show an interstitial now.
void AdsAtOpening();
// The player leaves by one of its buttons.
void AdsAtLeaving(bool isWatchAds);
// The rewarded ad was watched: pays totalMeat twice more (three times in all), shows the tripled
// amount with a pop and the effect, hides the X3 button and reports the reward.
void PayTripled(int32_t totalMeat, const engine::Ref<engine::GameObject>& buttonX3,
                const engine::Ref<engine::ui::Text>& txtMeat,
                const engine::Ref<engine::ParticleSystem>& effect);

}  // namespace ResultRewards
