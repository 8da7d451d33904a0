#pragma once
// Pools of copies of one template, so that the board's pieces, their effects and short-lived
// objects are reused rather than made and destroyed on every tap. A pool keeps its inactive copies
// on a last-in-first-out stack and grows without bound when the stack is empty; every copy hangs
// under the pool's object and carries a PooledObject naming its pool. A copy that goes back to its
// pool stops its tweens, so a piece reused later never carries on an old move.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Ostrevan::Core {

class ObjectPool;

// On every copy a pool makes.
class PooledObject : public Engine::Component {
public:
    Engine::Ref<ObjectPool> pool;
};

// Sends its copy back to its pool after `time` seconds of game time in use (time that stops while
// the game's time scale is 0): for effects that end by themselves. Placed on the template.
class AutoKillPooled : public Engine::Component {
public:
    float time = 2.0f;
    // The PooledObject on the same object, taken when it starts.
    Engine::Ref<PooledObject> pooledObject;
    // Time spent active in the present use.
    float accTime = 0;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

class ObjectPool : public Engine::Component {
public:
    // The template that is copied ("template" itself is a C++ keyword).
    Engine::Template template_;
    // Copies made when the pool starts.
    int initialSize = 0;
    // The inactive copies, the last returned on top.
    std::vector<Engine::Ref<Engine::Object>> instances;

    // An active copy: the top of the stack, or a new copy when it is empty.
    Engine::Object* GetObject();
    // Stops the object's tweens, deactivates it and puts it on the stack. Each copy is returned once per use; where it
    // came from is not checked.
    void ReturnObject(Engine::Object* object);
    // Returns every active copy of this pool that still hangs under it; copies already on the stack
    // stay as they are.
    void Reset();

protected:
    void Start() override;

private:
    Engine::Object* MakeCopy();
};

}  // namespace Ostrevan::Core
