// Feeds arbitrary bytes to the local store as store.json, the player's record of what was bought.
// Any input must load without a crash and without waiting: either the file is read (and left
// where it is) or it is kept aside and the store starts empty, with one error line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/sdk/LocalStore.h"
#include "platform/sdk/ScriptedDialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = FuzzSupport::SetUp("fuzz-store");
    static Engine::Sdk::ScriptedDialogs dialogs;
    FuzzSupport::PutOnly(Engine::Sdk::LocalStore::kFileName, {reinterpret_cast<const char*>(data), size});
    Engine::Log::StartCapture();
    {
        Engine::Sdk::LocalStore store(dialogs);
        for (const char* id : {"iapnoads", "vip_weekly", "coinspack1", ""}) (void)store.Subscription(id);
    }
    const int errors = FuzzSupport::TakeErrorLines();
    Engine::Log::StopCapture();
    const bool kept = std::filesystem::exists(folder / Engine::Sdk::LocalStore::kFileName);
    if (kept == (errors != 0)) std::abort();  // read and silent, or kept aside with its one line
    if (errors > 1) std::abort();
    return 0;
}
