#pragma once
// Eases and keyframed curves, shared by tweens and animation clips.
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

float evaluateEase(Ease ease, float t);

template <>
struct EnumNames<Ease> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries();
};

// Piecewise curve through (time, value) keys; smooth (Catmull-Rom tangents) or linear between keys.
// Outside the keys it holds the first and last values.
class Curve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };
    Curve() = default;
    Curve(std::vector<Key> keys, bool smooth = true);
    static Curve linear(float from, float to) { return Curve({{0, from}, {1, to}}, false); }

    float evaluate(float t) const;
    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }
    bool smooth() const { return smooth_; }
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Key> keys_;
    bool smooth_ = true;
};

// JSON: [[t, v], [t, v], ...] or {"keys": [[t, v], ...], "smooth": false}
template <>
struct FieldCodec<Curve> : PlainCopy<Curve> {
    static void read(const Json& j, Curve& v, const ReadContext& ctx);
    static Json write(const Curve& v, const WriteContext& ctx);
};

}  // namespace engine
