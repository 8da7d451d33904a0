/*
 * The identifier arrives through a device callback, and OnAdvertisingId passes it to the facade
 * before writing the label.
 */
#include "game/offerwall/TestAdvertisingID.h"

#include "game/offerwall/QV_SDK.h"
#include "platform/sdk/Services.h"
#include "platform/ui/RectTransform.h"

void TestAdvertisingID::Start() {
    if (auto* rect = Engine::UI::RectTransform::Of(gameObject())) rect->SetAnchoredPosition({0, 0});
    // The answer may come after this component is destroyed; the reference then reads as null and
    // the answer is dropped.
    Engine::Ref<TestAdvertisingID> self = this;
    Engine::Sdk::Services::device().RequestAdvertisingId(kTimeLimitMs,
                                                         [self](const Engine::Sdk::AdvertisingId& answer) {
                                                             if (self) self->OnAdvertisingId(answer);
                                                         });
}

void TestAdvertisingID::OnAdvertisingId(const Engine::Sdk::AdvertisingId& answer) {
    if (!answer.available || answer.id.empty()) return;
    // Without a facade at this moment the label is still written.
    if (auto* sdk = Engine::FindObjectOfType<Plugins::QuorvelSDK::Scripts::QV_SDK>()) sdk->SetGAID(answer.id);
    if (txt) txt->SetText("<color=white>Advertising ID:</color>\n" + answer.id);
}
