/*
 * Hands the file's status to the disc-error screen, first turning NotFound into Retry in the file
 * itself, where the caller sees it.
 */
#include "platform/storage/ZRDiscError.h"

#include "graphics/display/ZRDisplay.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/HALDiscError.h"
#include "platform/storage/ZR_FP.h"

void ZRDiscError::HandleError(ZR_FP& file)
{
    if (file.status == FileStatus::NotFound)
        file.status = FileStatus::Retry;
    if (g_App->display->GetHAL())
        HALDiscError(file.status).HandleError();
}
