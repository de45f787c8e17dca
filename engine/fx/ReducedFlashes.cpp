/*
 * Holds one process-wide flag, false until set() changes it.
 */
#include "engine/fx/ReducedFlashes.h"

namespace engine::fx {

namespace {
bool gReduced = false;
}

bool ReducedFlashes::on() {
    return gReduced;
}

void ReducedFlashes::set(bool reduced) {
    gReduced = reduced;
}

}  // namespace engine::fx
