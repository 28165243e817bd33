#pragma once
#include <string>
#include "app/options.h"

// Runs the program as the options say: sets up files, view, sound and the
// application shell, then drives frames until the window closes or the
// frame count is reached. Returns the process exit code.
int runApp(const AppOptions& opts);

// The folder that holds Data/Resources.zip: --data, next to the
// executable (build tree), or the install's share folder. Empty if none.
std::string findDataRoot(const std::string& given, std::string& error);
