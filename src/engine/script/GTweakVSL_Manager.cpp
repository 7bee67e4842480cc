#include "engine/script/GTweakVSL_Manager.h"

#include "engine/core/GSceneRoot.h"

void GTweakVSL_Manager::ResetDelete()
{
    GSceneRoot& root = m_scripts.GetRoot();
    for (GSceneRoot* sibling : root.GetSiblings()) {
        if (GTweakVSL_Manager* manager = sibling->GetScriptManager()) {
            for (GScript& script : manager->m_scripts)
                script.ForgetAssetsOf(root);
        }
    }
    m_scripts.DeleteAll();
}
