// Feeds arbitrary bytes to the local consent platform as consent.json. Any input must load
// without a crash: the answer it holds, or, with one error line, no answer (the player is asked
// again).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/sdk/LocalConsent.h"
#include "platform/sdk/ScriptedDialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::SetUp("fuzz-consent");
    static Engine::Sdk::ScriptedDialogs dialogs;
    FuzzSupport::PutOnly(Engine::Sdk::LocalConsent::kFileName, {reinterpret_cast<const char*>(data), size});
    Engine::Log::StartCapture();
    const Engine::Sdk::ConsentState state = Engine::Sdk::LocalConsent(dialogs).State();
    const int errors = FuzzSupport::TakeErrorLines();
    Engine::Log::StopCapture();
    using Engine::Sdk::ConsentState;
    if (state != ConsentState::Unknown && state != ConsentState::Granted && state != ConsentState::Denied) std::abort();
    if (errors > 1 || (errors == 1 && state != ConsentState::Unknown)) std::abort();
    return 0;
}
