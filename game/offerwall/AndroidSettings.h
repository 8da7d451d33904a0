#pragma once
// App-wide start-up switches of a scene: a 60 fps target, a screen that never sleeps, quitting
// with the back key, and the platform's console log. The back key quits only on Android; on this
// desktop the component has nothing to do each frame.
#include "platform/engine/Object.h"

class AndroidSettings : public Engine::Component {
public:
    bool force60Fps = false;
    bool NeverSleepScreen = false;
    bool BackButtonQuit = false;
    bool DisableDebugger = false;

protected:
    void Start() override;
    void Update() override;
};
