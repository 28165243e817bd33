#pragma once
// Builds static meshes and writes them as fixmesh text. Triangles are added
// counter-clockwise seen from outside (the usual front-face rule, +Z up,
// right-handed); the writer emits them reversed because the game's reader
// reverses every triangle again when it loads the file.
#include <string>
#include <vector>

namespace assetgen {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// A rectangle of texture space: u0,v0 is the top-left of the picture, v grows downwards
// (texture rows are stored top first).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
// A UV rectangle from pixel coordinates of a texture of the given size.
UvRect uvPixels(float x0, float y0, float x1, float y1, float texW, float texH);

// Affine 3x4 transform (rotation/scale in m[0..8] row-major, translation t).
struct Xform {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vec3 t;
    static Xform translate(float x, float y, float z);
    static Xform scale(float sx, float sy, float sz);
    static Xform rotateX(float rad);
    static Xform rotateY(float rad);
    static Xform rotateZ(float rad);
    Xform operator*(const Xform& o) const;  // this after o
    Vec3 apply(const Vec3& p) const;
};

class MeshBuilder {
public:
    struct Vertex {
        Vec3 p;
        float u = 0, v = 0;
    };

    // Transform applied to everything added from now on (not to vertices already added).
    void setTransform(const Xform& x) { xf_ = x; }
    void resetTransform() { xf_ = Xform(); }
    const Xform& transform() const { return xf_; }

    int addVertex(Vec3 p, float u, float v);  // transformed by the current transform
    void addTriangle(int a, int b, int c);    // counter-clockwise from the visible side

    // A quad a,b,c,d counter-clockwise seen from its front; uv maps a=(u0,v1) b=(u1,v1)
    // c=(u1,v0) d=(u0,v0), i.e. a is the picture's bottom-left, c its top-right.
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, UvRect uv);
    // Axis-aligned box from min to max with outward faces. Picture orientation: side faces
    // are upright (picture top at +Z); top and bottom faces have picture top towards +Y.
    // Faces in `faces` order: +X, -X, +Y, -Y, +Z (top), -Z (bottom).
    enum Face { PosX = 0, NegX, PosY, NegY, Top, Bottom };
    void addBox(Vec3 mn, Vec3 mx, const UvRect uv[6], bool withBottom = true);
    void addBox(Vec3 mn, Vec3 mx, UvRect all, bool withBottom = true);
    // Upright cylinder (axis Z) centred at (cx, cy) from z0 to z1. The side wraps uv `side`
    // horizontally once around, the caps map a disc inscribed in their rectangles.
    void addCylinder(float cx, float cy, float z0, float z1, float radius, int segments, UvRect side, UvRect top,
                     UvRect bottom, bool capTop = true, bool capBottom = true);
    // Cone/frustum variant: different radii at bottom and top.
    void addFrustum(float cx, float cy, float z0, float z1, float r0, float r1, int segments, UvRect side, UvRect top,
                    UvRect bottom, bool capTop = true, bool capBottom = true);
    // UV sphere (or ellipsoid with radii rx, ry, rz); uv wraps longitude across u and
    // latitude from top (v0) to bottom (v1).
    void addSphere(Vec3 centre, float rx, float ry, float rz, int slices, int stacks, UvRect uv);

    // Appends another builder's geometry (transformed by the current transform).
    void append(const MeshBuilder& other);

    const std::vector<Vertex>& vertices() const { return verts_; }
    const std::vector<int>& indices() const { return idx_; }
    // Axis-aligned bounding box of all vertices (zero box when empty).
    void bounds(Vec3& mn, Vec3& mx) const;

    // The fixmesh text: "N", N "x, y, z", N "u, v", "M", M/3 "i0, i1, i2" (reversed winding).
    std::string toFixmesh() const;

private:
    Xform xf_;
    std::vector<Vertex> verts_;
    std::vector<int> idx_;
};

}  // namespace assetgen
