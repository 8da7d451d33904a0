#pragma once
// Developers' components without behaviour: a frame-rate value that nothing applies, a date
// holder, and two empty components. Developer builds only.
#ifdef BRAMBIX_DEVELOPER

#include "platform/data/DateTime.h"
#include "platform/engine/Object.h"

class SetFps : public Engine::Component {
public:
    int fps = 60;
};

class DailyBaseClass : public Engine::Component {
public:
    Engine::DateTime now;
};

class BosterBar : public Engine::Component {};

class CheckAccess : public Engine::Component {};

#endif  // BRAMBIX_DEVELOPER
