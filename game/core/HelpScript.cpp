/*
 * Throws a test error on demand or by countdown.
 */
#include "game/core/HelpScript.h"

#ifdef BRAMBIX_DEVELOPER

void HelpScript::Btn_throwException() { throw std::runtime_error(kMessage); }

void HelpScript::throwExceptionEvery60Updates() {
    --updatesBeforeException;
    if (updatesBeforeException <= 0) {
        // Reset before the throw leaves the function; otherwise every later call would throw. From
        // 0, calls 1 and 61 throw.
        updatesBeforeException = 60;
        throw std::runtime_error(kMessage);
    }
}

#endif  // BRAMBIX_DEVELOPER
