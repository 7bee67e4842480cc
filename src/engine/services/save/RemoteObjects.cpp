// How the debug console reads and changes the attributes of an object.

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/services/save/GLoadSaveMan.h"
#include "engine/services/save/SavedAttributes.h"
#include "platform/util/ByteReader.h"

#include <algorithm>
#include <optional>

namespace {

/// Calls `visit` on each object of that name in each root of that name, in pool order. False when there is none.
template <class Visit>
bool ForEachNamedObject(const char* rootName, const char* objectName, const Visit& visit)
{
    bool found = false;
    for (GSceneRoot* root : g_scopes) {
        if (!EngineNamesMatch(root->GetName(), rootName))
            continue;
        for (GObject& object : root->GetObjectList()) {
            if (EngineNamesMatch(object.GetName(), objectName)) {
                visit(object);
                found = true;
            }
        }
    }
    return found;
}

CDataBuffer& SaveDataBuffer()
{
    if (!gLoadSaveMan.GetDataBuffer())
        gLoadSaveMan.SetDataBuffer(std::make_unique<CDataBuffer>());
    return *gLoadSaveMan.GetDataBuffer();
}

}  // namespace

bool GLoadSaveMan::RemoteObjectRequest(char* reply, const char* rootName, const char* objectName)
{
    CDataBuffer& message = SaveDataBuffer();
    message.Reset();
    message.WriteRawInteger(0);
    uint32_t count = 0;
    const bool found = ForEachNamedObject(rootName, objectName, [&](GObject& object) {
        count += CountAttributes(object, AttributeChoice::Saved);
        WriteAttributes(message, object, AttributeChoice::Saved);
        const uint32_t end = message.GetWritePos();
        message.SetWritePos(0);
        message.WriteRawInteger(count);
        message.SetWritePos(end);
    });

    // The caller's buffer holds one message; a longer answer would run past it, so it is left empty.
    std::fill_n(reply, sizeof(uint32_t), '\0');
    if (message.IsWhole() && message.GetWritePos() <= kObjectMessageSize)
        std::ranges::copy(message.GetDataBuffer(), reply);
    return found;
}

bool GLoadSaveMan::RemoteObjectApply(char* message, const char* rootName, const char* objectName)
{
    CDataBuffer& copy = SaveDataBuffer();
    copy.Reset();
    copy.WriteRawData({reinterpret_cast<const uint8_t*>(message), kObjectMessageSize});
    ByteReader in(copy.GetDataBuffer());
    std::optional<int32_t> count;  // read with the first object's attributes, and used for each object after it
    return ForEachNamedObject(rootName, objectName, [&](GObject& object) {
        const SavedAttributes attributes = count ? ReadAttributes(in, *count) : ReadAttributes(in);
        count = static_cast<int32_t>(attributes.size());
        if (in.Ok())
            ApplyAttributes(attributes, object);
    });
}
