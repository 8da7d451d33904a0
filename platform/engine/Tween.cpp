#include "platform/engine/Tween.h"

namespace Engine {
void TweenManager::Advance(float, float) {}
void TweenManager::Clear() {}
size_t TweenManager::ActiveCount() const { return 0; }
}  // namespace Engine
