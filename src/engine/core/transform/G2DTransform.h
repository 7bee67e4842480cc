#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/core/transform/GPose.h"
#include "platform/util/math/Matrix3.h"

/// An object's place on the virtual screen, and how far in front it is drawn.
struct G2DTransform : GRecord {
    static constexpr const char* m_cSetName = "2DTransform";
    static const GDataSetCallbacks m_callbacks;

    static constexpr int32_t kMaxPriority = 980;

    Matrix3 local = Matrix3::MIDENTITY;  ///< "2Dtx" and "2Dty" are its position.
    Matrix3 world = Matrix3::MIDENTITY;
    Matrix3 offset = Matrix3::MIDENTITY;  ///< From the scene file. Comes first for the object and for its children.
    float rotation = 0.0f;                ///< "2Drot", in degrees. It turns the opposite way to a 3D "rz".
    Vector2 scale{1, 1};                  ///< "2Dsx", "2Dsy".
    int32_t priority = 1;                 ///< "2DPri".

    GAttributeIndex poseIndex[5];
    GAttributeIndex priorityIndex;
};

inline GPools<G2DTransform, 128> g_2dtransforms;

/// The world matrix is derived in every update, and only then: no setter here changes it.
class GFn_2DTransform : public GFunctionSetOf<G2DTransform, GSetType::Transform2D, 99> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    /// The 2D transform of the object, or else of its nearest ancestor that has one. Unbound when there is none.
    static GFn_2DTransform Nearest(GObject* object);

    void Register();
    void Update();
    void HandleCustomTag(const GCustomTag& tag);

    /// Without the offset and the scale.
    const Matrix3& GetOrientation(GSpace space) const { return space == GSpace::World ? Data().world : Data().local; }

    /// With the offset: what the interface is drawn with.
    Matrix3 GetOrientation_Final(GSpace space = GSpace::World, GScale scale = GScale::Omit) const;

    /// "2Drot" does not follow, so the next change of any attribute of the pose brings back the old axes.
    void SetOrientation(const Matrix3& local) { Data().local = local; }

    /// In the parent's frame.
    Vector2 GetPos() const { return {Data().local[2].x, Data().local[2].y}; }
    void SetPos(const Vector2& position) { Data().local[2] = {position.x, position.y, 1.0f}; }

    Vector2 GetScale() const { return Data().scale; }
    /// Also rebuilds the axes from "2Drot".
    void SetScale(const Vector2& scale);

    int32_t getPriority() const { return Data().priority; }

private:
    void RebuildAxes();
};
