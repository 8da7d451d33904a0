/*
 * Start passes the fields to one tween; loop count -1 repeats it without end.
 */
#include "game/core/DoMoveX.h"

void DoMoveX::Start() { Engine::Tweens::MoveX(transform(), xPos, time).SetLoops(-1, loopType).SetEase(ease); }
