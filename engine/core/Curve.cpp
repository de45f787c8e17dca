/*
 * Turns a time into a value in two ways: by a fixed ease formula over 0 to 1, or by interpolating
 * between keys. The Curve constructor sorts its keys by time, and evaluate relies on that order to
 * find the pair around t. The codec accepts a bare list of keys or an object and writes the object
 * form, which keeps the smooth flag.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Four parabolas with low points at 0, 0.75, 0.9375 and 0.984375. As n1 equals d1 squared, the
// first reaches 1 at t = 1/d1, where the next one starts. For t = 0.5 the second applies: 0.5 -
// 1.5/2.75 is about -0.04545, and 7.5625 times its square plus 0.75 gives 0.765625.
float outBounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

}  // namespace

float evaluateEase(Ease e, float t) {
    using std::cos;
    using std::pow;
    using std::sin;
    const float pi = std::numbers::pi_v<float>;
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    const float c4 = (2 * pi) / 3, c5 = (2 * pi) / 4.5f;
    // Callers may overshoot the end of a tween. Clamping also lets the exact comparisons with 0
    // and 1 below catch times outside the range.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - cos(t * pi / 2);
        case Ease::OutSine:
            return sin(t * pi / 2);
        case Ease::InOutSine:
            return -(cos(pi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The second half mirrors the first around (0.5, 0.5): t = 0.25 gives 0.125 and t =
            // 0.75 gives 0.875. The cubic and quartic versions work the same way.
            return t < 0.5f ? 2 * t * t : 1 - pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InExpo:
            // The power alone would start at 2^-10, about 0.001, so the endpoint is returned
            // exactly. The other exponential and elastic eases guard their ends for the same
            // reason.
            return t == 0 ? 0 : pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? pow(2.0f, 20 * t - 10) / 2 : (2 - pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            // The result may leave 0 to 1: at t = 0.5 this gives about 1.088, and InBack gives
            // about -0.088. Elastic eases do so too, so users of the value must not assume that
            // range.
            return 1 + c3 * pow(t - 1, 3.0f) + c1 * pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -pow(2.0f, 10 * t - 10) * sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return pow(2.0f, -10 * t) * sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? -(pow(2.0f, 20 * t - 10) * sin((20 * t - 11.125f) * c5)) / 2
                            : (pow(2.0f, -20 * t + 10) * sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
            // 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

// The numbers must equal the enumerators' positions in Ease, so inserting or reordering one there
// means renumbering here.
const std::vector<std::pair<const char*, int>>& EnumNames<Ease>::entries() {
    static const std::vector<std::pair<const char*, int>> e = {
        {"Linear", 0},      {"InSine", 1},        {"OutSine", 2},     {"InOutSine", 3},  {"InQuad", 4},
        {"OutQuad", 5},     {"InOutQuad", 6},     {"InCubic", 7},     {"OutCubic", 8},   {"InOutCubic", 9},
        {"InQuart", 10},    {"OutQuart", 11},     {"InOutQuart", 12}, {"InExpo", 13},    {"OutExpo", 14},
        {"InOutExpo", 15},  {"InBack", 16},       {"OutBack", 17},    {"InOutBack", 18}, {"InElastic", 19},
        {"OutElastic", 20}, {"InOutElastic", 21}, {"InBounce", 22},   {"OutBounce", 23}, {"InOutBounce", 24}};
    return e;
}

Curve::Curve(std::vector<Key> keys, bool smooth) : keys_(std::move(keys)), smooth_(smooth) {
    // Stable: keys at the same time keep the file's order with every standard library.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float Curve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // Finds the first key at or after t. Two keys at the same time make a step: with (0, 0), (1,
    // 5), (1, 9), (2, 9), t = 1 gives 5 and any later time gives 9.
    size_t i = 1;
    while (i < keys_.size() && keys_[i].time < t) ++i;
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    if (!smooth_) return a.value + (b.value - a.value) * u;
    // Hermite with Catmull-Rom tangents (flat at the ends).
    auto slope = [&](size_t k) {
        if (k == 0 || k + 1 >= keys_.size()) return 0.0f;
        float dt = keys_[k + 1].time - keys_[k - 1].time;
        return dt > 0 ? (keys_[k + 1].value - keys_[k - 1].value) / dt : 0.0f;
    };
    // Slopes are per unit of time but u runs from 0 to 1 across the segment, hence the factor
    // span. With keys (0, 0), (1, 1), (3, 3) and t = 0.5, m0 is 0 and m1 is 1, giving 0.5 - 0.125
    // = 0.375 where linear gives 0.5.
    float m0 = slope(i - 1) * span, m1 = slope(i) * span;
    float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * m1;
}

void FieldCodec<Curve>::read(const Json& j, Curve& v, const ReadContext& ctx) {
    const Json* keys = &j;
    // Stays true for the bare list form, which has no place for the flag.
    bool smooth = true;
    if (j.is_object()) {
        if (!j.contains("keys")) ctx.fail("a curve needs \"keys\"");
        keys = &j["keys"];
        if (j.contains("smooth")) FieldCodec<bool>::read(j["smooth"], smooth, ctx.at("smooth"));
    }
    if (!keys->is_array()) ctx.fail("expected a list of [time, value] keys");
    std::vector<Curve::Key> out;
    for (size_t i = 0; i < keys->size(); ++i) {
        glm::vec2 k;
        FieldCodec<glm::vec2>::read((*keys)[i], k, ctx.at(i));
        out.push_back({k.x, k.y});
    }
    v = Curve(std::move(out), smooth);
}

Json FieldCodec<Curve>::write(const Curve& v, const WriteContext&) {
    Json keys = Json::array();
    for (auto& k : v.keys()) keys.push_back({k.time, k.value});
    return Json{{"keys", keys}, {"smooth", v.smooth()}};
}

}  // namespace engine
