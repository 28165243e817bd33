/*
 * Allocates the polygons and circles that fixtures and hit volumes are made from, replacing
 * Box2D's default polygon radius with a common skin.
 */
#include "fight/base/b2dshapes.h"
#include "engine3d/math3d.h"
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <cmath>

namespace {
constexpr float kSkin = 0.01f;
}  // namespace

b2PolygonShape* b2dnewshapebox(float hx, float hy) {
    auto* s = new b2PolygonShape();
    s->SetAsBox(hx, hy);
    s->m_radius = kSkin;
    return s;
}

b2CircleShape* b2dnewshapecircle(float r) {
    auto* s = new b2CircleShape();
    s->m_p.Set(0, 0);
    s->m_radius = r;
    return s;
}

b2PolygonShape* b2dnewshapefan(float r, float a0, float a1, int n) {
    // Box2D keeps at most b2_maxPolygonVertices (8): n + 2 <= 8.
    if (n < 1) n = 1;
    // With n = 6 the loop fills v[0] to v[6] and the origin takes v[7], the array's last place.
    if (n > b2_maxPolygonVertices - 2) n = b2_maxPolygonVertices - 2;
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i <= n; ++i) {
        // From 240 to 300 degrees with n = 2 the points lie at 240, 270 and 300.
        const float a = (a0 + float(i) * (a1 - a0) / float(n)) * kRadiansPerDegree;
        v[i].Set(r * std::cos(a), r * std::sin(a));
    }
    v[n + 1].Set(0, 0);
    auto* s = new b2PolygonShape();
    s->Set(v, n + 2);
    s->m_radius = kSkin;
    return s;
}
