/*
 * Lends the host temporary folders where the settings name none, and removes them only after it
 * stops.
 */
#include "tests/support/TestHost.h"

TestHost::TestHost(host::Settings settings)
{
    disc.MakeFolder("DATA_WII");
    if (settings.discFolder.empty())
        settings.discFolder = disc.Path();
    if (settings.saveFolder.empty())
        settings.saveFolder = saves.Path();
    host::Start(settings);
}

TestHost::~TestHost()
{
    host::Stop();
}
