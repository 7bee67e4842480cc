/*
 * Builds simple debugging shapes as triangle or line meshes. The cube and the sphere are each one
 * mesh for all users: Acquire fills it for the first and counts the others, and Release unbinds it
 * when the count is back at zero. Each successful allocMesh therefore needs one releaseMesh. Line
 * sets are not shared, and grow by one line per call.
 */
#include "engine/services/render/GPolyShapes.h"

#include "platform/util/math/Math.h"
#include "platform/util/math/Math3D.h"

namespace {

constexpr uint32_t kShapeComponents = kWithPosition | kWithNormal;

constexpr int32_t kCubeTriangles = 12;

constexpr int kSphereBands = 15;
constexpr int kSphereSteps = 15;
// The first and the last band have one triangle per step and the 13 between them two: (1 + 1 + 26)
// * 15 = 420. This must match what AddSphere adds.
constexpr int32_t kSphereTriangles = 2 * (kSphereBands - 1) * kSphereSteps;

void AddCube(IMesh& mesh)
{
    constexpr Vector2 kFaceCorners[] = {{-1, -1}, {1, -1}, {-1, 1}, {-1, 1}, {1, -1}, {1, 1}};
    constexpr Vector3 kAxes[] = {Vector3::ZAXIS, Vector3::XAXIS, Vector3::YAXIS};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            const Vector3 normal = kAxes[axis] * sign;
            const Vector3 right = kAxes[(axis + 1) % 3];
            // Taking up from the signed normal turns it round on the opposite face, which keeps
            // the winding the same as seen from outside.
            const Vector3 up = Cross(normal, right);
            for (const Vector2& corner : kFaceCorners)
                mesh.addVertex({0.5f * (normal + corner.x * right + corner.y * up), normal}, kShapeComponents);
        }
    }
}

void AddSphere(IMesh& mesh)
{
    const auto add = [&mesh](int band, int step) {
        Vector3 point;
        // Band 0 lies at -90 degrees, band 5 at -30 and band 15 at 90. The remainder makes step 15
        // repeat step 0 exactly, so the seam closes without a gap.
        Math3D::SphericalToWorld(point, 1.0f, Math::Pi * band / kSphereBands - Math::HalfPi,
                                 Math::TwoPi * (step % kSphereSteps) / kSphereSteps);
        mesh.addVertex({point, point}, kShapeComponents);
    };
    // At each pole one triangle of every pair would have no area.
    for (int band = 0; band < kSphereBands; ++band) {
        for (int step = 0; step < kSphereSteps; ++step) {
            if (band > 0) {
                add(band, step);
                add(band + 1, step);
                add(band, step + 1);
            }
            if (band < kSphereBands - 1) {
                add(band, step + 1);
                add(band + 1, step);
                add(band + 1, step + 1);
            }
        }
    }
}

}  // namespace

IMesh* GPoly_Shared::Acquire(int32_t triangles, void (*addVertices)(IMesh&))
{
    if (m_iCount == 0) {
        if (!m_mesh.createNewMesh(IMeshKind::Triangles, triangles, kShapeComponents))
            return nullptr;
        m_mesh.lockVertexBuffer();
        addVertices(m_mesh);
        m_mesh.unlockVertexBuffer();
    }
    // Counted only after success, so a failed first call leaves zero and the next one tries to
    // build again.
    ++m_iCount;
    return &m_mesh;
}

void GPoly_Shared::Release()
{
    if (m_iCount > 0 && --m_iCount == 0)
        m_mesh.unbindMesh();
}

IMesh* GPoly_Cube::allocMesh(int32_t)
{
    return m_IfCubeMesh.Acquire(kCubeTriangles, AddCube);
}

IMesh* GPoly_Sphere::allocMesh(int32_t)
{
    return m_IfSphereMesh.Acquire(kSphereTriangles, AddSphere);
}

bool GPoly_LineSet::addLine(const Vector3& from, const Vector3& to, Color color)
{
    lockVertexBuffer();
    // The result is kept until after the unlock, so a full set is unlocked too.
    const bool added = addVertex({.position = from, .color = color}, kWithPosition | kWithColor) &&
                       addVertex({.position = to, .color = color}, kWithPosition | kWithColor);
    unlockVertexBuffer();
    return added;
}
