#pragma once

// The size of the fight's on-screen controls on a touch screen. The layout
// draws the punch, kick and dash buttons 50 interface units across (the
// joystick's ring 85, the knob 38; their touch areas 70 units square and 90
// units round). Where the screen's density is known, every control grows by
// one factor until those buttons are drawn kMinButtonMm across: about a
// thumb tip's width, so a thumb finds one without looking, their touch
// areas then 1.4 times that. They never shrink, and grow at most
// kMaxControlScale times so the fight stays in view.
inline constexpr float kMinButtonMm = 12.0f;
inline constexpr float kButtonUnits = 50.0f;
inline constexpr float kMaxControlScale = 2.5f;

// unitsPerInch: interface units per inch of the screen; 0 (or less) when
// unknown, which keeps the layout's sizes.
float touchcontrolscale(float unitsPerInch);
