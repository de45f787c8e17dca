/*
 * Builds a house ad from UI objects, as a banner strip and a full-screen card, and drives both
 * from a State value. The constructor makes the whole object tree once and keeps refs to the parts
 * that change; afterwards apply only switches, moves and relabels those parts. Presses travel the
 * other way, through the callbacks in actions_, and change nothing here themselves: the owner
 * answers with a new State. Animation is computed from the State's animTime alone, so apply keeps
 * no clock of its own.
 */
#include "engine/services/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/services/OverlayWidgets.h"
#include "engine/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Takes 0xRRGGBBAA: 0xff8a2bff gives red 255/255 = 1, green 138/255 = 0.54, blue 43/255 = 0.17 and
// alpha 1. A colour written without its alpha byte would shift every channel.
glm::vec4 rgba(uint32_t c) {
    return {float((c >> 24) & 255) / 255.0f, float((c >> 16) & 255) / 255.0f, float((c >> 8) & 255) / 255.0f,
            float(c & 255) / 255.0f};
}

// The game's bright toy palette.
const glm::vec4 kInk = rgba(0x1a1a1aff);
// Alpha 0xf2 is 242/255, about 0.95, so the game behind stays only faintly visible.
const glm::vec4 kVeil = rgba(0x10141cf2);
const glm::vec4 kSky = rgba(0x5dabf9ff);
const glm::vec4 kSun = rgba(0xffe14dff);
const glm::vec4 kOrange = rgba(0xff8a2bff);
const glm::vec4 kGrass = rgba(0x7dff6bff);
const glm::vec4 kCream = rgba(0xfffbe8ff);
const glm::vec4 kShade = rgba(0x1a1a1acc);

using overlay::button;
using overlay::image;
using overlay::node;
using overlay::stretched;

// Labels of the house ad are outlined in the palette's ink.
ui::Text& text(GameObject& o, const std::string& s, float size, glm::vec4 color, bool bold = true,
               float outline = 0.0f) {
    return overlay::text(o, s, size, color, bold, outline, kInk);
}

// A string-table key wins over the literal text. Both ways get the same args, so a placeholder
// works in either; the literal is filled with no plural rule.
void show(ui::Text& t, const HouseAd::Words& w, TextArgs args = {}) {
    if (!w.key.empty())
        t.setKey(w.key, std::move(args));
    else
        t.setText(StringTable::fill(w.text, args, StringTable::PluralRule::None));
}

// Created empty and then filled by show, so the choice between key and literal is made in one
// place.
ui::Text& text(GameObject& o, const HouseAd::Words& w, float size, glm::vec4 color, bool bold = true,
               float outline = 0.0f) {
    ui::Text& t = text(o, std::string(), size, color, bold, outline);
    show(t, w);
    return t;
}

// An empty ref is skipped, so apply can name parts without checking them first.
void setActive(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// Does not throw on malformed JSON: the error is logged under the file's name and the ad keeps its
// defaults. A field that is absent or not a string keeps its default too, without a log line.
HouseAd HouseAd::parse(const std::string& json, const std::string& file) {
    HouseAd ad;
    try {
        const Json j = Json::parse(json);
        auto take = [&](const std::string& key, std::string& into) {
            if (j.contains(key) && j[key].is_string()) into = j[key].get<std::string>();
        };
        // Reads a pair of fields for one label: "cta" fills the literal text and "ctaKey" the
        // string-table key.
        auto words = [&](const std::string& name, HouseAd::Words& into) {
            take(name, into.text);
            take(name + "Key", into.key);
        };
        words("title", ad.title);
        words("tagline", ad.tagline);
        words("bannerText", ad.bannerText);
        words("cta", ad.cta);
        words("badge", ad.badge);
        take("icon", ad.icon);
        words("rewardWaiting", ad.rewardWaiting);
        words("rewardEarned", ad.rewardEarned);
        words("skip", ad.skip);
    } catch (const Json::exception& e) {
        logError(file, ": ", e.what());
    }
    return ad;
}

// The reward texts are copied because apply shows them again long after the constructor's ad
// reference may be gone. The State applied at the end gives the new objects their first active
// flags, so it has to follow both build calls.
AdOverlay::AdOverlay(Scene& scene, const HouseAd& ad, Actions actions)
    : OverlayCanvas(scene, "AdOverlay", kSortOrder),
      actions_(std::move(actions)),
      art_(OverlayArt::load(scene.engine().resources())),
      rewardWaiting_(ad.rewardWaiting),
      rewardEarned_(ad.rewardEarned) {
    GameObject& root = *root_;
    buildBanner(root.transform(), ad);
    buildFullscreen(root.transform(), ad);
    apply(State{});
}

void AdOverlay::buildBanner(Transform& parent, const HouseAd& ad) {
    Scene& s = *scene_;
    // A full-width black strip; the ad itself is centred on it, phone-banner proportions.
    GameObject& strip = node(s, parent, "AdBanner", {0.5f, 0.0f}, {0.0f, 150.0f}, {0.0f, 0.0f}, {0.5f, 0.0f});
    // Spreads the anchors from the left edge to the right, so the strip takes its width from the
    // parent and the 0 in its size adds nothing. apply later moves the same anchors to the top or
    // bottom edge.
    auto& rt = *strip.getComponent<ui::RectTransform>();
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 0.0f};
    // Kept because apply recolours the strip with the State's bannerBackground; the black here is
    // only the starting colour.
    bannerImage_ = &image(strip, rgba(0x000000ff), nullptr, 0.0f, 1.0f, true);
    banner_ = &strip;

    GameObject& ad320 = node(s, strip.transform(), "AdBannerAd", {0.5f, 0.5f}, {1000.0f, 130.0f});
    image(ad320, rgba(0x2b2b2bff), spriteOrNone(art_.panel), 32.0f, 0.6f);
    GameObject& icon =
        node(s, ad320.transform(), "AdBannerIcon", {0.0f, 0.5f}, {110.0f, 110.0f}, {70.0f, 0.0f});
    image(icon, glm::vec4(1.0f), spriteOrNone(ad.icon));
    bannerIcon_ = &icon;
    // With its pivot on the left edge the title spans 140 to 700 of the ad's 1000 units. The text
    // line below uses the same offset and width, so the two line up.
    GameObject& title = node(s, ad320.transform(), "AdBannerTitle", {0.0f, 0.5f}, {560.0f, 60.0f},
                             {140.0f, 26.0f}, {0.0f, 0.5f});
    auto& tt = text(title, ad.title, 50.0f, kSun, true, 3.0f);
    tt.align = TextAlign::Left;
    GameObject& line = node(s, ad320.transform(), "AdBannerText", {0.0f, 0.5f}, {560.0f, 46.0f},
                            {140.0f, -28.0f}, {0.0f, 0.5f});
    auto& lt = text(line, ad.bannerText, 34.0f, kCream, false);
    lt.align = TextAlign::Left;
    GameObject& play =
        node(s, ad320.transform(), "AdBannerPlay", {1.0f, 0.5f}, {230.0f, 90.0f}, {-135.0f, 0.0f});
    image(play, kGrass, spriteOrNone(art_.pill), 16.0f, 2.8f);
    GameObject& playText = stretched(s, play.transform(), "Label");
    text(playText, ad.cta, 44.0f, kInk, true);
}

// The card, corner marks and reward parts all hang below the veil, so switching fullscreen_ shows
// or hides them together. The refs stored on the way are the ones apply updates.
void AdOverlay::buildFullscreen(Transform& parent, const HouseAd& ad) {
    Scene& s = *scene_;
    GameObject& veil = stretched(s, parent, "AdFullscreen");
    image(veil, kVeil, nullptr, 0.0f, 1.0f, true);  // takes every press meant for the game
    fullscreen_ = &veil;
    Transform& v = veil.transform();

    // The card: sky, title, the city being eaten, and the call to action.
    GameObject& card = node(s, v, "AdCard", {0.5f, 0.5f}, {960.0f, 1320.0f}, {0.0f, 80.0f});
    image(card, kSky, spriteOrNone(art_.panel), 32.0f, 1.3f);
    GameObject& title = node(s, card.transform(), "AdTitle", {0.5f, 1.0f}, {880.0f, 170.0f}, {0.0f, -130.0f});
    text(title, ad.title, 130.0f, kSun, true, 7.0f);
    GameObject& tagline =
        node(s, card.transform(), "AdTagline", {0.5f, 1.0f}, {840.0f, 140.0f}, {0.0f, -290.0f});
    text(tagline, ad.tagline, 54.0f, kCream, true, 3.0f);
    buildCityScene(card.transform());
    GameObject& cta = node(s, card.transform(), "AdCta", {0.5f, 0.0f}, {600.0f, 160.0f}, {0.0f, 130.0f});
    image(cta, kOrange, spriteOrNone(art_.pill), 16.0f, 5.0f, true);
    // The lambda holds a bare this, so the button must not be pressed after the overlay is
    // destroyed. The action is looked up at the press, and an unset one makes the press do
    // nothing.
    button(cta, [this] {
        if (actions_.click) actions_.click();
    });
    GameObject& ctaText = stretched(s, cta.transform(), "Label", {30.0f, 10.0f, 30.0f, 10.0f});
    text(ctaText, ad.cta, 70.0f, kCream, true, 4.0f);
    cta_ = &cta;

    // Corner marks: the ad badge on the left, countdown / skip / close on the right.
    GameObject& badge = node(s, v, "AdBadge", {0.0f, 1.0f}, {130.0f, 64.0f}, {40.0f, -40.0f}, {0.0f, 1.0f});
    image(badge, kSun, spriteOrNone(art_.pill), 16.0f, 2.0f);
    text(stretched(s, badge.transform(), "Label"), ad.badge, 40.0f, kInk, true);

    GameObject& countdown =
        node(s, v, "AdCountdown", {1.0f, 1.0f}, {130.0f, 130.0f}, {-40.0f, -40.0f}, {1.0f, 1.0f});
    image(countdown, kShade, spriteOrNone(art_.circle));
    // Stays empty until apply writes the seconds.
    countdownText_ = &text(stretched(s, countdown.transform(), "Label"), "", 64.0f, kCream, true);
    countdown_ = &countdown;

    // Shares the corner with countdown and close; apply shows one of the three at a time. Top
    // offset plus half the height is 55 + 50 = 105 here and 40 + 65 = 105 for the other two, so
    // their centres are level.
    GameObject& skip = node(s, v, "AdSkip", {1.0f, 1.0f}, {240.0f, 100.0f}, {-40.0f, -55.0f}, {1.0f, 1.0f});
    image(skip, kShade, spriteOrNone(art_.pill), 16.0f, 3.0f, true);
    button(skip, [this] {
        if (actions_.skip) actions_.skip();
    });
    text(stretched(s, skip.transform(), "Label", {20.0f, 8.0f, 20.0f, 8.0f}), ad.skip, 46.0f, kCream, true);
    skip_ = &skip;

    GameObject& close = node(s, v, "AdClose", {1.0f, 1.0f}, {130.0f, 130.0f}, {-40.0f, -40.0f}, {1.0f, 1.0f});
    image(close, glm::vec4(1.0f), spriteOrNone(art_.close), 0.0f, 1.0f, true);
    button(close, [this] {
        if (actions_.close) actions_.close();
    });
    close_ = &close;

    // Rewarded only: what is left to watch.
    GameObject& note = node(s, v, "AdRewardNote", {0.5f, 0.0f}, {900.0f, 70.0f}, {0.0f, 300.0f});
    rewardNoteText_ = &text(note, "", 46.0f, kCream, true, 3.0f);
    rewardNote_ = &note;
    GameObject& bar = node(s, v, "AdProgress", {0.5f, 0.0f}, {900.0f, 40.0f}, {0.0f, 225.0f});
    image(bar, rgba(0xffffff40), spriteOrNone(art_.pill), 16.0f, 1.25f);
    // The fill spans the whole bar and is cut to length by its fill amount, which apply sets from
    // the State's progress, so its rectangle never has to change.
    GameObject& fill = stretched(s, bar.transform(), "Fill");
    auto& f = image(fill, kSun, spriteOrNone(art_.pill), 0.0f);
    f.type = ui::ImageType::Filled;
    f.fillMethod = ui::FillMethod::Horizontal;
    progressFill_ = &f;
    progress_ = &bar;
}

// Builds the scene at rest and stores the towers, monster and treats; their motion comes from
// apply. Positions that apply writes, such as the monster's height, are repeated there and must be
// changed in both places.
void AdOverlay::buildCityScene(Transform& card) {
    Scene& s = *scene_;
    GameObject& stage =
        node(s, card, "AdStage", {0.5f, 0.0f}, {900.0f, 720.0f}, {0.0f, 260.0f}, {0.5f, 0.0f});
    Transform& st = stage.transform();
    // Towers of the toy city, standing on a strip of grass.
    struct Tower {
        float x, w, h;
        uint32_t color;
    };
    const Tower towers[] = {{-360, 130, 300, 0xff6f7dff}, {-225, 120, 430, 0xffd23aff},
                            {-95, 140, 260, 0xa9d4f5ff},  {95, 130, 380, 0xff8a2bff},
                            {230, 120, 470, 0x6a3fa0ff},  {360, 130, 320, 0x2fae8eff}};
    for (const Tower& t : towers) {
        // The foot at 60 lies 20 units below the top of the 80-high grass, which hides any gap.
        // The pivot at the foot lets apply stretch the tower upwards without lifting it.
        GameObject& o = node(s, st, "AdTower", {0.5f, 0.0f}, {t.w, t.h}, {t.x, 60.0f}, {0.5f, 0.0f});
        image(o, rgba(t.color), spriteOrNone(art_.panel), 32.0f, 0.5f);
        for (int row = 0; row < 3; ++row) {
            // Rows start 50, 120 and 190 below the top; with windows 34 high they fit even the
            // shortest tower, 260 high.
            GameObject& win = node(s, o.transform(), "Window", {0.5f, 1.0f}, {t.w * 0.5f, 34.0f},
                                   {0.0f, -50.0f - row * 70.0f});
            image(win, rgba(0xfffbe8c0), spriteOrNone(art_.pill), 16.0f, 1.0f);
        }
        towers_.push_back(&o);
    }
    GameObject& grass = node(s, st, "AdGrass", {0.5f, 0.0f}, {900.0f, 80.0f}, {0.0f, 0.0f}, {0.5f, 0.0f});
    image(grass, kGrass, spriteOrNone(art_.pill), 16.0f, 2.5f);

    // The monster: a round green body with big eyes and a toothy grin.
    GameObject& monster =
        node(s, st, "AdMonster", {0.5f, 0.0f}, {360.0f, 360.0f}, {0.0f, 70.0f}, {0.5f, 0.0f});
    image(monster, rgba(0x4cd964ff), spriteOrNone(art_.circle));
    Transform& m = monster.transform();
    for (float x : {-70.0f, 70.0f}) {
        GameObject& eye = node(s, m, "Eye", {0.5f, 0.5f}, {110.0f, 110.0f}, {x, 70.0f});
        image(eye, glm::vec4(1.0f), spriteOrNone(art_.circle));
        GameObject& pupil = node(s, eye.transform(), "Pupil", {0.5f, 0.5f}, {50.0f, 50.0f}, {8.0f, -6.0f});
        image(pupil, kInk, spriteOrNone(art_.circle));
    }
    GameObject& mouth = node(s, m, "Mouth", {0.5f, 0.5f}, {220.0f, 90.0f}, {0.0f, -70.0f});
    image(mouth, rgba(0x8b1a1aff), spriteOrNone(art_.pill), 16.0f, 2.5f);
    // Teeth 28 wide at steps of 40 leave gaps of 12.
    for (float x : {-60.0f, -20.0f, 20.0f, 60.0f}) {
        GameObject& tooth = node(s, mouth.transform(), "Tooth", {0.5f, 1.0f}, {28.0f, 30.0f}, {x, -15.0f});
        image(tooth, glm::vec4(1.0f));
    }
    monster_ = &monster;

    // Treats flying up from the monster's mouth.
    for (int i = 0; i < 3; ++i) {
        // The treats start on one spot and apply spreads them out. Its phase step of a third and
        // its sideways offset around the middle treat both assume three of them.
        GameObject& treat = node(s, st, "AdTreat", {0.5f, 0.0f}, {110.0f, 110.0f}, {0.0f, 300.0f});
        image(treat, glm::vec4(1.0f), spriteOrNone(art_.treat));
        treats_.push_back(&treat);
    }
}

// Can be called again with the same State to the same effect, since each value is set outright and
// none is added up. Does nothing once the overlay is no longer alive. Without a full-screen ad it
// stops after the banner, so the hidden card keeps its last look until the next full-screen State.
void AdOverlay::apply(const State& state) {
    if (!alive()) return;
    const bool full = state.mode != Mode::None;
    const bool rewarded = state.mode == Mode::Rewarded;
    // The full-screen ad has the whole screen; the banner comes back when it closes.
    setActive(banner_, state.banner && !full);
    setActive(fullscreen_, full);
    const float t = static_cast<float>(state.animTime);
    // Tests the State and not whether the banner is visible, so a banner hidden behind a
    // full-screen ad is still kept up to date and comes back in the right place.
    if (GameObject* b = banner_.get(); b && state.banner) {
        auto& rt = *b->getComponent<ui::RectTransform>();
        // Anchors and pivot move together: at 1 the strip's top edge sits on the screen's top, at
        // 0 its bottom edge on the bottom, with no offset to change.
        const float y = state.bannerTop ? 1.0f : 0.0f;
        rt.anchorMin = {0.0f, y};
        rt.anchorMax = {1.0f, y};
        rt.pivot = {0.5f, y};
        if (bannerImage_) bannerImage_->color = state.bannerBackground;
    }
    if (state.banner && bannerIcon_) {
        const float pulse = 1.0f + 0.06f * std::sin(t * 3.0f);
        bannerIcon_->transform().setLocalScale({pulse, pulse, 1.0f});
    }
    if (!full) return;

    // A hair under a whole second reads as that second (frame steps do not add up exactly).
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, state.secondsLeft - 1e-3f)));
    // canClose and rewarded pick exactly one corner mark: close when closing is allowed, otherwise
    // skip for a rewarded ad and the countdown for any other.
    setActive(close_, state.canClose);
    setActive(countdown_, !rewarded && !state.canClose);
    if (countdownText_) countdownText_->setText(std::to_string(whole));
    setActive(skip_, rewarded && !state.canClose);
    setActive(progress_, rewarded);
    setActive(rewardNote_, rewarded);
    if (progressFill_) progressFill_->setFillAmount(state.progress);
    // Set on every full-screen apply, as the waiting text carries the whole seconds in its "s"
    // argument. Once canClose is true the earned text replaces it.
    if (ui::Text* note = rewardNoteText_.get()) {
        if (state.canClose)
            show(*note, rewardEarned_);
        else
            show(*note, rewardWaiting_, {{"s", whole}});
    }

    // The monster hops and chews, the towers sway, the treats fly up and out of sight.
    if (GameObject* m = monster_.get()) {
        // The absolute sine bounces between 0 and 60 with a sharp landing. Squash runs at twice
        // the rate, 6.4 against 3.2, which gives one squash cycle per hop; width and height add up
        // to 2, so 1.08 wide goes with 0.92 high.
        const float hop = std::abs(std::sin(t * 3.2f)) * 60.0f;
        const float squash = 1.0f + 0.08f * std::sin(t * 6.4f);
        m->transform().setLocalPosition({std::sin(t * 0.9f) * 150.0f, 70.0f + hop, 0.0f});
        m->transform().setLocalScale({squash, 2.0f - squash, 1.0f});
    }
    for (size_t i = 0; i < towers_.size(); ++i)
        if (GameObject* o = towers_[i].get()) {
            // The index shifts each tower's sine by 1.3, so neighbours do not sway in step.
            const float sway = 1.0f + 0.04f * std::sin(t * 2.5f + static_cast<float>(i) * 1.3f);
            o->transform().setLocalScale({1.0f, sway, 1.0f});
        }
    for (size_t i = 0; i < treats_.size(); ++i)
        if (GameObject* o = treats_[i].get()) {
            // Runs from 0 to 1 and starts over, a third apart per treat: at time 0 the phases are
            // 0, 0.33 and 0.67. fmod keeps the sign of its input, so this needs an animTime that
            // is not negative.
            const float phase = std::fmod(t * 0.6f + static_cast<float>(i) / 3.0f, 1.0f);
            const float x = (static_cast<float>(i) - 1.0f) * 220.0f + std::sin(t * 2.0f + i) * 30.0f;
            o->transform().setLocalPosition({x, 320.0f + phase * 300.0f, 0.0f});
            o->transform().setLocalEulerAngles({0.0f, 0.0f, phase * 360.0f});
            // Squared, so a treat is still 0.75 opaque halfway up and reaches 0 at the top; the
            // jump back down happens while it cannot be seen.
            if (auto* img = o->getComponent<ui::Image>()) img->setAlpha(1.0f - phase * phase);
        }
    if (GameObject* c = cta_.get()) {
        const float beat = 1.0f + 0.05f * std::sin(t * 4.0f);
        c->transform().setLocalScale({beat, beat, 1.0f});
    }
}

}  // namespace engine
