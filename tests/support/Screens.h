#pragma once
// Screen tests: draws the screen as it stands on a software surface at the profile's size and,
// when BRAMBIX_SCREENS_DIR names a folder, writes it there as "<name>-<profile>.png" (the
// repository keeps its pictures in docs/screens/). The test fails when the drawing fails or
// anything logged an error while the screen was made.
#include <string>

#include "support/Harness.h"

namespace TestSupport {

void ShootScreen(const Harness& h, const std::string& name, const std::string& profile);

}  // namespace TestSupport
