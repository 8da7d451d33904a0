#pragma once
// A generic single-instance component base that no class of the game uses: T::Instance() finds
// the one live T, or makes one on a new object kept across scene loads, and logs how it got it.
// Once the instance was destroyed (the game is quitting) it returns null with a warning rather
// than making another. Developer builds only.
#ifdef BRAMBIX_DEVELOPER

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

template <class T>
class Singleton : public Engine::Component {
public:
    static inline Engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;

    static T* Instance() {
        if (applicationIsQuitting) {
            Engine::Log::Info("[Singleton] Instance '" + TypeName() +
                              "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard guard(_lock);
        if (_instance) return _instance.get();
        if (T* found = Engine::FindObjectOfType<T>()) {
            _instance = found;
            Engine::Log::Info("[Singleton] Using the instance already in the scene: " + found->name());
            return found;
        }
        Engine::Object* holder = Engine::Object::Create("(singleton) " + TypeName());
        T* made = holder->AddComponent<T>();
        Engine::DontDestroyOnLoad(holder);
        _instance = made;
        Engine::Log::Info("[Singleton] No " + TypeName() + " in the scene: made '" + holder->name() +
                          "', kept across scene loads.");
        return made;
    }

protected:
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> readable(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && readable ? std::string(readable.get()) : std::string(typeid(T).name());
    }
};

#endif  // BRAMBIX_DEVELOPER
