/*
 * A ring buffer over slots that the caller supplies and keeps alive. Senders sleep while it is
 * full and receivers while it is empty, each side waking the other.
 */
#include "host/os/OSThread.h"

void OSInitMessageQueue(OSMessageQueue* queue, std::span<OSMessage> slots)
{
    *queue = {.slots = slots};
}

bool OSSendMessage(OSMessageQueue* queue, OSMessage message, OSMessageWait wait)
{
    // A loop, since a wake-up rouses every sleeper and another may take the room first.
    while (queue->count == queue->slots.size()) {
        if (wait == OSMessageWait::NoBlock)
            return false;
        OSSleepThread(&queue->senders);
    }
    // With 4 slots, first 3 and count 2, this is slot 1.
    queue->slots[(queue->first + queue->count) % queue->slots.size()] = message;
    ++queue->count;
    OSWakeupThread(&queue->receivers);
    return true;
}

bool OSReceiveMessage(OSMessageQueue* queue, OSMessage* message, OSMessageWait wait)
{
    while (queue->count == 0) {
        if (wait == OSMessageWait::NoBlock)
            return false;
        OSSleepThread(&queue->receivers);
    }
    *message = queue->slots[queue->first];
    queue->first = (queue->first + 1) % queue->slots.size();
    --queue->count;
    OSWakeupThread(&queue->senders);
    return true;
}
