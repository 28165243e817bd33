/*
 * Defines the shared pointer to the installed set, initially null.
 */
#include "fight/stagemakers.h"

iStageMakers* stagemakers = nullptr;
