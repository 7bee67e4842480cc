/*
 * Loads a small set of flat models once, collects cards in a scene description, and turns that
 * into pictures. Cards are only entries in the description until Show loads it, and StartList
 * needs a scene that is already loaded.
 */
#include "tests/support/engine/CardStage.h"

#include "engine/core/transform/GTransform.h"
#include "engine/objects/view/GCamera.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/render/GRenderGame.h"
#include "engine/services/render/IRenderingEngine.h"

CardStage::CardStage()
{
    const auto card = [](const char* name, Color color, const char* texture) {
        return ::disc::Model{name, {{::disc::Mesh::Rectangle(4, 4).Tint(color), texture}}};
    };
    const auto plain = [](const char* name, Color color) { return ::disc::EncodeTexture(name, {4, 4, color}); };
    // A card's look is its tint together with its texture: "yellow" is a white tint on a yellow
    // texture, and the glass cards share one whose alpha is 128 of 255.
    LoadModels({card("red", Color::Red, "solid"), card("green", Color::Green, "solid"),
                card("blue", Color::Blue, "solid"), card("white", Color::White, "solid"),
                card("yellow", Color::White, "gold"), card("redGlass", Color::Red, "glass"),
                card("greenGlass", Color::Green, "glass"), card("blueGlass", Color::Blue, "glass")},
               {plain("solid", Color::White), plain("gold", Color::Yellow), plain("glass", {255, 255, 255, 128})},
               "cards");
}

disc::scene::Object& CardStage::Card(const char* model, float x, float y, float z,
                                     const ::disc::scene::Properties& mesh)
{
    ::disc::scene::Properties values{{"mesh0", model}, {"meshMt", GMaterial::NonLit}};
    for (const auto& property : mesh) {
        // A property given by the caller replaces the default of the same name, and of two with
        // one name the later stays.
        std::erase_if(values, [&](const auto& value) { return value.name == property.name; });
        values.push_back(property);
    }
    // The counter keeps the names apart: card0, card1 and so on.
    return scene.Add("card" + std::to_string(m_cards++)).At(x, y, z).With("Mesh", values);
}

host::Picture CardStage::Show(int frames)
{
    Load(scene);
    return Shoot(frames);
}

IRenderingList& CardStage::StartList()
{
    Step();
    GDiscardFrame();
    GObject& object = Obj("camera");
    GCamera& record = GFn_Camera(object).Data();
    return *IMidLayer::connectToRenderingEngine().CreateRenderingList(GFn_Transform(object).GetOrientation_Final(),
                                                                      record.target, {0, 0, 640, 528}, record.frustum);
}

GXColor CardStage::At(const host::Picture& picture, float x, float y)
{
    // The origin lies at (320, 264) and a unit is 10 pixels. Rows count downwards, so y is
    // subtracted: the point (2, 3) is read at (340, 234).
    return picture.At(320 + Saturate(10 * x), 264 - Saturate(10 * y));
}
