/*
 * Hands out copies of a template and takes them back for reuse. GetObject prefers a waiting copy
 * and makes one otherwise; ReturnObject puts it back, called by users, by Reset or by
 * AutoKillPooled when its time is up. The PooledObject on each copy links it to its pool.
 */
#include "game/core/ObjectPool.h"

#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

namespace Ostrevan::Core {

void ObjectPool::Start() {
    for (int i = 0; i < initialSize; ++i) {
        Engine::Object* copy = MakeCopy();
        // A template that yields nothing ends the filling early.
        if (!copy) return;
        copy->SetActive(false);
        instances.emplace_back(copy);
    }
}

Engine::Object* ObjectPool::MakeCopy() {
    Engine::Object* copy = Engine::Instantiate(template_, gameObject());
    if (!copy) return nullptr;
    copy->AddComponent<PooledObject>()->pool = this;
    return copy;
}

Engine::Object* ObjectPool::GetObject() {
    while (!instances.empty()) {
        Engine::Object* top = instances.back().get();
        instances.pop_back();
        // A copy destroyed while it waited on the stack is dropped.
        if (!top) continue;
        top->SetActive(true);
        return top;
    }
    return MakeCopy();
}

void ObjectPool::ReturnObject(Engine::Object* object) {
    if (!object) return;
    Engine::Tweens::Kill(object);
    object->SetActive(false);
    // A copy returned twice in one use would be stacked twice and handed to two users.
    instances.emplace_back(object);
}

void ObjectPool::Reset() {
    std::vector<Engine::Object*> active;
    for (PooledObject* pooled : gameObject()->GetComponentsInChildren<PooledObject>(true)) {
        // Copies already inactive are skipped so that they are not stacked again, and those of
        // another pool below this object are left alone.
        if (pooled->pool.get() == this && pooled->gameObject()->activeSelf()) active.push_back(pooled->gameObject());
    }
    for (Engine::Object* object : active) ReturnObject(object);
}

// Start does not run again for a reused copy, so the timer is reset on each activation.
void AutoKillPooled::OnEnable() { accTime = 0; }

void AutoKillPooled::Start() { pooledObject = GetComponent<PooledObject>(); }

void AutoKillPooled::Update() {
    accTime += Engine::Time::deltaTime();
    if (accTime < time) return;
    PooledObject* pooled = pooledObject.get();
    if (ObjectPool* pool = pooled ? pooled->pool.get() : nullptr) pool->ReturnObject(gameObject());
}

}  // namespace Ostrevan::Core
