/*
 * Start passes the three angles to one tween; loop count -1 repeats it without end.
 */
#include "game/core/DoRotate.h"

void DoRotate::Start() {
    Engine::Tweens::Rotate(transform(), {xRot, yRot, zRot}, time).SetLoops(-1, loopType).SetEase(ease);
}
