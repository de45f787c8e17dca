#pragma once
// How a popup's main panel comes into view and leaves it.
#include "core/GameEnum.h"

enum class PopupTweenType { Scale = 0, Position = 1, Static = 2 };

CHOMP_ENUM_NAMES(PopupTweenType, {"Scale", 0}, {"Position", 1}, {"Static", 2})
