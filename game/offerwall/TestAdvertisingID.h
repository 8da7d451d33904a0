#pragma once
// Hands the platform advertising identifier to the offerwall: when it starts it asks the device
// for the identifier (within 1000 ms), and when one arrives it gives it to the offerwall's facade
// and shows it on its label. A device without one (this desktop) answers "not available", and
// nothing changes.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/Device.h"
#include "platform/ui/Text.h"

class TestAdvertisingID : public Engine::Component {
public:
    static constexpr int kTimeLimitMs = 1000;
    Engine::Ref<Engine::UI::Text> txt;  // optional

    void OnAdvertisingId(const Engine::Sdk::AdvertisingId& answer);

protected:
    void Start() override;
};
