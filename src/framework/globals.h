#pragma once

class cGame;
class cGameGL3D;
class cStatePlay3;
class cUserPlay3;
class cSettingPlay3;

// The one container, published twice; the fight made last, from its making
// to its end (not owning: the fight sets and clears it itself);
// the player progress and the empty settings object.
extern cGame* game;
extern cGameGL3D* gamegl3d;
extern cStatePlay3* gameplay3;
extern cUserPlay3* gameuser3;
extern cSettingPlay3* setting3;
