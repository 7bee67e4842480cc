/*
 * Turns a recipe into the text of a vertex shader and a fragment shader. GenerateShaders has a
 * StageWriter write the fragment stages first, because the writer notes along the way which
 * channels, coordinates and maps they read. Those notes then decide what both shaders declare,
 * what the vertex shader passes on and which samplers exist. VertexShader continues the main that
 * kVertexPlacement opens, so the expressions it appends can use `point` and `facing`, and it adds
 * the closing brace itself.
 */
#include "host/graphics/pipeline/ShaderSource.h"

#include <cstdarg>
#include <cstdio>

namespace host {
namespace {

// Matrices arrive as rows, which GLSL takes for columns: hence `vector * matrix` throughout.
constexpr const char* kPreamble = R"(#version 330 core
struct Light { vec4 color, position, direction, angleCoefficients, distanceCoefficients; };
layout(std140) uniform Uniforms {
    mat4 projection;
    mat3x4 positionMatrix, normalMatrix, textureMatrices[4];
    Light lights[4];
    vec4 ambient[2], material[2], registers[4], constants[4], texelSizes[4], fogColor, fogRange;
};
)";

// The floors under the divisors keep degenerate input finite: unit turns a zero vector into zero,
// and attenuate divides by at least 1e-6. spot negates its dot product because towards points from
// the surface to the light, against the beam. specular feeds its cosine to both polynomials, where
// spot gives the second one a distance, and takes it as 0 on surfaces that face away from the
// light.
constexpr const char* kVertexFunctions = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 texCoord0;
layout(location = 4) in vec2 texCoord1;

vec3 unit(vec3 v) { return v * inversesqrt(max(dot(v, v), 1e-30)); }
vec3 towards(Light light, vec3 point) { return unit(light.position.xyz - point); }
float lambert(Light light, vec3 point, vec3 facing) { return max(dot(towards(light, point), facing), 0.0); }

float attenuate(Light light, float c, float d) {
    float angular = max(dot(light.angleCoefficients.xyz, vec3(1.0, c, c * c)), 0.0);
    return angular / max(dot(light.distanceCoefficients.xyz, vec3(1.0, d, d * d)), 1e-6);
}
float spot(Light light, vec3 point) {
    float c = max(-dot(towards(light, point), light.direction.xyz), 0.0);
    return attenuate(light, c, distance(light.position.xyz, point));
}
float specular(Light light, vec3 point, vec3 facing) {
    float c = lambert(light, point, facing) > 0.0 ? max(dot(facing, light.direction.xyz), 0.0) : 0.0;
    return attenuate(light, c, c);
}
)";

// The picture is drawn upside down, so that its first row is the top one, as a texture's is. Depth goes from -w..0 to
// a hair inside -w..w: sprites lie exactly on the near plane, and rounding must not clip them.
constexpr const char* kVertexPlacement = R"(void main() {
    vec3 point = vec4(position, 1.0) * positionMatrix;
    vec3 facing = unit(vec4(normal, 0.0) * normalMatrix);
    vec4 clip = vec4(point, 1.0) * projection;
    gl_Position = vec4(clip.x, -clip.y, (2.0 * clip.z + clip.w) * 0.999999, clip.w);
)";

// The buffer limits one piece to 511 characters and vsnprintf cuts off the rest, so text of open
// length, such as a sum of lights, is joined with + instead.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

/// What the fragment shader reads of the vertex shader's results.
struct Varyings {
    std::bitset<2> channels;
    std::bitset<kMaxTexGens> coordinates;
};

// A projective coordinate travels as a vec3 and is divided per pixel, in Coordinate, since a
// quotient taken per vertex would not interpolate correctly. DeclareVaryings, VertexShader and
// Coordinate all ask here, which keeps them agreed on the type.
bool IsProjective(const TexGen& texGen)
{
    return texGen.type == GXTexGenType::Matrix3x4;
}

// Called with "out" and with "in" on the same varyings, so that the declarations of the two
// shaders match in name and type, as linking requires.
std::string DeclareVaryings(const Recipe& recipe, const Varyings& varyings, const char* direction)
{
    std::string text;
    for (int i = 0; i < 2; ++i) {
        if (varyings.channels[i])
            text += Format("%s vec4 raster%d;\n", direction, i);
    }
    for (int i = 0; i < kMaxTexGens; ++i) {
        if (varyings.coordinates[i])
            text += Format("%s vec%d coordinate%d;\n", direction, IsProjective(recipe.texGens[i]) ? 3 : 2, i);
    }
    // This hangs on the recipe and not on the varyings, because the fog code reads the distance
    // whatever the stages do.
    if (recipe.fog)
        text += Format("%s float eyeDistance;\n", direction);
    return text;
}

// Builds a product: the light's colour, then one factor for each function that applies. Clamp and
// Spot for light 2 with "a" give `lights[2].color.a * lambert(lights[2], point, facing) *
// spot(lights[2], point)`.
std::string LightTerm(const ChannelControl& control, int light, const char* components)
{
    std::string term = Format("lights[%d].color.%s", light, components);
    if (control.diffuse == GXDiffuseFn::Clamp)
        term += Format(" * lambert(lights[%d], point, facing)", light);
    if (control.attenuation == GXAttnFn::Spot)
        term += Format(" * spot(lights[%d], point)", light);
    if (control.attenuation == GXAttnFn::Specular)
        term += Format(" * specular(lights[%d], point, facing)", light);
    return term;
}

// An unlit channel is its material alone. A lit one sums the ambient colour and the lights, and
// clamps that sum before multiplying, so a total of 1.4 counts as 1 and the result never exceeds
// the material. A light mask of 5 adds lights 0 and 2.
std::string ChannelValue(const ChannelControl& control, int channel, const char* components)
{
    const auto source = [&](GXColorSource from, const char* registers) {
        return from == GXColorSource::Vertex ? Format("color.%s", components)
                                             : Format("%s[%d].%s", registers, channel, components);
    };
    std::string material = source(control.material, "material");
    if (!control.lit)
        return material;

    std::string light = source(control.ambient, "ambient");
    for (int i = 0; i < kMaxLights; ++i) {
        if (control.lightMask & (1 << i))
            light += " + " + LightTerm(control, i, components);
    }
    return material + " * clamp(" + light + ", 0.0, 1.0)";
}

const char* TexGenInput(GXTexGenSource source)
{
    switch (source) {
    case GXTexGenSource::Position:
        return "vec4(position, 1.0)";
    case GXTexGenSource::Normal:
        return "vec4(normal, 1.0)";
    case GXTexGenSource::TexCoord1:
        return "vec4(texCoord1, 1.0, 1.0)";
    default:
        return "vec4(texCoord0, 1.0, 1.0)";
    }
}

/// A vec3 of s, t and the divisor.
std::string GeneratedCoordinate(const TexGen& texGen, int index)
{
    if (texGen.type == GXTexGenType::Color)
        return "vec3(channel0.rg, 1.0)";
    // The source is a number here: if it is below `index`, that coordinate has already been
    // declared and is shifted; otherwise the shift starts from texCoord0. The shift goes along the
    // direction to light 0, with t reversed, and its zero leaves the divisor alone.
    if (texGen.type == GXTexGenType::Emboss) {
        const int source = static_cast<int>(texGen.source);
        const std::string base = source < index ? Format("generated%d", source) : "vec3(texCoord0, 1.0)";
        return base + Format(" + towards(lights[0], point) * vec3(1.0, -1.0, 0.0) * %f", kGXEmbossShift);
    }

    std::string value = TexGenInput(texGen.source);
    if (texGen.matrix == GXTexMtx::Identity)
        value += ".xyz";
    else
        value = Format("(%s * textureMatrices[%zu])", value.c_str(), TextureMatrixIndex(texGen.matrix));
    // The third component becomes 1 before normalising and before the post matrix, both of which
    // take it in. Whatever it is afterwards, VertexShader passes on just .xy of such a coordinate.
    if (!IsProjective(texGen))
        value = "vec3(" + value + ".xy, 1.0)";
    if (texGen.normalize)
        value = "unit(" + value + ")";
    if (texGen.postMatrix != GXTexMtx::PostIdentity)
        value = Format("vec4(%s, 1.0) * textureMatrices[%zu]", value.c_str(), TextureMatrixIndex(texGen.postMatrix));
    return value;
}

// The channels have to come before the coordinates, since a Color coordinate reads channel0, and
// the coordinates have to go in rising order, since an Emboss one may read an earlier one. Each is
// computed as a local even if no stage reads it; the varyings settle which are also passed on.
std::string VertexShader(const Recipe& recipe, const Varyings& varyings)
{
    std::string text = kPreamble + DeclareVaryings(recipe, varyings, "out") + kVertexFunctions + kVertexPlacement;
    for (int i = 0; i < recipe.channelCount; ++i) {
        text += Format("    vec4 channel%d = vec4(", i) + ChannelValue(recipe.colorChannels[i], i, "rgb") + ", " +
                ChannelValue(recipe.alphaChannels[i], i, "a") + ");\n";
        if (varyings.channels[i])
            text += Format("    raster%d = channel%d;\n", i, i);
    }
    for (int i = 0; i < recipe.texGenCount; ++i) {
        text += Format("    vec3 generated%d = %s;\n", i, GeneratedCoordinate(recipe.texGens[i], i).c_str());
        if (varyings.coordinates[i])
            text += Format("    coordinate%d = generated%d%s;\n", i, i, IsProjective(recipe.texGens[i]) ? "" : ".xy");
    }
    // The view looks down the negative z axis, so the change of sign makes distances in front of
    // the eye positive.
    if (recipe.fog)
        text += "    eyeDistance = -point.z;\n";
    return text + "}\n";
}

// The table is indexed by the enumerator's value, so its order must follow the enum. `previous`
// takes the place of registers[0], whose value it starts with. StageWriter::Write searches the
// finished text for "texel", "raster" and "constant", so no other entry may contain those words.
const char* Input(GXTevColorArg arg)
{
    constexpr const char* kInputs[] = {
        "previous.rgb",     "previous.aaa",     "registers[1].rgb", "registers[1].aaa",
        "registers[2].rgb", "registers[2].aaa", "registers[3].rgb", "registers[3].aaa",
        "texel.rgb",        "texel.aaa",        "raster.rgb",       "raster.aaa",
        "vec3(1.0)",        "vec3(0.5)",        "constant.rgb",     "vec3(0.0)",
    };
    return kInputs[static_cast<int>(arg)];
}

const char* Input(GXTevAlphaArg arg)
{
    constexpr const char* kInputs[] = {"previous.a", "registers[1].a", "registers[2].a", "registers[3].a",
                                       "texel.a",    "raster.a",       "constant.a",     "0.0"};
    return kInputs[static_cast<int>(arg)];
}

// Gives d plus or minus a blend of a and b by c, then scales, then clamps. With d and a at 0.0, b
// at texel.a and c at raster.a, Add yields the plain product of texel and raster alpha. Without
// the clamp a value outside 0..1 goes on to the next stage.
template <typename Arg>
std::string Combine(const Combiner<Arg>& half)
{
    std::string value = Format("(%s %c mix(%s, %s, %s))", Input(half.d), half.op == GXTevOp::Add ? '+' : '-',
                               Input(half.a), Input(half.b), Input(half.c));
    if (half.scale == GXTevScale::Two)
        value += " * 2.0";
    return half.clamp ? "clamp(" + value + ", 0.0, 1.0)" : value;
}

/// Writes the stages one by one, noting what they read.
class StageWriter {
public:
    explicit StageWriter(const Recipe& recipe) : m_recipe(recipe) {}

    std::string Write(int index)
    {
        const Stage& stage = m_recipe.stages[index];
        // The expression is built before the locals it uses, because its text shows which of them
        // are needed. Texel and Raster are then called just for those, and so nothing unread is
        // noted as a varying or a map.
        const std::string result = "vec4(" + Combine(stage.color) + ", " + Combine(stage.alpha) + ")";
        const auto reads = [&](const char* name) { return result.find(name) != std::string::npos; };

        // The braces give each stage its own scope, so that the next one can declare texel, raster
        // and constant again.
        std::string text = "    {\n";
        if (reads("texel"))
            text += "        vec4 texel = " + Texel(stage, index) + Swizzle(stage.textureSwap) + ";\n";
        if (reads("raster"))
            text += "        vec4 raster = " + Raster(stage.channel) + Swizzle(stage.rasterSwap) + ";\n";
        if (reads("constant"))
            text += Format("        vec4 constant = vec4(constants[%d].rgb, constants[%d].a);\n", stage.color.constant,
                           stage.alpha.constant);
        // Colour and alpha are assigned together, so the alpha half still sees the `previous` of
        // the stage before.
        return text + "        previous = " + result + ";\n    }\n";
    }

    // Complete only once Write has run for every stage.
    const Varyings& VaryingsRead() const { return m_varyings; }
    std::bitset<kMaxMaps> MapsRead() const { return m_maps; }

private:
    // Spells a table as a GLSL swizzle: components with the values 0, 0, 0, 3 become ".rrra".
    std::string Swizzle(int table) const
    {
        std::string text = ".";
        for (const GXComponent component : m_recipe.swapTables[table])
            text += "rgba"[static_cast<int>(component)];
        return text;
    }

    std::string Raster(GXChannel channel)
    {
        // The lowest bit picks the channel. One that the recipe lacks reads as zero and is not
        // noted, since the vertex shader would declare a varying for it and never assign it.
        const int index = static_cast<int>(channel) & 1;
        if (channel == GXChannel::None || index >= m_recipe.channelCount)
            return "vec4(0.0)";
        m_varyings.channels.set(index);
        return Format("raster%d", index);
    }

    // Notes the coordinate as read, unless the recipe does not generate it; then a constant takes
    // its place.
    std::string Coordinate(int index)
    {
        if (index >= m_recipe.texGenCount)
            return "vec2(0.0)";
        m_varyings.coordinates.set(index);
        return IsProjective(m_recipe.texGens[index]) ? Format("coordinate%d.xy / coordinate%d.z", index, index)
                                                     : Format("coordinate%d", index);
    }

    // A number past the last map means no texture, which reads as opaque white and leaves a
    // product unchanged.
    std::string Sample(int map, const std::string& coordinate)
    {
        if (map >= kMaxMaps)
            return "vec4(1.0)";
        m_maps.set(map);
        return Format("texture(map%d, %s)", map, coordinate.c_str());
    }

    std::string Texel(const Stage& stage, int index)
    {
        std::string coordinate = Coordinate(stage.coordinate);
        // The indirect texel's alpha and blue, brought back to 0..255, become an offset in texels.
        // In a Signed warp a byte of 130 counts as +2 steps and 126 as -2. Each texelSizes entry
        // serves two stages: stage 5 uses texelSizes[2].zw.
        if (m_recipe.indirect && stage.warp != Warp::None) {
            const std::string offsets = Sample(m_recipe.indirectMap, Coordinate(m_recipe.indirectCoordinate));
            coordinate +=
                Format(" + (%s.ab * 255.0 - %d.0) * %f * texelSizes[%d].%s", offsets.c_str(),
                       stage.warp == Warp::Signed ? 128 : 0, kGXWarpTexelsPerStep, index / 2, index % 2 ? "zw" : "xy");
        }
        return Sample(stage.map, coordinate);
    }

    const Recipe& m_recipe;
    Varyings m_varyings;
    std::bitset<kMaxMaps> m_maps;
};

}  // namespace

ShaderSource GenerateShaders(const Recipe& recipe)
{
    StageWriter stages(recipe);
    std::string body = "    vec4 previous = registers[0];\n";
    for (int i = 0; i < recipe.stageCount; ++i)
        body += stages.Write(i);
    // Fog comes after the last stage and leaves alpha alone. fogRange.x is where it starts and
    // fogRange.y the inverse of its length: with 100 and 0.01, a distance of 150 is half fogged.
    if (recipe.fog)
        body += "    float fog = clamp((eyeDistance - fogRange.x) * fogRange.y, 0.0, 1.0);\n"
                "    previous.rgb = mix(previous.rgb, fogColor.rgb, fog);\n";

    // The declarations can be written only now, after the loop above has filled the writer's
    // notes.
    std::string fragment = kPreamble + DeclareVaryings(recipe, stages.VaryingsRead(), "in");
    for (int i = 0; i < kMaxMaps; ++i) {
        if (stages.MapsRead()[i])
            fragment += Format("uniform sampler2D map%d;\n", i);
    }
    fragment += "out vec4 pixel;\nvoid main() {\n" + body + "    pixel = previous;\n}\n";
    return {VertexShader(recipe, stages.VaryingsRead()), fragment, stages.MapsRead()};
}

}  // namespace host
