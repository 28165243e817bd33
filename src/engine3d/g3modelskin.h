#pragma once
#include <cstdint>
#include "core/graphobj.h"

class cG3DefModelSkin;
class cG3DefModelSkeleton;
class cG3ModelSkeleton;
class cGraph;

// Skinned vertex positions of one fighter: one position array per mesh of the
// definition skin it was made for.
class cG3ModelSkin : public cGraphObj {
public:
    float (**positions)[3] = nullptr;  // per mesh, numverts[m] entries
    int32_t* numverts = nullptr;
    int32_t num_meshes = 0;

    cG3ModelSkin(const char* n, const cG3DefModelSkin& defSkin);

    // Positions of every vertex from the skeleton's joints (whose matrices it
    // fills): for each, the bias-weighted sum of its weights placed by their
    // joints, or the position of the earlier vertex its dup names. Weights
    // naming a joint the skeleton lacks, and weight ranges outside the mesh, add
    // nothing. Meshes with a skinning layout (cG3DefModelSkin::optimize) go
    // through it, the others vertex by vertex; both give the same positions.
    void modifyskin(const cG3DefModelSkin& defSkin, cG3ModelSkeleton& skeleton);
    // The same, always vertex by vertex: the reference for the layout.
    void modifyskinvertexwise(const cG3DefModelSkin& defSkin, cG3ModelSkeleton& skeleton);
    // Joint-space weight normals of defSkin from this skin's (bind-pose) positions.
    void GenerateLightingInfo(cG3DefModelSkin& defSkin, const cG3DefModelSkeleton& bindSkeleton);
    // One indexed triangle-list draw per mesh; binds no texture, sets no matrix.
    void draw(cGraph& graph, const cG3DefModelSkin& defSkin);

protected:
    ~cG3ModelSkin() override;
};
