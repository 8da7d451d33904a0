#include "game/services/AppRemoteConfig.h"

#include "game/core/SingleInstance.h"

void AppRemoteConfig::Awake() { Ostrevan::Core::ClaimSingleInstance(Instance, this); }
