/*
 * Defines the pointer through which a fight obtains its stage and waves.
 */
#include "fight/play/stagemakers.h"

iStageMakers* stagemakers = nullptr;
