#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/core/transform/GPose.h"
#include "platform/util/math/Matrix4.h"

#include <optional>

/// An object's place in the 3D world.
struct GTransform : GRecord {
    static constexpr const char* m_cSetName = "Transform";
    static const GDataSetCallbacks m_callbacks;

    Matrix4 local = Matrix4::MIDENTITY;  ///< "tx", "ty" and "tz" are its position.
    Matrix4 world = Matrix4::MIDENTITY;
    Matrix4 offset = Matrix4::MIDENTITY;   ///< From the scene file. Comes first for the object and for its children.
    Matrix4 inverse = Matrix4::MIDENTITY;  ///< Of offset * world.
    bool offsetIsIdentity = true;
    bool inverseIsStale = true;
    bool externallyDriven = false;  ///< Physics places it, and its children's world matrices are their local ones.
    bool axesLinked = false;        ///< The three scale factors move together.

    GSetType boundSet = GSetType::None;  ///< The ancestor's set, one of whose parts carries this transform.
    int32_t subObjectIndex = 0;

    SEngineTime timeLastChanged = SEngineTime::Never();
    SEngineTime timeParentLastChanged = SEngineTime::Never();  ///< As it was when `world` was last derived.

    char subObject[32] = {};    ///< "subObj": a set's name, a star and a part's name, as in "Skeletal*hand".
    GObjectRef rotationSource;  ///< "rotObj": its axes replace this transform's world axes.
    Vector3 angles{};           ///< "rx", "ry", "rz", in degrees. Z applies first, then X, then Y.
    Vector3 scale{1, 1, 1};     ///< "sx", "sy", "sz".

    GAttributeIndex positionIndex[3];
    GAttributeIndex angleIndex[3];
    GAttributeIndex scaleIndex[3];
    GAttributeIndex subObjectNameIndex;
};

inline GPools<GTransform, 32> g_transforms;

/// Attributes reach the matrices in the object's next update; the setters here act at once.
class GFn_Transform : public GFunctionSetOf<GTransform, GSetType::Transform, 100> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    /// The transform of the object, or else of its nearest ancestor that has one. Unbound when there is none.
    static GFn_Transform Nearest(GObject* object);

    void Register();
    void Update();
    void HandleCustomTag(const GCustomTag& tag);

    /// Without the offset and the scale.
    const Matrix4& GetOrientation(GSpace space) const { return space == GSpace::World ? Data().world : Data().local; }

    /// With the offset: what renderers, volumes and children see.
    Matrix4 GetOrientation_Final(GSpace space = GSpace::World, GScale scale = GScale::Omit) const;

    /// Takes world points into the object's final, unscaled frame. While that is singular, the last good inverse.
    const Matrix4& getInverseTransform() const;

    Vector3 GetWorldPos() const { return Data().world.Position(); }
    Vector3 GetScale() const { return Data().scale; }
    SEngineTime GetTimeLastChanged() const { return Data().timeLastChanged; }

    /// The Y and Z axes of the local matrix. Writing to one changes nothing else.
    Vector3& GetUp() const { return Data().local.Axis(1); }
    Vector3& GetAt() const { return Data().local.Axis(2); }

    /// Moves the transform in its parent's frame, and its children with it.
    void SetPos(const Vector3& position);

    /// Replaces the local matrix, and derives "rx", "ry" and "rz" from it.
    void SetOrientation(const Matrix4& local, bool updateChildren = true);

    /// Linking also makes the scale factors equal at once.
    void linkAxisScaling(bool link);

    /// Binds to a part of the parent or the grandparent; the name is cut to 31 characters. Returns whether the named
    /// set was found and has parts. IsBound tells whether it had this one.
    bool SetSubObjectString(std::string_view name);
    bool IsBound() const { return Data().boundSet != GSetType::None; }

    /// Binds, and takes the part's present pose out of the local matrix, so that the transform stays where it is.
    /// Nothing happens without a parent.
    void BindKeepingPose(std::string_view name);

    /// Makes the next update derive the world matrix anew.
    void ResetTimeParentLastChanged();

    /// Brings the world matrix up to date. Unless forced, a transform stays as it is when neither it nor its parent
    /// has changed. A child without a transform hides its own children from `updateChildren`.
    void _UpdateWorldOrientation(bool updateChildren, bool force);

private:
    void _UpdateOrientation();
    bool TakeChanges(const GAttributeIndex (&axes)[3]) const;
    bool TakeScaleChanges();
    void SetOffset(const Matrix4& offset);

    bool BindSubObject();
    GFn_Transform FindParent() const;
    bool IsBehind(const GFn_Transform& parent) const;
    std::optional<Matrix4> PoseOfPart(GObject* holder, const GFn_Transform& parent) const;
    Matrix4 FrameOf(const GFn_Transform& parent) const;
    void Follow(const GFn_Transform& parent);
};
