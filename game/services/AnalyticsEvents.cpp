#include "game/services/AnalyticsEvents.h"

#include "platform/engine/Log.h"

void AnalyticsEvents::NewCustomEvent(const std::string& name) { Engine::Log::Info("Analytics event: " + name); }
