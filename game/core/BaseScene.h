#pragma once
// The base of every scene component (home, level map, level, the review prompt's host): it holds
// the scene's canvas and the two stacks of open popups and their backdrops.
//
//   scene->OpenPopup(PopupTable::AlertPopup, [](AlertPopup* alert) {
//       alert->SetTitle("Error");  // before the popup's own Start runs
//   });
//
// Popups are named through the popup table (PopupTable.h); code that is no scene opens them
// through the host (CountDownMeterManager::OpenPopup). The name after "Popups/" picks the
// template in the popup registry of CountDownMeterManager;
// every popup gets a dimmed backdrop. Popups close in the reverse order of opening: closing one
// takes the top entries off both stacks and fades the top backdrop out over 0.2 seconds of game
// time. Everything opened dies with the scene.
#include <functional>
#include <string>
#include <type_traits>

#include "game/core/CountDownMeterManager.h"
#include "game/core/Popup.h"
#include "game/core/PopupTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Canvas.h"

namespace Ostrevan::Core {

// How long a closed popup's backdrop takes to fade out, in seconds of game time.
inline constexpr float kBackdropFadeTime = 0.2f;

class BaseScene : public Engine::Component {
public:
    // The scene's screen-space canvas; popups and backdrops become its children.
    Engine::Ref<Engine::UI::Canvas> canvas;
    PopupStack currentPopups;
    PopupStack currentPanels;

    // Opens the popup named by the text after the first "/" of popupName. onOpened (may be
    // empty) gets the popup's component of type T, or null when it has none, before the popup
    // starts. darkenBackground is accepted for the callers' sake: every popup is darkened. Before
    // the popup host exists the first scene is loaded instead and nothing opens.
    template <class T>
    void OpenPopup(const std::string& popupName, std::function<void(T*)> onOpened = nullptr,
                   bool darkenBackground = true) {
        OpenPopupByName(popupName, OnPopupObject<T>(std::move(onOpened)), darkenBackground);
    }
    // The same for a popup of the table; onOpened gets the entry's class.
    template <class T>
    void OpenPopup(const PopupName<T>& popup, std::type_identity_t<std::function<void(T*)>> onOpened,
                   bool darkenBackground = true) {
        OpenPopup<T>(popup.path(), std::move(onOpened), darkenBackground);
    }
    // A popup of the table that needs nothing filled in.
    template <class T>
    void OpenPopup(const PopupName<T>& popup) {
        OpenPopupByName(popup.path(), nullptr, true);
    }
    // What OpenPopup<T> does, on the popup's object; a scene that adds to opening extends this.
    virtual void OpenPopupByName(const std::string& popupName, std::function<void(Engine::Object*)> onOpened,
                                 bool darkenBackground);
    // Takes the top entries off both stacks and fades the popped backdrop out. Called by
    // Popup::Close; with nothing open it does nothing.
    virtual void ClosePopup();
    // Closes the topmost open popup, when there is one that still exists.
    void CloseCurrentPopup();

    // Opens a popup whose template is found by its path ("Popups/WinPopup") in the popup
    // registry in a later frame, with the same backdrop.
    template <class T>
    void OpenPopupAsync(const std::string& path, std::function<void(T*)> onOpened = nullptr) {
        StartCoroutine(LoadPopupAsync(path, OnPopupObject<T>(std::move(onOpened))));
    }

protected:
    Engine::Routine FadeOutBackdrop(Engine::Ref<Engine::Object> backdrop);
    Engine::Routine LoadPopupAsync(std::string path, std::function<void(Engine::Object*)> onOpened);
};

}  // namespace Ostrevan::Core
