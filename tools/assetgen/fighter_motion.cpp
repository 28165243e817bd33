/*
 * Describes the fighter's animations in code and writes them as MD5 animation text. Poses start as
 * copies of the guard pose, get joints turned and wrist, ankle and pelvis targets moved, and are
 * placed on timelines as keys or produced by cyclic functions. Sampling a timeline gives one pose
 * per frame, which the writer turns into a skeleton before printing. Forward is -Y and the
 * fighter's right side is -X. Frame numbers are part of the result: moving a key changes the frame
 * on which a hit or landing shows.
 */
#include "fighter_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace fighter {

// Keeps the keys sorted whatever order they are added in. A second key on the same frame goes
// after the first: at() eases into the first and goes on from the second, and never divides by the
// zero gap between them.
Timeline& Timeline::key(float frame, const Pose& p) {
    Key k{frame, p};
    auto it = std::upper_bound(keys_.begin(), keys_.end(), frame, [](float f, const Key& e) { return f < e.frame; });
    keys_.insert(it, k);
    return *this;
}

// Both end frames belong to the cycle. It hides the keys in its range, and where two cycles
// overlap the one added first is used.
Timeline& Timeline::cycle(int from, int to, std::function<Pose(float)> fn) {
    cycles_.push_back({from, to, std::move(fn)});
    return *this;
}

Pose Timeline::at(int frame) const {
    for (const Cycle& c : cycles_)
        if (frame >= c.from && frame <= c.to) return c.fn(float(frame));
    if (keys_.empty()) return Pose{};
    // The first and last keys are held outwards, so a motion needs no key on its final frame.
    if (frame <= keys_.front().frame) return keys_.front().pose;
    if (frame >= keys_.back().frame) return keys_.back().pose;
    for (size_t i = 0; i + 1 < keys_.size(); ++i) {
        const Key& a = keys_[i];
        const Key& b = keys_[i + 1];
        if (frame >= a.frame && frame < b.frame) {
            float t = (frame - a.frame) / (b.frame - a.frame);
            // Smoothstep: 0.25 becomes about 0.156 and 0.5 stays 0.5. Speed falls to zero at each
            // key, and two keys with equal poses make a hold.
            t = t * t * (3 - 2 * t);
            return lerpPose(a.pose, b.pose, t);
        }
    }
    return keys_.back().pose;
}

namespace {

constexpr float kTau = 6.2831853f;
enum { R = 0, L = 1 };

// Positive angles turn counter-clockwise seen from above: 90 degrees takes (1, 0) to (0, 1). The
// right side, at -X, thereby swings forward towards -Y.
V3 rotZ(V3 p, float deg) {
    float a = deg * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// Ease helpers for the cyclic motions.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Adds to the angles instead of setting them, so the guard's own turn stays in and calls can be
// stacked: a pelvis at -8 with 13.6 added ends at 5.6.
Pose twist(Pose p, float pelvisZ, float spineZ, float chestZ) {
    p.rot[kPelvis].z += pelvisZ;
    p.rot[kSpine].z += spineZ;
    p.rot[kChest].z += chestZ;
    return p;
}

Pose lean(Pose p, float spineX, float chestX, float headX = 0) {
    p.rot[kSpine].x += spineX;
    p.rot[kChest].x += chestX;
    p.rot[kHead].x += headX;
    return p;
}

Pose arms(Pose p, V3 wr, V3 wl) {
    p.wrist[R] = wr;
    p.wrist[L] = wl;
    return p;
}

Pose legs(Pose p, V3 ar, V3 al) {
    p.ankle[R] = ar;
    p.ankle[L] = al;
    return p;
}

Pose blend(const Pose& a, const Pose& b, float t) { return lerpPose(a, b, t); }

}  // namespace

// The poses below are built on this one, so the limb flags are the same at both ends of a blend.
// Wrist and ankle targets are not carried along by the torso; a pose that drops the pelvis or
// turns the chest has to move them itself where they should follow. Ankle height 0.08 is that of a
// planted foot.
Pose guardPose() {
    Pose p;
    p.pelvis = {0, 0, -0.06f};
    p.rot[kPelvis] = {0, 0, -8};
    p.rot[kSpine] = {4, 0, 2};
    p.rot[kChest] = {4, 0, 2};
    p.rot[kNeck] = {-3, 0, 2};
    p.rot[kHead] = {-4, 0, 2};
    for (int s = 0; s < 2; ++s) {
        p.legIK[s] = true;
        p.armIK[s] = true;
    }
    // Wide stance, left foot leading, knees over the toes.
    p.ankle[R] = {-0.20f, 0.09f, 0.08f};
    p.ankle[L] = {0.19f, -0.10f, 0.08f};
    p.footRot[R] = {0, 0, -22};
    p.footRot[L] = {0, 0, 12};
    p.kneeHint[R] = {-0.35f, -1, 0};
    p.kneeHint[L] = {0.3f, -1, 0};
    // Fists up at the chin, elbows down and a little out.
    p.wrist[R] = {-0.13f, -0.25f, 1.35f};
    p.wrist[L] = {0.10f, -0.31f, 1.37f};
    p.elbowHint[R] = {-0.45f, 0.25f, -1};
    p.elbowHint[L] = {0.45f, 0.25f, -1};
    p.rot[kHandR] = {0, 0, 10};
    p.rot[kHandL] = {0, 0, -10};
    return p;
}

namespace {

// ---- punches -------------------------------------------------------------

struct PunchSpec {
    int side;      // punching hand
    V3 wind, hit;  // wrist targets: pulled back, and at the hit
    V3 hintWind, hintHit;
    float twistWind, twistHit;  // chest + pelvis yaw
    float leanHit;              // forward lean at the hit
    float dropWind, dropHit;    // pelvis height change
    float rootHit = 0;          // forward step (root motion, -Y)
};

// Places one punch on frames f0 - 1 to f0 + 7 with the hit on f0 + 3, so the jab at f0 = 6 lands
// on frame 9. Starting punches 10 frames apart leaves room for the guard between them.
void addPunch(Timeline& t, int f0, const PunchSpec& s) {
    Pose g = guardPose();
    // The turn is split 40, 20 and 40 percent over pelvis, spine and chest: the 34 degrees of the
    // cross become 13.6, 6.8 and 13.6.
    Pose wind = twist(g, s.twistWind * 0.4f, s.twistWind * 0.2f, s.twistWind * 0.4f);
    wind.wrist[s.side] = s.wind;
    wind.elbowHint[s.side] = s.hintWind;
    wind.pelvis.z += s.dropWind;
    Pose hit = lean(twist(g, s.twistHit * 0.4f, s.twistHit * 0.2f, s.twistHit * 0.4f), s.leanHit * 0.5f,
                    s.leanHit * 0.5f, -s.leanHit * 0.5f);
    hit.wrist[s.side] = s.hit;
    hit.elbowHint[s.side] = s.hintHit;
    hit.pelvis.z += s.dropHit;
    hit.root.y = -s.rootHit;
    // The rear heel comes off the floor as the hips drive through.
    int rear = s.side;
    hit.ankle[rear].z += 0.03f;
    hit.footRot[rear].x += 18;
    // The guard hand stays tight to the chin.
    int other = 1 - s.side;
    // The free wrist is turned explicitly, by half the twist, because its target would otherwise
    // stay behind while the chest turns.
    hit.wrist[other] = rotZ(g.wrist[other], s.twistHit * 0.5f) + V3{0, 0.04f, 0.02f};
    wind.wrist[other] = rotZ(g.wrist[other], s.twistWind * 0.5f);
    if (s.rootHit != 0) {
        // A lunge: the lead foot steps forward with the root.
        hit.ankle[L].y -= 0.12f;
    }
    Pose follow = blend(g, hit, 1.08f);
    // Blending scales the step as well: 1.08 of 0.12 is about 0.13, and 0.45 of it only 0.054,
    // which would slide the body back. So the root is set to the full step in the poses after the
    // hit.
    follow.root = hit.root;
    Pose back = blend(g, hit, 0.45f);
    back.root = hit.root;
    // Has to come before wind.root is set below, or the first frame would already carry part of
    // the step.
    Pose start = blend(g, wind, 0.45f);
    Pose settled = g;
    settled.root = hit.root;
    // A lunge steps over frames f0 + 1 and f0 + 2 only, so the recovery state that
    // starts at f0 + 3 sees no root jump.
    wind.root = hit.root * 0.5f;
    Pose drive = blend(wind, hit, 0.5f);
    // For the lunge the root is then at 0, -0.06 and -0.12 on frames 66, 67 and 68, and stays at
    // -0.12.
    drive.root = hit.root;
    t.key(f0 - 1, g).key(f0, start).key(f0 + 1, wind).key(f0 + 2, drive).key(f0 + 3, hit).key(f0 + 4, follow);
    t.key(f0 + 5, back);
    t.key(f0 + 7, settled);
}

Timeline punches() {
    Timeline t(80);
    t.key(0, guardPose());
    // Combo order: jab, cross, left hook, right hook, body blow, uppercut, lunging straight.
    addPunch(
        t, 6,
        {L, {0.16f, -0.18f, 1.33f}, {0.07f, -0.60f, 1.38f}, {0.5f, 0.3f, -1}, {0.4f, 0.1f, -1}, 8, -22, 4, 0, -0.01f});
    addPunch(t, 16,
             {R,
              {-0.20f, -0.10f, 1.30f},
              {-0.03f, -0.62f, 1.36f},
              {-0.5f, 0.3f, -1},
              {-0.4f, 0.1f, -1},
              -12,
              34,
              8,
              0,
              -0.02f});
    addPunch(t, 26,
             {L,
              {0.26f, -0.12f, 1.36f},
              {-0.06f, -0.45f, 1.42f},
              {1, 0.3f, -0.4f},
              {1, 0.1f, 0.1f},
              14,
              -40,
              5,
              -0.01f,
              -0.02f});
    addPunch(t, 36,
             {R,
              {-0.28f, -0.10f, 1.36f},
              {0.05f, -0.45f, 1.42f},
              {-1, 0.3f, -0.4f},
              {-1, 0.1f, 0.1f},
              -14,
              42,
              5,
              -0.01f,
              -0.02f});
    addPunch(t, 46,
             {L,
              {0.22f, -0.08f, 1.10f},
              {0.03f, -0.48f, 1.06f},
              {0.5f, 0.5f, -1},
              {0.4f, 0.4f, -1},
              12,
              -24,
              18,
              -0.08f,
              -0.12f});
    // The pelvis drops by 0.12 and then rises to 0.03 above the guard while the fist goes from
    // 0.98 to 1.62. The negative lean tips the torso back.
    addPunch(t, 56,
             {R,
              {-0.20f, -0.16f, 0.98f},
              {-0.05f, -0.38f, 1.62f},
              {-0.3f, 0.3f, -1},
              {-0.3f, 0.4f, -1},
              -16,
              22,
              -8,
              -0.12f,
              0.03f});
    PunchSpec fin{R,
                  {-0.26f, 0.12f, 1.24f},
                  {-0.02f, -0.78f, 1.30f},
                  {-0.5f, 0.4f, -1},
                  {-0.3f, 0.1f, -1},
                  -28,
                  38,
                  16,
                  -0.06f,
                  -0.10f};
    fin.rootHit = 0.12f;
    // The last key falls on frame 73 and at() holds it, so the timeline ends 0.12 forward of where
    // it began.
    addPunch(t, 66, fin);
    return t;
}

// ---- kicks ---------------------------------------------------------------

struct KickSpec {
    int side;         // kicking leg
    V3 chamber, hit;  // ankle targets
    V3 kneeChamber, kneeHit;
    V3 footHit;       // foot orientation at the hit
    float pelvisYaw;  // hips turn over for side and round kicks
    float leanBack;   // torso counter-lean at the hit
};

// Lays one kick over frames f0 - 1 to f0 + 9: weight shift, raised knee at f0 + 2, hit held on f0
// + 5 and f0 + 6, then down again. With f0 = 9 the hit shows on frames 14 and 15.
void addKick(Timeline& t, int f0, const KickSpec& s) {
    Pose g = guardPose();
    int kick = s.side, stand = 1 - s.side;
    float sx = kick == R ? 1.0f : -1.0f;  // towards the standing leg
    Pose shift = g;
    // Moves the hips over the standing leg and pulls that foot in to 0.14 from the guard's 0.19 or
    // 0.20. The chamber and hit poses are copies of this one, so it must be complete before they
    // are made.
    shift.pelvis.x += 0.05f * sx;
    shift.ankle[stand] = {0.14f * sx, -0.02f, 0.08f};
    Pose chamber = shift;
    chamber.ankle[kick] = s.chamber;
    chamber.kneeHint[kick] = s.kneeChamber;
    chamber.footRot[kick] = {30, 0, kick == R ? -10.0f : 10.0f};
    chamber = twist(chamber, s.pelvisYaw * 0.5f, 0, -s.pelvisYaw * 0.2f);
    chamber.pelvis.z += 0.02f;
    chamber.footRot[stand].z += s.pelvisYaw * 0.5f;
    // The chest turns back 35 percent of the hip turn: at 55 degrees the hips get 55 and the chest
    // -19.25.
    Pose hit = twist(shift, s.pelvisYaw, 0, -s.pelvisYaw * 0.35f);
    hit = lean(hit, -s.leanBack * 0.5f, -s.leanBack * 0.5f, s.leanBack * 0.4f);
    hit.ankle[kick] = s.hit;
    hit.kneeHint[kick] = s.kneeHit;
    hit.footRot[kick] = s.footHit;
    hit.footRot[stand].z += s.pelvisYaw;
    hit.pelvis.z += 0.03f;
    // The arm on the kicking side swings down and back for balance.
    float yaw = s.pelvisYaw * 0.65f;
    // The arms turn by what is left at the shoulders, 1 - 0.35 = 0.65 of the hip turn, or 35.75
    // degrees for the side kick.
    hit.wrist[kick] = rotZ(V3{-0.30f * sx, 0.10f, 1.05f}, yaw);
    hit.wrist[stand] = rotZ(g.wrist[stand], yaw);
    chamber.wrist[kick] = rotZ(g.wrist[kick], yaw * 0.5f);
    chamber.wrist[stand] = rotZ(g.wrist[stand], yaw * 0.5f);
    Pose rechamber = blend(chamber, hit, 0.25f);
    Pose down = blend(g, shift, 0.6f);
    t.key(f0 - 1, g).key(f0, blend(g, shift, 0.6f)).key(f0 + 2, chamber).key(f0 + 4, blend(chamber, hit, 0.85f));
    t.key(f0 + 5, hit).key(f0 + 6, hit).key(f0 + 7, rechamber).key(f0 + 8, down).key(f0 + 9, g);
}

Timeline kicks() {
    Timeline t(70);
    t.key(0, guardPose());
    // Front snap kick (right): knee up, foot snaps out at belt height.
    addKick(t, 9,
            {R, {-0.10f, -0.22f, 0.50f}, {-0.08f, -0.76f, 0.78f}, {0, -1, 0.7f}, {0, -0.3f, 1}, {-25, 0, -5}, 0, 10});
    // High kick (left), leaning back.
    addKick(t, 24,
            {L, {0.10f, -0.25f, 0.62f}, {0.10f, -0.55f, 1.40f}, {0, -1, 0.8f}, {0, -0.2f, 1}, {-40, 0, 5}, -8, 22});
    // Side kick (right): hips turn side-on, heel leads.
    addKick(
        t, 39,
        {R, {-0.06f, -0.12f, 0.62f}, {-0.02f, -0.80f, 0.88f}, {-0.2f, -0.6f, 1}, {-0.3f, 0, 1}, {-10, 0, 60}, 55, 26});
    // Roundhouse (left): knee comes round from the side, shin level at the hit.
    addKick(
        t, 54,
        {L, {0.34f, -0.14f, 0.72f}, {0.06f, -0.68f, 1.08f}, {0.7f, -1, 0.4f}, {1, -0.2f, 0.3f}, {20, 0, -70}, -55, 14});
    return t;
}

// ---- loops ---------------------------------------------------------------

Pose standAt(float f, float from, float period) {
    float ph = kTau * (f - from) / period;
    Pose p = guardPose();
    float b = std::cos(ph);
    // As b goes from -1 to 1 the pelvis moves between 0.018 below and 0.006 above the guard
    // height.
    p.pelvis.z += 0.012f * b - 0.006f;
    p.wrist[R].z += 0.015f * b;
    p.wrist[L].z += 0.015f * std::cos(ph + 0.6f);
    p.rot[kChest].x += 1.5f * b;
    p.rot[kHead].x -= 1.5f * b;
    return p;
}

// Walk and run: feet plant and push back along y, arms swing against the legs.
Pose gaitAt(float f, float from, float period, bool run) {
    Pose p = guardPose();
    // stride is half the foot's travel, from -stride in front to +stride behind. stanceFrac is the
    // share of the cycle spent on the ground: at 0.6 the feet overlap, as in walking; at 0.4 both
    // are in the air for a fifth of the cycle.
    float stride = run ? 0.42f : 0.26f, lift = run ? 0.24f : 0.10f, stanceFrac = run ? 0.4f : 0.6f;
    float phase = (f - from) / period;
    p.footRot[R] = {0, 0, -6};
    p.footRot[L] = {0, 0, 6};
    p.kneeHint[R] = {-0.1f, -1, 0};
    p.kneeHint[L] = {0.1f, -1, 0};
    float yfoot[2];
    for (int s = 0; s < 2; ++s) {
        float ph = phase + (s == L ? 0.5f : 0.0f);
        ph -= std::floor(ph);
        float x = s == R ? -0.13f : 0.13f, y, z = 0.08f, pitch;
        if (ph < stanceFrac) {
            float u = ph / stanceFrac;
            // The planted foot moves back at constant speed, so it does not slide if the body
            // travels at the same rate: 0.52 in 12 frames for the walk, 0.84 in 8 for the run.
            // Changing stride or period changes that matching speed.
            y = -stride + 2 * stride * u;
            pitch = -10 + 30 * u;  // heel strike to toe off
        } else {
            float u = (ph - stanceFrac) / (1 - stanceFrac);
            // The swing begins and ends where the stance does, at +stride and -stride with pitch
            // 20 and -10, so y and pitch join without a jump.
            y = stride - 2 * stride * smooth(u);
            z += lift * std::sin(3.14159265f * u) + (run ? 0.06f : 0.0f) * std::sin(3.14159265f * u * 0.5f);
            pitch = 20 - 30 * u;
        }
        p.ankle[s] = {x, y, z};
        p.footRot[s].x = pitch;
        yfoot[s] = y / stride;
    }
    float bob = std::cos(phase * 2 * kTau);
    p.pelvis = {0, 0, (run ? -0.09f : -0.07f) + (run ? 0.03f : 0.015f) * bob};
    // Hips turn with the leading leg, shoulders against them.
    p.rot[kPelvis] = {run ? 6.0f : 2.0f, 0, -10 * yfoot[R]};
    // yfoot is -1 when the foot is fully ahead. With the right foot there the pelvis turns +10,
    // bringing the right hip forward, and spine and chest turn -8 each, leaving the shoulders at
    // -6.
    p.rot[kSpine] = {run ? 10.0f : 4.0f, 0, 8 * yfoot[R]};
    p.rot[kChest] = {run ? 6.0f : 3.0f, 0, 8 * yfoot[R]};
    p.rot[kHead] = {run ? -12.0f : -5.0f, 0, 3 * yfoot[R]};
    // Fists stay up while walking; running pumps the arms.
    float swing = run ? 0.28f : 0.12f;
    for (int s = 0; s < 2; ++s) {
        float x = s == R ? -0.20f : 0.20f;
        float a = yfoot[1 - s];  // the arm follows the opposite foot
        // In the run, a = -1 (opposite foot ahead) puts the fist at y -0.46 and z 1.20; a = 1 puts
        // it at y 0.10 and z 1.04.
        p.wrist[s] = {x, -0.18f + swing * a, run ? 1.12f + 0.08f * -a : 1.28f + 0.03f * -a};
        p.elbowHint[s] = {s == R ? -0.3f : 0.3f, 1, -0.6f};
    }
    return p;
}

Pose fallAt(float f) {
    Pose p = guardPose();
    // One swing takes 10 frames counted from 195, where the sine is 0. The two sides move in
    // opposition.
    float ph = kTau * (f - 195) / 10.0f;
    p.pelvis.z += 0.02f;
    p.ankle[R] = {-0.17f, -0.08f, 0.26f + 0.03f * std::sin(ph)};
    p.ankle[L] = {0.17f, 0.06f, 0.20f - 0.03f * std::sin(ph)};
    p.footRot[R] = {35, 0, -10};
    p.footRot[L] = {30, 0, 10};
    p.kneeHint[R] = {-0.2f, -1, 0.3f};
    p.kneeHint[L] = {0.2f, -1, 0.3f};
    p.wrist[R] = {-0.45f, -0.05f + 0.06f * std::sin(ph), 1.62f + 0.06f * std::cos(ph)};
    p.wrist[L] = {0.45f, -0.05f - 0.06f * std::sin(ph), 1.62f - 0.06f * std::cos(ph)};
    p.elbowHint[R] = {-1, 0.2f, -0.5f};
    p.elbowHint[L] = {1, 0.2f, -0.5f};
    p.rot[kChest].x -= 6;
    p.rot[kHead].x += 10;  // looking down at the landing spot
    return p;
}

Timeline movesA() {
    // Walk 15..34, run 45..64, landing 110..118, falling 190..205.
    Timeline t(210);
    Pose g = guardPose();
    // Guard keys on both sides of the cycles keep the frames around them still; without these,
    // at() would ease between keys further apart.
    t.key(0, g).key(14, g).key(36, g).key(44, g).key(66, g).key(105, g);
    // Range and period are both 20 frames, so frame 35 would equal frame 15 and the loop repeats
    // without a doubled frame.
    t.cycle(15, 34, [](float f) { return gaitAt(f, 15, 20, false); });
    t.cycle(45, 64, [](float f) { return gaitAt(f, 45, 20, true); });
    Pose land = legs(arms(lean(g, 14, 10, -14), {-0.42f, -0.18f, 0.92f}, {0.42f, -0.18f, 0.92f}),
                     {-0.26f, 0.06f, 0.08f}, {0.26f, -0.08f, 0.08f});
    land.pelvis.z = -0.26f;
    land.elbowHint[R] = {-1, 0.3f, -0.4f};
    land.elbowHint[L] = {1, 0.3f, -0.4f};
    land.kneeHint[R] = {-0.6f, -1, 0};
    land.kneeHint[L] = {0.6f, -1, 0};
    Pose deep = land;
    deep.pelvis.z = -0.31f;
    deep.wrist[R].z -= 0.05f;
    deep.wrist[L].z -= 0.05f;
    Pose rise = blend(land, g, 0.6f);
    // The fall pose on 109 lets the landing on 110 come straight out of the fall. The lowest point
    // follows at 112 and the guard is back at 118.
    t.key(109, fallAt(195)).key(110, land).key(112, deep).key(115, rise).key(118, g).key(150, g);
    // Frame 194 already has the first pose of the fall cycle, so the cycle takes over on 195
    // without a jump.
    t.key(160, g).key(170, g).key(185, g).key(190, g).key(194, fallAt(195));
    t.cycle(195, 209, [](float f) { return fallAt(f); });
    return t;
}

Timeline standLoop() {
    Timeline t(75);
    t.key(0, guardPose());
    t.cycle(55, 74, [](float f) { return standAt(f, 55, 15); });
    return t;
}

// ---- hit reactions -------------------------------------------------------

Timeline hitReactions() {
    Timeline t(45);
    Pose g = guardPose();
    // Holding the guard to frame 9 puts the whole snap between 9 and 10. With key 0 alone the head
    // would drift back over ten frames.
    t.key(0, g).key(9, g);
    // Head snaps back.
    Pose head = lean(g, -6, -10, -30);
    head.rot[kNeck].x -= 14;
    head.pelvis.y += 0.05f;
    head.wrist[R] = {-0.27f, -0.12f, 1.30f};
    head.wrist[L] = {0.27f, -0.14f, 1.30f};
    Pose headMax = lean(head, -3, -6, -10);
    headMax.wrist[R] = {-0.33f, -0.02f, 1.22f};
    headMax.wrist[L] = {0.33f, -0.04f, 1.24f};
    t.key(10, head).key(12, headMax).key(15, blend(g, head, 0.5f)).key(18, blend(g, head, 0.15f)).key(22, g);
    t.key(25, g);
    // Torso snaps back and twists.
    Pose body = twist(lean(g, -12, -16, 12), 0, 6, 16);
    body.pelvis.y += 0.07f;
    body.pelvis.z -= 0.02f;
    body.wrist[R] = {-0.34f, 0.02f, 1.20f};
    body.wrist[L] = {0.20f, -0.30f, 1.30f};
    Pose bodyMax = lean(body, -4, -8, -16);
    Pose fold = lean(g, 8, 12, 6);
    fold.pelvis.z -= 0.04f;
    t.key(26, body).key(28, bodyMax).key(31, fold).key(35, blend(g, fold, 0.3f)).key(38, g);
    return t;
}

// ---- knock-down, lying, getting up --------------------------------------

Timeline bodyFalls() {
    Timeline t(110);
    Pose g = guardPose();
    t.key(0, g).key(30, g);
    // Hit hard: head and chest thrown back, arms flung.
    Pose hit = lean(g, -15, -15, -25);
    hit.rot[kPelvis].x -= 15;
    hit.pelvis += V3{0, 0.05f, -0.03f};
    hit = arms(hit, {-0.36f, 0.16f, 1.52f}, {0.36f, 0.20f, 1.48f});
    hit = legs(hit, {-0.15f, -0.16f, 0.10f}, {0.15f, -0.06f, 0.14f});
    hit.elbowHint[R] = {-1, 0.3f, 0};
    hit.elbowHint[L] = {1, 0.3f, 0};
    // The body arcs back through the air.
    Pose arc = lean(g, -14, -12, -18);
    // The pelvis tilt takes the torso and head with it; hands and feet have their own targets and
    // are moved separately below.
    arc.rot[kPelvis] = {-55, 0, 0};
    arc.pelvis = {0, 0.10f, -0.22f};
    arc = arms(arc, {-0.46f, 0.36f, 1.30f}, {0.46f, 0.40f, 1.26f});
    arc = legs(arc, {-0.12f, -0.56f, 0.44f}, {0.12f, -0.46f, 0.30f});
    arc.kneeHint[R] = arc.kneeHint[L] = {0, -0.5f, 1};
    arc.footRot[R] = arc.footRot[L] = {-30, 0, 0};
    arc.elbowHint[R] = {-1, 0.5f, 0.2f};
    arc.elbowHint[L] = {1, 0.5f, 0.2f};
    Pose arc2 = arc;
    arc2.rot[kPelvis].x = -62;
    arc2.wrist[R].z += 0.06f;
    arc2.wrist[L].z += 0.04f;
    // Flat on the back along +Y.
    Pose lie = g;
    // -88 at the pelvis and -2 at the spine add up to -90, flat on the back. The other torso
    // joints are set outright to clear the guard's angles.
    lie.rot[kPelvis] = {-88, 0, 0};
    lie.rot[kSpine] = {-2, 0, 0};
    lie.rot[kChest] = {0, 0, 0};
    lie.rot[kNeck] = {6, 0, 0};
    lie.rot[kHead] = {4, 0, 15};
    lie.pelvis = {0, 0.18f, -0.79f};
    lie = arms(lie, {-0.52f, 0.55f, 0.06f}, {0.50f, 0.62f, 0.06f});
    lie.elbowHint[R] = {0, 0.3f, 1};
    lie.elbowHint[L] = {0, 0.3f, 1};
    lie = legs(lie, {-0.16f, -0.64f, 0.09f}, {0.14f, -0.62f, 0.11f});
    lie.kneeHint[R] = {-0.3f, 0, 1};
    lie.kneeHint[L] = {0.3f, 0, 1};
    lie.footRot[R] = {-80, 0, -15};
    lie.footRot[L] = {-80, 0, 15};
    Pose bounce = lie;
    bounce.pelvis.z += 0.04f;
    bounce = legs(bounce, {-0.14f, -0.58f, 0.26f}, {0.13f, -0.56f, 0.22f});
    bounce.wrist[R].z += 0.10f;
    bounce.wrist[L].z += 0.08f;
    Pose breathe = lie;
    breathe.rot[kChest].x -= 3;
    // The flight lasts to frame 37, the impact bounce comes on 38 and the body is down by 40. The
    // keys on 43 and 46 add one shallow breath.
    t.key(31, hit).key(33, blend(hit, arc, 0.6f)).key(34, arc).key(36, arc2).key(37, arc);
    t.key(38, bounce).key(40, lie).key(43, breathe).key(46, lie);
    // Getting up: sit up pushing off the right hand, then crouch onto the feet.
    Pose sit = lie;
    // Pitches add up along the torso: -40 + 18 + 16 = -6, so the chest is almost upright although
    // the pelvis is still tilted back.
    sit.rot[kPelvis] = {-40, 0, 10};
    sit.rot[kSpine] = {18, 0, 0};
    sit.rot[kChest] = {16, 0, -6};
    sit.rot[kHead] = {0, 0, 0};
    sit.pelvis = {0, 0.16f, -0.80f};
    // The right wrist keeps the height of 0.06 it has when lying, so that hand stays down to push.
    sit = arms(sit, {-0.30f, 0.30f, 0.06f}, {0.24f, -0.28f, 0.55f});
    sit.elbowHint[R] = {-0.6f, 1, 0.2f};
    sit.elbowHint[L] = {0.6f, 0.3f, -1};
    sit = legs(sit, {-0.15f, -0.40f, 0.08f}, {0.12f, -0.30f, 0.08f});
    sit.footRot[R] = {-20, 0, -10};
    sit.footRot[L] = {-20, 0, 10};
    sit.kneeHint[R] = {-0.2f, -0.3f, 1};
    sit.kneeHint[L] = {0.2f, -0.3f, 1};
    Pose crouch = g;
    crouch.rot[kPelvis] = {-8, 0, 5};
    crouch.rot[kSpine] = {18, 0, 0};
    crouch.rot[kChest] = {16, 0, 0};
    crouch.pelvis = {0, 0.06f, -0.52f};
    crouch = arms(crouch, {-0.34f, 0.02f, 0.10f}, {0.20f, -0.32f, 0.80f});
    crouch.elbowHint[R] = {-1, 0.6f, 0};
    crouch.elbowHint[L] = {0.5f, 0.3f, -1};
    crouch = legs(crouch, {-0.18f, -0.04f, 0.08f}, {0.16f, -0.22f, 0.08f});
    crouch.kneeHint[R] = {-0.3f, -1, 0.3f};
    crouch.kneeHint[L] = {0.3f, -1, 0.3f};
    Pose rising = blend(crouch, g, 0.6f);
    // The blend alone would leave this wrist at height 0.85; setting 1.08 brings the hand up ahead
    // of the body.
    rising.wrist[R] = {-0.22f, -0.18f, 1.08f};
    t.key(47, blend(lie, sit, 0.4f)).key(49, sit).key(51, crouch).key(53, rising).key(56, g);
    t.key(60, g).key(109, g);
    return t;
}

// ---- energy ball ---------------------------------------------------------

Timeline throws() {
    Timeline t(80);
    Pose g = guardPose();
    t.key(0, g).key(56, g).key(57, g);
    // The negative turn winds up to the right, with both hands drawn to that side. windMax adds to
    // it, which brings the chest to -30 from the guard.
    Pose wind = twist(g, -14, -10, -22);
    wind.pelvis.z -= 0.08f;
    wind = arms(wind, {-0.24f, 0.14f, 1.04f}, {-0.12f, 0.06f, 1.10f});
    wind.elbowHint[R] = {-0.6f, 1, -0.3f};
    wind.elbowHint[L] = {0.2f, 1, -0.6f};
    wind.rot[kHandR] = {0, 0, 60};
    wind.rot[kHandL] = {0, 0, -60};
    wind = legs(wind, {-0.22f, 0.12f, 0.08f}, {0.22f, -0.14f, 0.08f});
    Pose windMax = twist(wind, -6, -4, -8);
    windMax.pelvis.z -= 0.04f;
    Pose push = lean(twist(g, 6, 4, 6), 8, 8, -10);
    push.pelvis.z -= 0.08f;
    push = arms(push, {-0.05f, -0.60f, 1.24f}, {0.07f, -0.60f, 1.26f});
    push.elbowHint[R] = {-1, 0.2f, -0.3f};
    push.elbowHint[L] = {1, 0.2f, -0.3f};
    push.rot[kHandR] = {-60, 0, 0};
    push.rot[kHandL] = {-60, 0, 0};
    push = legs(push, {-0.22f, 0.16f, 0.08f}, {0.22f, -0.20f, 0.08f});
    Pose full = push;
    full.wrist[R].y = full.wrist[L].y = -0.66f;
    // The key on 64 puts 70 percent of the push into the first two of the five frames from 62 to
    // 67. The equal poses on 67 and 70 hold the arms out.
    t.key(59, wind).key(62, windMax).key(64, blend(windMax, push, 0.7f)).key(67, full).key(70, full);
    t.key(73, blend(g, full, 0.5f)).key(76, g).key(79, g);
    return t;
}

// ---- dash ----------------------------------------------------------------

Timeline dashes() {
    Timeline t(50);
    Pose g = guardPose();
    t.key(0, g).key(31, g);
    Pose go = lean(g, 18, 10, -18);
    go.pelvis.z -= 0.08f;
    go = arms(go, {-0.30f, 0.30f, 1.00f}, {0.30f, 0.28f, 1.02f});
    go.elbowHint[R] = {-0.5f, 0.5f, 1};
    go.elbowHint[L] = {0.5f, 0.5f, 1};
    go = legs(go, {-0.15f, 0.38f, 0.18f}, {0.14f, -0.26f, 0.08f});
    go.footRot[R] = {50, 0, -5};
    // Built on go, so the leans add up: spine 18 + 6 = 24 and chest 10 + 4 = 14 over the guard.
    Pose glide = lean(go, 6, 4, -4);
    glide.ankle[R] = {-0.15f, 0.46f, 0.24f};
    t.key(32, blend(g, go, 0.5f)).key(34, go).key(36, glide).key(38, glide);
    // Braking: lean back, feet skid wide, arms out, then back into guard.
    Pose brake = lean(g, -12, -6, 8);
    brake.pelvis.z -= 0.12f;
    brake = legs(brake, {-0.24f, -0.22f, 0.08f}, {0.22f, 0.20f, 0.08f});
    brake.footRot[R] = {-20, 0, -15};
    brake = arms(brake, {-0.42f, -0.10f, 1.18f}, {0.42f, -0.06f, 1.20f});
    brake.elbowHint[R] = {-1, 0.3f, -0.3f};
    brake.elbowHint[L] = {1, 0.3f, -0.3f};
    t.key(39, brake).key(42, blend(brake, g, 0.4f)).key(46, g).key(49, g);
    return t;
}

}  // namespace

std::vector<Motion> buildMotions() {
    // In the fighter definition's animation order; the frame layout of each
    // follows the rows of its action-state table that use it.
    const Timeline timelines[kActorAnimCount] = {movesA(),  bodyFalls(), throws(),    kicks(),       dashes(),
                                                 punches(), kicks(),     standLoop(), hitReactions()};
    std::vector<Motion> m;
    // The index ties each timeline to its name, so both lists must keep the same order. kicks()
    // fills two places, which therefore have the same frames.
    for (int i = 0; i < kActorAnimCount; ++i) m.push_back({actoranimnames[i], timelines[i]});
    return m;
}

// The skeletons of all frames are worked out once and kept, because the bounds precede the frame
// data in the text and both need them.
std::string motionMd5Anim(const Timeline& t, int frameRate) {
    const auto& J = joints();
    std::string out;
    char line[256];
    const int comps = kJointCount * 6;
    std::snprintf(line, sizeof line,
                  "MD5Version 10\ncommandline \"kestu_assetgen fighter motion\"\n\nnumFrames %d\nnumJoints %d\n"
                  "frameRate %d\nnumAnimatedComponents %d\n\nhierarchy {\n",
                  t.frames(), int(kJointCount), frameRate, comps);
    out += line;
    for (int j = 0; j < kJointCount; ++j) {
        // 63 sets all six flag bits: position x, y, z and rotation x, y, z vary. Each joint
        // therefore owns six values from j * 6 on; joint 2 reads from 12.
        std::snprintf(line, sizeof line, "\t\"%s\"\t%d 63 %d\n", J[j].name, J[j].parent, j * 6);
        out += line;
    }
    std::vector<Skeleton> frames;
    frames.reserve(t.frames());
    for (int f = 0; f < t.frames(); ++f) frames.push_back(evaluate(t.at(f)));
    out += "}\n\nbounds {\n";
    // One box per frame around the joints, started from joint 0 so that it is not stretched to the
    // origin. The padding stops at the floor: a lowest joint at 0.08 gives 0, not -0.02.
    for (const Skeleton& s : frames) {
        V3 mn = s.pos[0], mx = s.pos[0];
        for (int j = 0; j < kJointCount; ++j) {
            mn = {std::min(mn.x, s.pos[j].x), std::min(mn.y, s.pos[j].y), std::min(mn.z, s.pos[j].z)};
            mx = {std::max(mx.x, s.pos[j].x), std::max(mx.y, s.pos[j].y), std::max(mx.z, s.pos[j].z)};
        }
        // Joints sit inside the flesh: pad by the head and fist sizes.
        std::snprintf(line, sizeof line, "\t( %.6f %.6f %.6f ) ( %.6f %.6f %.6f )\n", mn.x - 0.15f, mn.y - 0.15f,
                      std::max(0.0f, mn.z - 0.1f), mx.x + 0.15f, mx.y + 0.15f, mx.z + 0.3f);
        out += line;
    }
    out += "}\n\nbaseframe {\n";
    Skeleton bind = bindSkeleton();
    for (int j = 0; j < kJointCount; ++j) {
        Quat q = negW(bind.localRot[j]);
        std::snprintf(line, sizeof line, "\t( %.6f %.6f %.6f ) ( %.6f %.6f %.6f )\n", bind.localPos[j].x,
                      bind.localPos[j].y, bind.localPos[j].z, q.x, q.y, q.z);
        out += line;
    }
    out += "}\n";
    for (int f = 0; f < t.frames(); ++f) {
        std::snprintf(line, sizeof line, "\nframe %d {\n", f);
        out += line;
        const Skeleton& s = frames[f];
        // The values have to follow the joint order and the flag order announced in the hierarchy,
        // position before rotation, or readers would put them on the wrong channel.
        for (int j = 0; j < kJointCount; ++j) {
            Quat q = negW(s.localRot[j]);
            std::snprintf(line, sizeof line, "\t%.6f %.6f %.6f %.6f %.6f %.6f\n", s.localPos[j].x, s.localPos[j].y,
                          s.localPos[j].z, q.x, q.y, q.z);
            out += line;
        }
        out += "}\n";
    }
    return out;
}

}  // namespace fighter
}  // namespace assetgen
