#pragma once
// The local axis a spinner turns about.
#include <cstdint>

#include "core/GameEnum.h"

enum class RotateAxis : int32_t { X = 0, Y = 1, Z = 2 };

CHOMP_ENUM_NAMES(RotateAxis, {"X", 0}, {"Y", 1}, {"Z", 2})
