/*
 * Lets scripts start and stop movies: the name is turned into a file name for the system, file
 * access is pointed at the movie folder, and then the player starts.
 */
#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"
#include "platform/core/ZRApp.h"
#include "platform/movie/ZRFmv.h"
#include "platform/storage/ZRFileIO.h"

namespace {

/// The movie's name, and whether a button may cut it short.
bool action_PlayFmv(const GActionCall& call)
{
    char file[kMaxPath];
    ZRFmv::GetFilenameForSystem(call.Text(0), file);
    // Has to precede Play, which is given the file name without the folder.
    g_App->fileIO->SetBasePath(kDiscDevice, kMovieFolder);
    g_App->fmv->Play(kDiscDevice, file, call.Bool(1));
    return true;
}

bool action_StopFmv(const GActionCall&)
{
    g_App->fmv->Stop();
    return true;
}

constexpr GVSLCommand kActions[] = {{"PLAY_FMV", action_PlayFmv}, {"STOP_FMV", action_StopFmv}};

}  // namespace

constexpr GActionTable g_movieActions = kActions;
