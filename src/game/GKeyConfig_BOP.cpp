#include "game/GKeyConfig_BOP.h"

#include "game/GameCallbacks.h"

// Sets just these two callbacks: the record is bound for scripts and has no update or drawing of
// its own.
const GDataSetCallbacks GKeyConfig_BOP::m_callbacks = {
    .Register = RegisterThrough<GFn_KeyConfig_BOP>,
    .GetPriority = GFn_KeyConfig_BOP::GetPriority,
};

void GFn_KeyConfig_BOP::Register()
{
    Bind("pDrop", Data().drop);
    Bind("pType", Data().type);
    Object().RegisterBehavior("kcFire");
}
