#pragma once
// Tweens (filled in by the tweening engine).
#include <cstddef>

namespace Engine {

class TweenManager {
public:
    void Advance(float deltaTime, float unscaledDeltaTime);
    void Clear();
    size_t ActiveCount() const;
};

}  // namespace Engine
