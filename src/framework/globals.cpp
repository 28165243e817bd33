/*
 * Defines the framework's shared pointers, which are null until start-up or a fight sets them.
 */
#include "framework/globals.h"

cGame* game = nullptr;
cGameGL3D* gamegl3d = nullptr;
cStatePlay3* gameplay3 = nullptr;
cUserPlay3* gameuser3 = nullptr;
cSettingPlay3* setting3 = nullptr;

#include "framework/gamemakers.h"
iGameMakers* gamemakers = nullptr;
