// Menus and texts.

#include "engine/objects/interface/GSelectableGroup.h"
#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"
#include "engine/services/text/GStringDatabase.h"

namespace {

/// Runs the "chngsel" of MY, if that is a menu, and gives the menu as the script has left it.
GFn_SelectableGroup AnnounceSelectionChange(const GActionCall& call)
{
    if (GFn_SelectableGroup(call.My()))
        call.My()->ExecuteBehavior("chngsel");
    return GFn_SelectableGroup(call.My());
}

bool action_NextMenuItem(const GActionCall& call)
{
    if (GFn_SelectableGroup menu = AnnounceSelectionChange(call))
        menu.MenuNext();
    return true;
}

bool action_PrevMenuItem(const GActionCall& call)
{
    if (GFn_SelectableGroup menu = AnnounceSelectionChange(call))
        menu.MenuPrev();
    return true;
}

/// Block. With two parameters it is the second.
bool action_Load_Text_Block(const GActionCall& call)
{
    gStringDB.loadLocalisedBlock(call.Text(call.Has(1) ? 1 : 0));
    return true;
}

/// Block. Texts that show its strings go on doing so.
bool action_UnLoad_Text_Block(const GActionCall& call)
{
    gStringDB.destroyBlock(call.Text(0));
    return true;
}

/// Object, block, key.
bool action_Set_Text(const GActionCall& call)
{
    if (GObject* object = call.Object(0); object && object->HasSet(GSetType::Text)) {
        object->SetAttrib("blckid", call.Text(1));
        object->SetAttrib("strid", call.Text(2));
    }
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"MENU_NEXT", action_NextMenuItem},
    {"MENU_PREV", action_PrevMenuItem},
    {"LOAD_TXT_BLOCK", action_Load_Text_Block},
    {"UNLOAD_TXT_BLOCK", action_UnLoad_Text_Block},
    {"SET_TEXT", action_Set_Text},
};

}  // namespace

constexpr GActionTable g_interfaceActions = kActions;
