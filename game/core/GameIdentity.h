#pragma once
// The game's name and identifiers, which the app hands to the platform at start
// (Engine::AppIdentity::Use): the window's title, the data folder's name, the package identifier,
// and the game's own platform class that answers the VPN check.
#include "platform/data/AppIdentity.h"

namespace Game {

const Engine::AppIdentity& Identity();

}  // namespace Game
