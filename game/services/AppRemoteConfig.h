#pragma once
// The remote configuration reader: one instance, kept across scene loads, that holds what the
// app's remote configuration last delivered. For now it holds the promo codes that the settings
// popup redeems, empty until a fetch fills them; the polling of the remote-configuration service
// and the version check come with the start-up sequence.
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

// One promo code of the remote list: the code the player types, its coins, and its kind (the
// settings popup honours only "Money").
struct promocode {
    std::string Name;
    int Reward = 0;
    std::string Type;
};
JSON_RECORD(promocode, Name, Reward, Type)

// The remote list of promo codes ("game_promocode"): {"promocode": [{"Name", "Reward", "Type"}]}.
struct List_PromoCode {
    std::vector<::promocode> promocode;
};
JSON_RECORD(List_PromoCode, promocode)

class AppRemoteConfig : public Engine::Component {
public:
    static inline Engine::Ref<AppRemoteConfig> Instance;

    // The promo codes of the last fetch.
    ::List_PromoCode List_PromoCode;

protected:
    void Awake() override;
};
