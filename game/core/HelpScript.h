#pragma once
// Test-error triggers for the developers' panels: they raise an error that the engine catches and
// logs, to check that errors in game code are reported. Developer builds only.
#ifdef BRAMBIX_DEVELOPER

#include <stdexcept>

#include "platform/engine/Object.h"

class HelpScript : public Engine::Component {
public:
    static constexpr const char* kMessage = "test exception please ignore";

    int updatesBeforeException = 0;

    // Raises the test error.
    void Btn_throwException();
    // Counts down by one per call; at 0 or below it starts again at 60 and raises the test error.
    void throwExceptionEvery60Updates();
};

#endif  // BRAMBIX_DEVELOPER
