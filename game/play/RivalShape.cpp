#include "play/RivalShape.h"

#include <iterator>

namespace {
// One shape per rival of a full room of ten, in room order.
constexpr engine::ui::IndicatorShape kShapes[] = {
    engine::ui::IndicatorShape::Triangle, engine::ui::IndicatorShape::Square,
    engine::ui::IndicatorShape::Star,     engine::ui::IndicatorShape::Diamond,
    engine::ui::IndicatorShape::Circle,   engine::ui::IndicatorShape::Cross,
    engine::ui::IndicatorShape::Pentagon, engine::ui::IndicatorShape::Hexagon,
    engine::ui::IndicatorShape::Ring};
}  // namespace

engine::ui::IndicatorShape RivalShape(int userId) {
    const int n = static_cast<int>(std::size(kShapes));
    return kShapes[((userId - 1) % n + n) % n];
}
