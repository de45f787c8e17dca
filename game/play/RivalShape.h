#pragma once
// The marker shape of a room player, by user id, so a rival's on-screen marker and its ranking row
// carry the same shape and read without colour.
#include "engine/ui/TargetIndicator.h"

engine::ui::IndicatorShape RivalShape(int userId);
