// How the debug console reads and changes the attributes of an object.

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/services/save/GLoadSaveMan.h"
#include "engine/services/save/SavedAttributes.h"
#include "platform/util/ByteReader.h"

#include <algorithm>

namespace {

GObject* FindObject(const char* rootName, const char* objectName)
{
    for (const GSceneRoot* root : g_scopes) {
        if (GObject* object = EngineNamesMatch(root->GetName(), rootName) ? root->GetObj(objectName) : nullptr)
            return object;
    }
    return nullptr;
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
    std::fill_n(reply, sizeof(uint32_t), '\0');
    GObject* object = FindObject(rootName, objectName);
    if (!object)
        return false;

    CDataBuffer& message = SaveDataBuffer();
    message.Reset();
    message.WriteRawInteger(CountAttributes(*object, AttributeChoice::Saved));
    WriteAttributes(message, *object, AttributeChoice::Saved);
    if (message.IsWhole() && message.GetWritePos() <= kObjectMessageSize)
        std::ranges::copy(message.GetDataBuffer(), reply);
    return true;
}

bool GLoadSaveMan::RemoteObjectApply(char* message, const char* rootName, const char* objectName)
{
    GObject* object = FindObject(rootName, objectName);
    if (!object)
        return false;

    CDataBuffer& copy = SaveDataBuffer();
    copy.Reset();
    copy.WriteRawData({reinterpret_cast<const uint8_t*>(message), kObjectMessageSize});
    ByteReader in(copy.GetDataBuffer());
    if (const SavedAttributes attributes = ReadAttributes(in); in.Ok())
        ApplyAttributes(attributes, *object);
    return true;
}
