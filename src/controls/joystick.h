#pragma once

// The on-screen joystick and buttons of the fight.
class cJoyStick {};
class cJoyButtonRect {};
