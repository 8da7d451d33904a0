/*
 * Holds one identity for the whole process, default-made on first use; Use overwrites it in place,
 * so references from Current see the change.
 */
#include "platform/data/AppIdentity.h"

#include <utility>

namespace Engine {
namespace {
AppIdentity& InUse() {
    static AppIdentity identity;
    return identity;
}
}  // namespace

void AppIdentity::Use(AppIdentity identity) { InUse() = std::move(identity); }
const AppIdentity& AppIdentity::Current() { return InUse(); }

}  // namespace Engine
