#pragma once
// Head and hand attachments of the fighter. Each mesh is modelled in its joint's
// bind frame (model axes: +Z up, facing -Y; head on joint 11, hands on 14 and 17)
// and is drawn with the fighter's outfit texture, so it takes its colours from
// the faces and swatches every outfit texture carries (fighter_body.h).
#include <string>

namespace assetgen {
namespace fighter {

constexpr int kHeadCount = 21;
constexpr int kLeftHandCount = 6;
constexpr int kRightHandCount = 5;
extern const char* const kHeadSuffix[kHeadCount];        // "3_H1" .. "3_H21"
extern const char* const kLeftHandSuffix[kLeftHandCount];  // "", "_sword", ...
extern const char* const kRightHandSuffix[kRightHandCount];

std::string headFixmesh(int index);
std::string handFixmesh(bool left, int index);

}  // namespace fighter
}  // namespace assetgen
