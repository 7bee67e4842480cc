#include "engine/core/containers/AllocHooks.h"

#include "platform/core/ZRApp.h"
#include "platform/core/ZRMemory.h"

void* Malloc_Helper(size_t size)
{
    return g_App->GetMainHeap()->InternalMalloc(size);
}

void* Realloc_Helper(void* memory, size_t size)
{
    return g_App->GetMainHeap()->InternalRealloc(memory, size);
}

void Free_Helper(void* memory)
{
    if (g_App && g_App->GetMainHeap())
        g_App->GetMainHeap()->Free(memory);
}
