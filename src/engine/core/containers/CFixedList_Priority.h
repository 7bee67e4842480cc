#pragma once

#include "engine/core/containers/CFixedList.h"

/// The storage of a priority queue. It can be sized and released; nothing in the engine queues anything in it.
template <class T, int32_t N>
class CFixedList_Priority {
public:
    void Init(const AllocHooks& hooks = kMainHeapHooks)
    {
        m_canAllocate = hooks.allocate != nullptr;
        m_storage.Init(hooks);
    }

    /// As CFixedList::Create.
    bool Create(int32_t capacity = N)
    {
        if (!m_canAllocate)
            std::printf("BAOOYAAA_PRIORITY!!!\n");
        return m_canAllocate && m_storage.Create(capacity);
    }

    void Destroy() { m_storage.Destroy(); }
    int32_t GetMaxCount() const { return m_storage.GetMaxCount(); }

private:
    CFixedList<T, N> m_storage;
    bool m_canAllocate = true;
};
