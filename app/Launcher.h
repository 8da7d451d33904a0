#pragma once
// Starts the game as the command line asks and runs the frame loop until it ends.
#include "app/CommandLine.h"

namespace App {

// Returns the process exit code: 0 done, 1 error (one line on stderr saying what).
int Run(const LaunchOptions& options);

}  // namespace App
