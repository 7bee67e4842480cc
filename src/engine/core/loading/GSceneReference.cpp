/*
 * The constructors settle once which root a reference means, and each lookup then searches that
 * root alone.
 */
#include "engine/core/loading/GSceneReference.h"

#include "engine/core/GSceneRoot.h"

GSceneReference::GSceneReference(GSceneRoot& from, std::string_view text)
{
    // Only the first colon divides: "World_Stage:a:b" looks for "a:b". Without one the root stays
    // null, so HasScene is false.
    if (const size_t colon = text.find(':'); colon != text.npos)
        *this = {from, text.substr(0, colon), text.substr(colon + 1)};
}

GSceneReference::GSceneReference(GSceneRoot& from, std::string_view scene, std::string_view name)
    : m_root(scene == from.GetName() ? &from : from.GetSibling(scene)), m_name(name)
{}

GObject* GSceneReference::Object() const
{
    return m_root ? m_root->GetObj(m_name) : nullptr;
}

GSequence* GSceneReference::Sequence() const
{
    return m_root ? m_root->GetSequence(m_name) : nullptr;
}

GScript* GSceneReference::Script() const
{
    return m_root ? m_root->GetScript(m_name) : nullptr;
}
