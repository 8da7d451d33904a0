#pragma once
// Scene objects and their components.
//
// An Object has a name, a tag, an active flag that cascades to its children, a transform, a
// list of children in sibling order and a list of components. Components react to the
// lifecycle in the frame's phases (see World.h): Awake and OnEnable when made (deferred to the
// end of a template or scene build, and to the first activation for inactive objects), Start
// before their first Update, Update, LateUpdate, OnDisable, OnDestroy, and the application's
// pause, focus and quit notices.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Component;
class World;
class Object;
void DontDestroyOnLoad(Object* object);

class Object final : public EngineObject {
public:
    // Makes an object under the parent (a root object of the active scene when parent is null).
    // Its local position, rotation and scale start at identity relative to the parent.
    static Object* Create(std::string name, Object* parent = nullptr);

    ~Object() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    // Replaces the transform by a subclass (a rect transform for user-interface objects), keeping
    // the local values.
    template <class T>
    T* UseTransform() {
        if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
        auto fresh = std::make_unique<T>(this);
        T* raw = fresh.get();
        AdoptTransform(std::move(fresh));
        return raw;
    }

    // Hierarchy.
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local
    // values are kept.
    void SetParent(Object* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Object* ancestor) const;
    // Finds a descendant by a path of names separated by "/" ("Panel/Close"), active or not.
    Object* Find(std::string_view path) const;
    Object* root();

    bool persistent() const;  // kept across scene loads
    int sceneIndex() const { return scene_; }

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds an active object by name, or by a path from a root object ("Canvas/Panel").
    static Object* FindByName(std::string_view nameOrPath);
    static Object* FindWithTag(std::string_view tag);
    static std::vector<Object*> FindObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Component;
    friend void DontDestroyOnLoad(Object*);
    explicit Object(std::string name);
    void AdoptTransform(std::unique_ptr<Transform> t);
    Component* Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    bool persistent_ = false;
    int scene_ = -1;
    size_t slot_ = 0;  // index in the world's object list
    std::unique_ptr<Transform> transform_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

class Component : public EngineObject {
public:
    ~Component() override;

    Object* gameObject() const { return object_; }
    Transform& transform() const { return object_->transform(); }
    const std::string& name() const { return object_->name(); }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
    bool started() const { return started_; }

    template <class T>
    T* GetComponent() const { return object_->GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return object_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return object_->GetComponentInParent<T>(includeInactive);
    }

    // Routines owned by this component.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls in game time, owned by this component. A name lets CancelInvoke pick them.
    void Invoke(std::function<void()> call, float delay, std::string name = {});
    void InvokeRepeating(std::function<void()> call, float delay, float rate, std::string name = {});
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class Object;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyQueued_ = false;
    bool startQueued_ = false;
    size_t order_ = 0;  // creation order
    size_t slot_ = 0;   // index in the world's component list, so that leaving it costs nothing
};

// Destruction takes effect at the end of the frame (phase 10).
void Destroy(Object* object);
void Destroy(Component* component);
void Destroy(Object* object, float delaySeconds);
// Keeps a root object (and everything under it) across scene loads.
void DontDestroyOnLoad(Object* object);

// Finds the first component of the type on an active object (or on any object), in creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

namespace detail {
const std::vector<Component*>& AllComponents();
bool InBuildScope();
}  // namespace detail

// ---- template definitions ----

template <class T, class... A>
T* Object::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    return static_cast<T*>(Attach(std::move(c)));
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyQueued_ && !c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Object* child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Object::GetComponentInParent(bool includeInactive) const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Component* c : detail::AllComponents()) {
        if (!c || !c->IsAlive()) continue;
        if (!includeInactive && !c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : detail::AllComponents()) {
        if (!c || !c->IsAlive()) continue;
        if (!includeInactive && !c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

}  // namespace Engine
