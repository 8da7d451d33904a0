#pragma once
// The music: its audio source holds the looping track, started when the object starts (muted
// when "music_enabled" is 0) and playing on across scene loads.
//
// One instance lives across scene loads; a copy made while it exists destroys itself.
#include "platform/engine/Audio.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Ostrevan::Core {

class BackgroundMusic : public Engine::Component {
public:
    static inline Engine::Ref<BackgroundMusic> instance;

    // The audio source on the same object.
    Engine::Ref<Engine::AudioSource> audioSource;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Ostrevan::Core
