/*
 * Empties a root's scripts in two steps: the scripts of sibling roots clear the parameters that
 * name its assets, and then its own scripts are deleted. GScript::Delete comes back to
 * DeleteControl for each block it created.
 */
#include "engine/script/GTweakVSL_Manager.h"

#include "engine/core/GSceneRoot.h"
#include "engine/script/ScriptBlocks.h"

#include <type_traits>
#include <variant>

void GTweakVSL_Manager::ResetDelete()
{
    GSceneRoot& root = m_scripts.GetRoot();
    // Has to come before DeleteAll, because the check reads the root out of each named asset,
    // which must still exist.
    for (GSceneRoot* sibling : root.GetSiblings()) {
        if (GTweakVSL_Manager* manager = sibling->GetScriptManager()) {
            for (GScript& script : manager->m_scripts)
                script.ForgetAssetsOf(root);
        }
    }
    m_scripts.DeleteAll();
}

void GTweakVSL_Manager::DeleteControl(const SControlLink& link) const
{
    if (!link.target)
        return;
    std::visit(
        [this](auto& block) {
            using Block = std::decay_t<decltype(block)>;
            if constexpr (std::is_same_v<Block, GActionBlock_VSL>) {
                for (SAction& action : block.actions) {
                    for (GActionParam& param : action.params) {
                        // Texts live in the root's string pool, so dropping the array alone would
                        // not give them back.
                        if (char** text = param.Get<char*>())
                            m_scripts.GetRoot().DestroyString(*text);
                    }
                }
                block.actions = {};
            } else if constexpr (std::is_same_v<Block, GTimeline_VSL>) {
                block.keys = {};
            } else if constexpr (std::is_same_v<Block, GSplitter_VSL>) {
                block.links = {};
            }
        },
        link.target->block);
}
