#pragma once

class GActionCall;

/// Bank, effect; and optionally loop, wet, the object at which it sounds, and whether it follows that object.
bool action_PlaySFXBank(const GActionCall& call);
