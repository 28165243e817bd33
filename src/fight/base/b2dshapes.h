#pragma once

class b2CircleShape;
class b2PolygonShape;

// Shape factories for fixtures and hit volumes. Each returns a new shape the
// caller owns (delete it once the fixture has been created from it, or keep
// it in a definition that deletes it).

// A box with half extents hx, hy; skin radius 0.01.
b2PolygonShape* b2dnewshapebox(float hx, float hy);
// A circle of radius r on the body origin.
b2CircleShape* b2dnewshapecircle(float r);
// A fan: n + 1 points on the circle of radius r from a0 to a1 degrees, then
// the origin (n + 2 vertices, n clamped to 1..6 so Box2D's vertex limit of 8
// holds). With a fighter's facing, 270 degrees points straight ahead.
b2PolygonShape* b2dnewshapefan(float r, float a0, float a1, int n);
