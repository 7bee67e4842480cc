#include "engine/core/loading/GLoadScene.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/core/loading/GSceneFile.h"
#include "engine/script/GInterpolator.h"
#include "engine/script/GSequence_Player.h"
#include "engine/script/GTweakVSL.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"

#include <string>
#include <utility>

namespace {

struct SPendingLoad {
    bool requested = false;
    char name[kEngineNameSize] = {};
};

PerScope<SPendingLoad> g_pendingLoads;

/// Empties a scope whose objects never got their "onLoad", and so must not get their "onUnld".
void Discard(GScope scope)
{
    g_scopes[scope]->GetRootObject()->SetAttrib_Bool("objActv", false);
    GReset(scope);
}

bool ReadScene(GScope scope, std::string_view name)
{
    const std::string path = "Scripts/" + std::string(name) + ".blo";
    const FileData data = FileReader(kDiscDevice, "DATA_WII", path.c_str()).ReadAll();
    if (!data)
        return false;

    ByteReader file(data.Bytes());
    if (GReadSceneFile(file, *g_scopes[scope]))
        return true;
    ReportBadFile(path, file.Error());
    Discard(scope);
    return false;
}

void ChangeScene(GScope scope, std::string_view name)
{
    g_App->fileIO->keepInputAlive = true;

    if (scope == GScope::World) {
        g_sequencePlayer.Reset();
        g_actionRegistry.Reset_ForScene(nullptr);
    }
    GSceneRoot& root = *g_scopes[scope];
    g_interpolator.StopInterpolations(&root);
    root.CleanObjectDependencies();
    GResetDelete(scope);

    GResetCreate(scope);
    GLoadScene(scope, name);

    g_App->fileIO->keepInputAlive = false;
}

}  // namespace

bool GLoadScene(GScope scope, std::string_view name)
{
    GSceneRoot& root = *g_scopes[scope];
    root.SetName(name);
    if (!ReadScene(scope, name))
        return false;

    root.GetRootObject()->Update(0.0f, SEngineTime{});
    root.GetRootObject()->OnLoad();
    return true;
}

void GLoadScene_WaitForUpdate(GScope scope, std::string_view name)
{
    if (name.size() >= kEngineNameSize)
        return;
    g_pendingLoads[scope].requested = true;
    SetEngineName(g_pendingLoads[scope].name, name);
}

void GLoadPendingScenes()
{
    for (const GScope scope : kScopes) {
        // Taken out first: the scripts that a change runs may ask for the next one.
        const SPendingLoad load = std::exchange(g_pendingLoads[scope], {});
        if (load.requested)
            ChangeScene(scope, load.name);
    }
}
