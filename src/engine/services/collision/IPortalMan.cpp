#include "engine/services/collision/IPortalMan.h"

#include "engine/services/scene/GSceneMan.h"
#include "platform/util/String.h"

#include <algorithm>

namespace {

bool ComesBefore(const IPortal& a, const IPortal& b)
{
    return String::Strcmp(a.roomName, b.roomName) < 0;
}

/// Sorts portals `first` to `last` by their rooms' names. The pivot is the first of each range, and the way in which
/// this quicksort shuffles the portals of one room decides the order in which the portal walk takes them.
void q_sort_inc(IPortal* items, int32_t first, int32_t last)
{
    // The two parts are independent, so the longer one can be a loop, which keeps the stack shallow.
    while (first < last) {
        const IPortal pivot = items[first];
        int32_t l = first;
        int32_t r = last;
        while (l < r) {
            while (!ComesBefore(items[r], pivot) && l < r)
                --r;
            if (l != r)
                items[l++] = items[r];
            while (!ComesBefore(pivot, items[l]) && l < r)
                ++l;
            if (l != r)
                items[r--] = items[l];
        }
        items[l] = pivot;
        if (l - first < last - l) {
            q_sort_inc(items, first, l - 1);
            first = l + 1;
        } else {
            q_sort_inc(items, l + 1, last);
            last = l - 1;
        }
    }
}

}  // namespace

bool IPortalMan::setPortal(std::span<IPortal> portals) const
{
    if (portals.empty()) {
        gSceneMan.clearPortal();
        return false;
    }

    const auto roomOf = [](const IPortal& portal) { return std::string_view(portal.roomName); };
    q_sort_inc(portals.data(), 0, static_cast<int32_t>(portals.size()) - 1);
    while (!portals.empty()) {
        const std::string_view room = roomOf(portals.front());
        const size_t count = std::ranges::upper_bound(portals, room, {}, roomOf) - portals.begin();
        gSceneMan.setPortal(room, portals.first(count));
        portals = portals.subspan(count);
    }
    return true;
}

int32_t IPortalMan::getRoomID(std::string_view name) const
{
    return gSceneMan.getRoomID(name);
}
