#pragma once
// The persistent manager that hosts the popups and the timed entitlements.
//
// Popups: it holds the popup registry (`popUps`) and makes the popups every scene opens (through
// BaseScene::OpenPopup), so that all scenes open them the same way. Code that is no scene opens a
// popup through it too (OpenPopup, over a scene it names or over the current one), and a closing
// popup leaves its scene's stacks through it (TakeOffStacks), which logs a popup that closes while
// it is not on top.
//
// Timed entitlements: infinite lives for a number of hours, and the
// 24-hour lock-out of each of the four boosters the player received for free by watching a video
// (booster N is the BoosterType of value N - 1). Each period's end is stored as date text, so it
// survives restarts; while the game runs the manager keeps each active period's time left as
// "hh:mm:ss" for the lives bar and the lives and booster popups, which read the fields directly
// from `instance`. The lives system takes no life while infiniteLivesActive.
//
// One instance lives across scene loads; a copy made while it exists destroys itself.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/core/PopData.h"
#include "game/core/Popup.h"
#include "game/core/PopupTable.h"
#include "platform/data/DateTime.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine::UI {
class Canvas;
}

class CountDownMeterManager : public Engine::Component {
public:
    static inline Engine::Ref<CountDownMeterManager> instance;

    // The popup registry.
    std::shared_ptr<Ostrevan::Core::PopData> popUps;

    // The host's half of opening a popup for a scene, given its stacks and canvas: the template
    // named by the text after the first "/" of popupName is made on the canvas over a backdrop
    // (see Ostrevan::Core::CreatePopupOnCanvas) and onOpened gets its component of type T (or
    // null). A name without "/" or one that names no template opens nothing.
    template <class T>
    void ShowPopUp(const std::string& popupName, std::function<void(T*)> onOpened, bool darkenBackground,
                   Ostrevan::Core::PopupStack& currentPanels, Ostrevan::Core::BaseScene* scene,
                   Ostrevan::Core::PopupStack& currentPopups, Engine::UI::Canvas* canvas) {
        ShowPopUpObject(popupName, Ostrevan::Core::OnPopupObject<T>(std::move(onOpened)), darkenBackground,
                        currentPanels, scene, currentPopups, canvas);
    }
    // The same, handing over the popup's object.
    Engine::Object* ShowPopUpObject(const std::string& popupName, std::function<void(Engine::Object*)> onOpened,
                                    bool darkenBackground, Ostrevan::Core::PopupStack& currentPanels,
                                    Ostrevan::Core::BaseScene* scene, Ostrevan::Core::PopupStack& currentPopups,
                                    Engine::UI::Canvas* canvas);

    // Opens a popup of the table over a scene, as that scene's own OpenPopup does (so what a scene
    // adds to opening applies); without a scene, over the current one (CurrentScene). With no
    // scene at all nothing opens and one error line says so.
    template <class T>
    static void OpenPopup(const Ostrevan::Core::PopupName<T>& popup,
                          std::type_identity_t<std::function<void(T*)>> onOpened,
                          Ostrevan::Core::BaseScene* scene = nullptr) {
        OpenPopupObject(popup.name, Ostrevan::Core::OnPopupObject<T>(std::move(onOpened)), scene);
    }
    template <class T>
    static void OpenPopup(const Ostrevan::Core::PopupName<T>& popup) {
        OpenPopupObject(popup.name, nullptr);
    }
    static void OpenPopupObject(std::string_view popupName, std::function<void(Engine::Object*)> onOpened,
                                Ostrevan::Core::BaseScene* scene = nullptr);
    // The scene popups open over when none is named: the newest live scene component with a canvas.
    static Ostrevan::Core::BaseScene* CurrentScene();
    // A closing popup's step off its scene's stacks: the scene's ClosePopup takes the top entries
    // off (popups close in the reverse order of opening). A popup that is not on top when it closes
    // is a wrong stack; one error line names it and the popup on top.
    static void TakeOffStacks(Ostrevan::Core::BaseScene& scene, const Ostrevan::Core::Popup& closing);

    bool infiniteLivesActive = false;
    Engine::DateTime expirationTime;
    std::string timer;
    // Raised with true when infinite lives start and false when they end.
    static inline Engine::Event<bool> infiniteLivesStatus;

    bool booster_1_Blocked = false;
    Engine::DateTime booster_1_Blocked_expirationTime;
    std::string booster_1_timer;
    // Raised by booster 1's check with its lock state.
    static inline Engine::Event<bool> ibooster_1_Status;

    bool booster_2_Blocked = false;
    Engine::DateTime booster_2_Blocked_expirationTime;
    std::string booster_2_timer;
    static inline Engine::Event<bool> ibooster_2_Status;  // never raised

    bool booster_3_Blocked = false;
    Engine::DateTime booster_3_Blocked_expirationTime;
    std::string booster_3_timer;
    static inline Engine::Event<bool> ibooster_3_Status;  // never raised

    bool booster_4_Blocked = false;
    Engine::DateTime booster_4_Blocked_expirationTime;
    std::string booster_4_timer;
    static inline Engine::Event<bool> ibooster_4_Status;  // never raised

    // Infinite lives for the given hours from now. A new period replaces a running one.
    void ActivateInfiniteLives(float timePeriod);
    // Start the 24-hour lock-out of a booster.
    void BlockBooster_1();
    void BlockBooster_2();
    void BlockBooster_3();
    void BlockBooster_4();

    // Load a period from the store and decide whether it still runs.
    void CheckInfiniteLives();
    void CheckBooster_1_Expiry();
    void CheckBooster_2_Expiry();
    void CheckBooster_3_Expiry();
    void CheckBooster_4_Expiry();

    // Set the flag, log the notice and raise infiniteLivesStatus.
    void ActivateInfiniteLives();
    void DeactivateInfiniteLives();

    // The date text a period's end is stored as ("MM/dd/yyyy HH:mm:ss").
    static std::string DateText(const Engine::DateTime& value);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct BoosterLock {
        bool& blocked;
        Engine::DateTime& end;
        std::string& text;
        const char* key;
    };
    BoosterLock Lock(int booster);
    void BlockBooster(int booster);
    void CheckBoosterExpiry(int booster);
};
