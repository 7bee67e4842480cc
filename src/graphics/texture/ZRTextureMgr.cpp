/*
 * Keeps the texture sets in one list and makes single textures at run time. Sets enter the list
 * through Keep, whether read from a file or empty. Lookups by name find the indices first and then
 * fetch the pointer through the lookup by index. For a new texture, LayoutOf works out the size,
 * Describe fills in the picture and CreateTexture sets up its HAL texture; the caller owns the
 * result until AddTextureToSet takes it.
 */
#include "graphics/texture/ZRTextureMgr.h"

#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/texture/HALTexture.h"
#include "graphics/texture/Targa.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/Device.h"
#include "platform/storage/FileReader.h"
#include "platform/util/Align.h"
#include "platform/util/Report.h"

#include <cstring>

namespace {

constexpr int32_t kMaxSets = 399;
constexpr const char* kFolder = "DATA_WII/TEXTURES";

/// What a format code says about a picture that is made at run time.
struct ImageLayout {
    uint32_t size;
    uint16_t paletteEntries = 0;
};

// Sizes are in bytes. A picture of 64 x 32 takes 64 * 32 / 2 = 1024 in the first group, with 16
// palette entries, 2048 in the second, with 256, and 4096 in the third.
ImageLayout LayoutOf(TextureFormat format, uint32_t width, uint32_t height)
{
    switch (static_cast<int>(format)) {
    case 1:
    case 3:
    case 5:
        return {width * height / 2, 16};
    case 2:
    case 4:
    case 6:
    case 7:
    case 8:
        return {width * height, 256};
    case 9:
    case 12:
    case 13:
    case 22:
        return {width * height * 2};
    case 14:
        return {width * height * 3};
    case 15:
        // Both sides are first rounded up to multiples of 4: 5 x 5 takes 8 * 8 * 4 = 256 bytes.
        return {AlignUp(width, 4) * AlignUp(height, 4) * 4};
    default:
        return {width};
    }
}

std::unique_ptr<Texture> Describe(const char* name, const TextureInfo& info, const ImageLayout& layout)
{
    auto texture = std::make_unique<Texture>();
    texture->SetName(name);
    texture->SetTarget(info.target);
    // Without data the texels get a size of 0, so the layout's size has to reach the HAL texture
    // separately, as the argument of `Create`.
    texture->GetImage() = {.width = info.width,
                           .height = info.height,
                           .format = info.format,
                           .textureClass = info.textureClass,
                           .palettised = info.palette != nullptr,
                           .mipLevels = 1,
                           .texels = {info.data, info.data ? layout.size : 0},
                           .palette = info.palette,
                           .paletteEntries = info.palette ? layout.paletteEntries : uint16_t{0}};
    texture->SetBPP(info.format);
    return texture;
}

/// Gives the indices of a texture to a caller who wants them, and tells whether there is such a texture.
bool TellIndices(int32_t set, int32_t texture, int32_t* setIndex, int32_t* textureIndex)
{
    // A missing texture hides the set's index too, even when the set itself was found.
    if (setIndex)
        *setIndex = texture < 0 ? -1 : set;
    if (textureIndex)
        *textureIndex = texture;
    return texture >= 0;
}

}  // namespace

bool ZRTextureMgr::Init()
{
    m_sets = NamedList<TextureSet>(kMaxSets + 1);
    return true;
}

bool ZRTextureMgr::Shutdown()
{
    return UnloadAllTextureSets();
}

TextureSet* ZRTextureMgr::LoadTextureSet(const char* device, const char* setName, const char* fileName)
{
    const std::string name = WithExtension(fileName, "TEX");
    FileReader file = FileReader::IfListed(device, kFolder, name.c_str());
    auto set = std::make_unique<TextureSet>(setName);
    if (file && set->Load(file, name.c_str()))
        return Keep(std::move(set));
    // Its textures are then looked for in files of their own.
    LoseNamingFile();
    return nullptr;
}

TextureSet* ZRTextureMgr::CreateTextureSet(const char* name)
{
    auto set = std::make_unique<TextureSet>(name);
    // The lookup uses the name as the set has stored it, cut to 15 characters. Two longer names
    // with the same first 15 therefore count as one, and the second call gives null.
    return FindSet(set->GetName()) ? nullptr : Keep(std::move(set));
}

TextureSet* ZRTextureMgr::Keep(std::unique_ptr<TextureSet> set)
{
    if (m_sets.IsFull())
        Report("no room for the texture set %s", set->GetName());
    // With a full list `Add` gives -1, for which `Get` gives null, and the set is destroyed.
    return m_sets.Get(m_sets.Add(std::move(set)));
}

bool ZRTextureMgr::UnloadTextureSet(std::string_view setName)
{
    // The geometry has to forget the textures while the set still exists, so this comes before the
    // removal. A name without a set is no error.
    if (const TextureSet* set = FindSet(setName))
        g_App->geoMgr->ForgetTextures(*set);
    m_sets.Remove(setName);
    return true;
}

bool ZRTextureMgr::UnloadAllTextureSets()
{
    m_sets.Clear();
    return true;
}

bool ZRTextureMgr::AddTextureToSet(std::string_view setName, std::unique_ptr<Texture> texture, int32_t* setIndex,
                                   int32_t* textureIndex)
{
    int32_t index = -1;
    TextureSet* set = FindSet(setName, &index);
    return TellIndices(index, set && texture ? set->AddTexture(std::move(texture)) : -1, setIndex, textureIndex);
}

Texture* ZRTextureMgr::GetTexture(std::string_view setName, const char* textureName, int32_t* setIndex,
                                  int32_t* textureIndex) const
{
    int32_t set = -1;
    int32_t texture = -1;
    if (const TextureSet* found = FindSet(setName, &set); found && textureName)
        found->FindTexture(textureName, &texture);
    // The index is tested first, because GetTexture would take -1 for the set's last texture.
    return TellIndices(set, texture, setIndex, textureIndex) ? GetTexture(set, texture) : nullptr;
}

Texture* ZRTextureMgr::GetTexture(const char* textureName, int32_t* setIndex, int32_t* textureIndex) const
{
    int32_t set = 0;
    int32_t texture = -1;
    // Each miss leaves `texture` at -1, so when the sets run out both indices are reported as -1,
    // although `set` then equals the count.
    while (textureName && set < m_sets.GetCount() && !m_sets.Get(set)->FindTexture(textureName, &texture))
        ++set;
    return TellIndices(set, texture, setIndex, textureIndex) ? GetTexture(set, texture) : nullptr;
}

Texture* ZRTextureMgr::GetTexture(int32_t setIndex, int32_t textureIndex) const
{
    const TextureSet* set = m_sets.Get(setIndex);
    return set ? set->GetTexture(textureIndex) : nullptr;
}

std::unique_ptr<Texture> ZRTextureMgr::CreateTexture(const char* name, const TextureInfo& info) const
{
    const ImageLayout layout = LayoutOf(info.format, info.width, info.height);
    auto texture = Describe(name, info, layout);
    HALTexture& hal = texture->CreateHAL();
    if (info.create)
        hal.Create(info.target, layout.size, info.keepData);
    return texture;
}

std::unique_ptr<Texture> ZRTextureMgr::CreateCubeTexture(const char* name, const TextureInfo& info) const
{
    constexpr uint32_t kFaces = 6;
    // The faces are measured as one strip, six times as high as wide, and the height is set to a
    // single face's after Describe. For an edge of 10 the RGBA8 size is 10 * 10 * 6 * 4 = 2400
    // bytes, where rounding the strip would give 12 * 60 * 4 = 2880.
    ImageLayout layout = LayoutOf(info.format, info.width, info.width * kFaces);
    if (info.format == TextureFormat::RGBA8)
        layout.size = uint32_t{info.width} * info.width * kFaces * 4;  // the faces are not rounded up to whole tiles
    auto texture = Describe(name, info, layout);
    texture->GetImage().height = info.width;
    texture->CreateHAL();
    return texture;
}

std::unique_ptr<Texture> ZRTextureMgr::CreateNULLTexture(const char* name) const
{
    constexpr int kSide = 8;
    // All bytes are the same, so the order of channels and texels does not matter.
    std::array<uint8_t, kSide * kSide * 4> white;
    white.fill(0xFF);

    auto texture = CreateTexture(name, {.width = kSide, .height = kSide});
    texture->CopyDataToTexture(white.data(), 0, kSide, kSide, 32);
    return texture;
}

std::unique_ptr<Texture> ZRTextureMgr::LoadTextureTGA(const char* fileName, const char* directory,
                                                      const char* textureName) const
{
    const auto load = std::strstr(fileName, ".gz") ? Targa::LoadCompressed : Targa::Load;
    const std::optional<TargaImage> image = load(kDiscDevice, directory, fileName, TargaFormat::ARGB);
    if (!image)
        return nullptr;

    if (image->width <= kMaxTextureSize && image->height <= kMaxTextureSize) {
        auto texture = CreateTexture(textureName, {.width = image->width, .height = image->height});
        if (texture->CopyDataToTexture(image->pixels.data(), 0, image->width, image->height, 32))
            return texture;
    }
    ReportBadFile(fileName, "the image is too large for a texture");
    return nullptr;
}
