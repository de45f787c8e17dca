#include "core/MonoBase.h"

#include "engine/core/GameObject.h"

namespace Tavrik {

void MonoBase::onCreate() {
    trans = &transform();
    BeginPosition = trans->position();
    BeginLocalPosition = trans->localPosition();
    BeginScale = trans->localScale();
}

void MonoBase::SetActive(bool status) {
    gameObject().setActive(status);
}

// The resets go through transform() rather than trans: they also work on an object that was never active.
void MonoBase::ResetPositionToBegin() {
    transform().setPosition(BeginPosition);
}
void MonoBase::ResetLocalPositionToBegin() {
    transform().setLocalPosition(BeginLocalPosition);
}
void MonoBase::ResetScale() {
    transform().setLocalScale(BeginScale);
}

}  // namespace Tavrik
