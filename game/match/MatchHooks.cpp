/*
 * Keeps one shared hook table, built on first use and reset in place.
 */
#include "match/MatchHooks.h"

MatchHooks& MatchHooks::Get() {
    static MatchHooks hooks;
    return hooks;
}

void MatchHooks::Reset() {
    Get() = MatchHooks{};
}
