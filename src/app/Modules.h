#pragma once

#include <cstdint>

/// Makes the two heaps, then creates every service in its slot of g_App. ZRApp::Init is what starts them.
void SystemStartupModules(uint32_t mainHeapSize, uint32_t secondHeapSize);

/// Deletes every service that exists, except the memory manager.
void SystemClosedownModules();

/// Frees the heaps and deletes the memory manager, if it exists.
void SystemClosedownMemory();
