#pragma once
// Starts the game as the command line asks and runs the frame loop until it ends.
#include <functional>

#include "app/CommandLine.h"

namespace App {

// Returns the process exit code: 0 done, 1 error (one line on stderr saying what).
int Run(const LaunchOptions& options);
// Run, calling `afterFrame` after every frame; the run ends when it answers true (tools that drive
// the game frame by frame, such as the autoplay bot, hook in here).
int RunWith(const LaunchOptions& options, const std::function<bool()>& afterFrame);

}  // namespace App
