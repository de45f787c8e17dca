/*
 * Shows the rating popup until it has been answered once. A click colours the stars, five of them
 * start the in-app review, and every click ends in Hide, which saves the answer that Show checks.
 */
#include "services/PopupRate.h"

#include <exception>

#include "audio/SoundUtils.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "services/ReviewExecute.h"

CHOMP_COMPONENT(PopupRate, "PopupRate") {
    type.field("PopupBase", &PopupRate::PopupBase)
        .field("StarList", &PopupRate::StarList)
        .field("StarColor", &PopupRate::StarColor);
    type.method("Show", &PopupRate::Show).method("Hide", &PopupRate::Hide);
}

namespace {
constexpr int kAllStars = 5;
}

void PopupRate::Show() {
    if (GameSave::IsHasRate()) return;
    // The leading :: names the type, which the member of the same name hides.
    if (::PopupBase* base = PopupBase.get()) base->Show();
    SoundUtils::PopupShow();
}

void PopupRate::OnClick(int id) {
    if (id > 0) {
        // Id 3 colours indexes 0 to 2; the size check covers a shorter list.
        for (int i = 0; i < id && i < static_cast<int>(StarList.size()); ++i)
            if (engine::ui::Image* star = StarList[static_cast<size_t>(i)].get()) star->color = StarColor;
        if (id == kAllStars) {
            try {
                ReviewExecute::Instance().StartRequestReview();
            } catch (const std::exception&) {
                engine::log("RATE FAILED");
            }
        }
    }
    Hide();
}

void PopupRate::Hide() {
    GameSave::Rated();
    if (::PopupBase* base = PopupBase.get()) base->Hide();
}
