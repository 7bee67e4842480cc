/*
 * Draws cards whose mesh slots name models, then switches slots, moves the object or unloads
 * geometry and looks at what is left. Most checks read pixels after Show or Shoot; the culling
 * test asks the mesh itself whether it joined a rendering list.
 */
#include "engine/objects/view/GMesh.h"

#include "engine/objects/view/GCamera.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "tests/support/engine/CardStage.h"

namespace {

using disc::Mesh;

constexpr auto At = CardStage::At;
constexpr GXColor kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// The offset is part of the model, so an object's scale moves the wing as well: 10 at scale 2 is
// drawn around x 20.
disc::Model Wing(float x)
{
    return {"wing", {{Mesh::Rectangle(4, 4).Move({x, 0, 0}).Tint(Color::Blue), "solid"}}};
}

TEST(MeshObject, ShowsTheSubMeshesThatAreNamedAndOn)
{
    CardStage stage;
    stage.LoadModels({Wing(10)}, {});
    // Slot 3 names a model that was not loaded and must not keep slot 8 from showing.
    stage.Card("red", 0, 0, 0, {{"mesh8", "wing"}, {"mesh3", "unknown"}}).Set("sx", 2.0f);
    host::Picture picture = stage.Show();
    EXPECT_TRUE(IsNearRgb(At(picture, 3.8f, 0), kRed));
    EXPECT_TRUE(IsNearRgb(At(picture, 20, 0), kBlue));

    GObject& object = stage.Obj("card0");
    object.SetAttrib("mesh0", "green");
    object.SetAttrib("ern8", 0);
    picture = stage.Shoot();
    EXPECT_TRUE(IsNearRgb(At(picture, 0, 0), kGreen));
    EXPECT_TRUE(IsNearRgb(At(picture, 20, 0), kBlack));

    object.SetAttrib("mesh0", "");
    EXPECT_TRUE(IsNearRgb(At(stage.Shoot(), 0, 0), kBlack));
    EXPECT_TRUE(object.HasAttribute("mTint") && object.HasAttribute("mTint8") && !object.HasAttribute("mTint0"));
}

TEST(MeshObject, IsCulledByTheScaledBoundsOfWhatIsOn)
{
    const struct {
        float x, scale;
        // The card reaches 2 units to each side and the view ends between x 31 and 33. At 35 the
        // card begins at 33 and is left out, but at scale 2 it begins at 31. The wing, 10 to the
        // left, would be in view at 35 but is off; at 40 it is on and brings the object in.
        bool wing, submitted;
    } cases[] = {{33, 1, false, true}, {35, 1, false, false}, {35, 2, false, true}, {40, 1, true, true}};

    CardStage stage;
    stage.LoadModels({Wing(-10)}, {});
    stage.Card("red", 0, 0, 0, {{"mesh1", "wing"}});
    stage.Load(stage.scene);
    GObject& object = stage.Obj("card0");
    for (const auto& c : cases) {
        object.SetAttrib("tx", c.x);
        object.SetAttrib("sx", c.scale);
        object.SetAttrib("ern1", c.wing);
        IRenderingList& list = stage.StartList();
        const GFrustum& frustum = GFn_Camera(stage.Obj("camera")).Data().frustum;
        EXPECT_EQ(GFn_Mesh(object).add2RenderingList(list, frustum, false), c.submitted) << c.x;
    }
}

TEST(MeshObject, VanishesWithItsGeometrySetAndNoOther)
{
    CardStage stage;
    stage.LoadModels({Wing(0)}, {});
    stage.Card("red", -5, 0, 0);
    stage.Card("wing", 5, 0, 0);
    stage.Show();

    g_App->geoMgr->UnloadGeoSet("cards");
    // Another set arrives after the unloading, yet the red card must stay empty and not pick up
    // the new geometry.
    stage.LoadModels({Wing(0)}, {}, "more");
    const host::Picture picture = stage.Shoot();
    EXPECT_TRUE(IsNearRgb(At(picture, -5, 0), kBlack));
    EXPECT_TRUE(IsNearRgb(At(picture, 5, 0), kBlue));
}

}  // namespace
