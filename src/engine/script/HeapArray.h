#pragma once

#include "engine/core/AllocHooks.h"

#include <cstdint>
#include <memory>

/// An array on the main heap that is sized once, so that its elements never move.
template <class T>
class HeapArray {
public:
    HeapArray() = default;
    HeapArray(const HeapArray&) = delete;
    HeapArray& operator=(const HeapArray&) = delete;
    ~HeapArray() { Destroy(); }

    /// Replaces the contents by `count` new elements. False, with the array empty, if there is no memory.
    bool Create(int32_t count)
    {
        Destroy();
        if (count > 0)
            m_elements = static_cast<T*>(Malloc_Helper(count * sizeof(T)));
        m_count = m_elements ? count : 0;
        std::uninitialized_value_construct_n(m_elements, m_count);
        return m_count == count;
    }

    void Destroy()
    {
        std::destroy_n(m_elements, m_count);
        Free_Helper(m_elements);
        m_elements = nullptr;
        m_count = 0;
    }

    int32_t GetCount() const { return m_count; }
    T& operator[](int32_t index) { return m_elements[index]; }
    const T& operator[](int32_t index) const { return m_elements[index]; }

    T* begin() { return m_elements; }
    T* end() { return m_elements + m_count; }
    const T* begin() const { return m_elements; }
    const T* end() const { return m_elements + m_count; }

private:
    T* m_elements = nullptr;
    int32_t m_count = 0;
};
