#pragma once
// Head and hand attachments of the fighter. Each mesh is modelled in its joint's
// bind frame (model axes: +Z up, facing -Y; head on joint 11, hands on 14 and 17)
// and is drawn with the fighter's outfit texture, so it takes its colours from
// the faces and swatches every outfit texture carries (fighter_body.h).
#include <string>

#include "fight/base/actortables3.h"
#include "fighter_body.h"

namespace assetgen {
namespace fighter {

// index follows the fighter definition's lists: nameheads for heads,
// namehandls / namehandrs for the left and right hands. kFar cuts the curves
// coarser for fighters drawn small (fighter_body.h).
std::string headFixmesh(int index, BodyDetail detail = BodyDetail::kFull);
std::string handFixmesh(bool left, int index, BodyDetail detail = BodyDetail::kFull);

}  // namespace fighter
}  // namespace assetgen
