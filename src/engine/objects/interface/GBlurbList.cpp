/*
 * Keeps a text's blurbs in order, each with its own allocated copy of the characters, which Insert
 * makes and Clear releases.
 */
#include "engine/objects/interface/GBlurbList.h"

#include "platform/util/String.h"

#include <utility>

void GBlurbList::Init(const AllocHooks& hooks)
{
    m_hooks = &hooks;
    m_blurbs.Init(hooks);
}

void GBlurbList::Clear()
{
    for (const _GTEXT_BLURB& blurb : m_blurbs)
        m_hooks->release(blurb.text);
    m_blurbs.Clear();
}

void GBlurbList::Destroy()
{
    Clear();
    m_blurbs.Destroy();
}

bool GBlurbList::Insert(int32_t index, _GTEXT_BLURB blurb, std::string_view text)
{
    const size_t size = blurb.IsLive() ? _GTEXT_BLURB::kValueSize : text.size() + 1;
    // Room for the node is secured first, so that the text is not allocated for a blurb that the
    // list cannot take.
    blurb.text = m_blurbs.MakeRoom() ? static_cast<char*>(m_hooks->allocate(size)) : nullptr;
    if (!blurb.text)
        return false;
    String::Copy({blurb.text, size}, text);

    m_blurbs.Append(blurb);
    for (int32_t at = GetCount() - 1; at > index; --at)
        std::swap((*this)[at], (*this)[at - 1]);
    return true;
}
