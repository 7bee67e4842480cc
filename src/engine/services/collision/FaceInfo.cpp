/*
 * Lets an editor show and change the room of a face as a number, a name or a colour. Names come
 * from the collision mesh of the selected object, which is looked up afresh in each call, while
 * number and colour need no selection. The callbacks are handed out together in
 * kRoomNameCallbacks.
 */
#include "engine/services/collision/FaceInfo.h"

#include "engine/objects/physical/GCollisionMesh.h"
#include "engine/services/render/IVertex.h"
#include "platform/util/String.h"

#include <algorithm>

namespace {

constexpr Vector3 _ROOM_COLORS[] = {
    {0.4f, 0.8f, 0.0f}, {0.2f, 0.8f, 0.8f}, {1.0f, 1.0f, 0.6f}, {0.8f, 0.6f, 0.4f}, {0.0f, 0.8f, 0.4f},
    {0.8f, 0.4f, 0.0f}, {0.8f, 0.6f, 0.6f}, {0.6f, 0.6f, 0.8f}, {1.0f, 0.2f, 0.6f}, {0.2f, 1.0f, 0.6f},
    {0.8f, 0.8f, 0.6f}, {0.6f, 1.0f, 1.0f}, {0.6f, 0.8f, 0.8f}, {0.4f, 1.0f, 0.4f}, {1.0f, 0.4f, 0.4f},
    {0.6f, 0.2f, 1.0f}, {0.4f, 0.0f, 0.6f}, {0.4f, 0.6f, 0.4f}, {0.4f, 0.8f, 0.6f}, {0.8f, 0.4f, 0.6f},
    {0.6f, 0.4f, 0.6f}, {1.0f, 0.4f, 1.0f}, {0.2f, 0.2f, 0.6f},
};

// With several selected, the first in pool order counts.
GFn_CollisionMesh _getSelectedCollisionMesh()
{
    for (const auto& pool : g_collisionMeshes) {
        for (const GCollisionMesh& mesh : pool) {
            if (mesh.owner->HasFlag(GObjectFlag::Selected))
                return GFn_CollisionMesh(mesh.owner);
        }
    }
    return {};
}

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

int32_t GetRoomName(const ICOL_FACE_INFO& info)
{
    return info.room;
}

void SetRoomName(ICOL_FACE_INFO& info, int32_t room)
{
    info.room = static_cast<int16_t>(room);
}

void GetRoomNameStr(const ICOL_FACE_INFO& info, std::span<char> text)
{
    // With no mesh selected, `text` is left untouched; a room without a name gives an empty one.
    if (const GFn_CollisionMesh mesh = _getSelectedCollisionMesh()) {
        const char* name = mesh.GetRoomName(info.room);
        String::Copy(text, name ? name : "");
    }
}

void SetRoomNameStr(ICOL_FACE_INFO& info, std::string_view text)
{
    text = text.substr(0, sizeof(GSceneName));
    GFn_CollisionMesh mesh = _getSelectedCollisionMesh();
    // One other character, such as a space, rejects the whole text and the face keeps its room.
    // Emptiness is tested separately because all_of is true for an empty text.
    if (mesh && !text.empty() && std::ranges::all_of(text, IsNameCharacter))
        SetRoomName(info, mesh.AddRoomName(text));
}

Color GetRoomNameColor(const ICOL_FACE_INFO& info)
{
    // Also keeps a negative remainder from indexing the table below.
    if (info.room < 0)
        return Color::White;
    // Colours repeat after 23 rooms: room 25 gets entry 2.
    const Vector3& color = _ROOM_COLORS[info.room % std::ssize(_ROOM_COLORS)];
    return ColorFromFloats(color.x, color.y, color.z, 1.0f);
}

const char* GetPresetRoomNames(int32_t index)
{
    const GFn_CollisionMesh mesh = _getSelectedCollisionMesh();
    // Null also ends the list of presets, so without a selection it is empty.
    return mesh ? mesh.GetRoomName(index) : nullptr;
}

}  // namespace

const SFaceInfoKind::Callbacks kRoomNameCallbacks = {
    .get = GetRoomName,
    .set = SetRoomName,
    .getText = GetRoomNameStr,
    .setText = SetRoomNameStr,
    .getColor = GetRoomNameColor,
    .getPresetName = GetPresetRoomNames,
};
