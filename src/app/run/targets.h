#pragma once
#include <string>
#include "app/run/options.h"

// Checks, before the first frame, that every output the options name can be
// written: the screenshot, the input log and the report (their folder exists
// and takes a new file; an existing file is replaced), and the gallery folder
// (created when missing). A run is never spent on an output that cannot be kept.
// False with a message naming the path as it was given.
bool checkOutputTargets(const AppOptions& opts, std::string& error);
