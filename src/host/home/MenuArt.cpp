/*
 * Walks the layout file once and sets up a texture over each picture's texels, which must
 * therefore outlive the MenuArt.
 */
#include "host/home/MenuArt.h"

namespace host {

MenuArt::MenuArt(std::span<const uint8_t> file)
{
    constexpr size_t kHeaderSize = 4;
    constexpr uint16_t kLargestSide = 1280;
    for (GXTexObj& picture : m_pictures) {
        if (file.size() < kHeaderSize)
            return;
        const auto width = static_cast<uint16_t>(file[0] << 8 | file[1]);
        const auto height = static_cast<uint16_t>(file[2] << 8 | file[3]);
        file = file.subspan(kHeaderSize);

        const size_t size = GXGetTexBufferSize(width, height, GXTexFormat::IA8);
        // The first bad picture ends the walk, since the next one's start depends on its size. It
        // and all later ones stay without texels, which Find reports as null.
        if (width > kLargestSide || height > kLargestSide || size == 0 || size > file.size())
            return;
        GXInitTexObj(&picture, file.data(), width, height, GXTexFormat::IA8, GXWrapMode::Clamp, GXWrapMode::Clamp,
                     false);
        file = file.subspan(size);
    }
}

const GXTexObj* MenuArt::Find(MenuPicture picture) const
{
    const GXTexObj& texture = m_pictures[static_cast<size_t>(picture)];
    return texture.texels ? &texture : nullptr;
}

}  // namespace host
