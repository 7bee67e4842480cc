/*
 * Finds the linked program for a recipe in steps that cost more and more: the recipe of the call
 * before, the recipes met so far, then the text of the generated shaders. Only a text that is new
 * gets compiled. m_byText owns the programs, and m_byRecipe and m_lastProgram point at its
 * entries, so those must keep their addresses.
 */
#include "host/graphics/pipeline/ProgramCache.h"

#include "host/Device.h"
#include "host/graphics/GraphicsCounters.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace host {
namespace {

/// Forgets what earlier draws have left in the parts that are switched off.
Recipe WithoutLeftovers(Recipe recipe)
{
    std::fill(recipe.colorChannels.begin() + recipe.channelCount, recipe.colorChannels.end(), ChannelControl{});
    std::fill(recipe.alphaChannels.begin() + recipe.channelCount, recipe.alphaChannels.end(), ChannelControl{});
    std::fill(recipe.texGens.begin() + recipe.texGenCount, recipe.texGens.end(), TexGen{});
    // With a stageCount of 2, stages[2] and those after it go back to their defaults, so recipes
    // that differ only there share a key.
    std::fill(recipe.stages.begin() + recipe.stageCount, recipe.stages.end(), Stage{});
    if (!recipe.indirect)
        recipe.indirectCoordinate = recipe.indirectMap = 0;
    return recipe;
}

void AttachShader(GLuint program, GLenum type, const std::string& text)
{
    const GLuint shader = glCreateShader(type);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Fail("the OpenGL driver cannot compile a shader, so try a newer one: %s", log);
    }
    glAttachShader(program, shader);
    // OpenGL keeps an attached shader until its program is deleted, so the name can be given up
    // now.
    glDeleteShader(shader);
}

Program Link(const ShaderSource& source)
{
    const GLuint program = glCreateProgram();
    AttachShader(program, GL_VERTEX_SHADER, source.vertex);
    AttachShader(program, GL_FRAGMENT_SHADER, source.fragment);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Fail("the OpenGL driver cannot link a program, so try a newer one: %s", log);
    }

    // glUniform1i acts on the program in use. The sampler settings stay with the program, so doing
    // this once is enough: map3 reads from texture unit 3 from then on.
    glUseProgram(program);
    for (int map = 0; map < kMaxMaps; ++map) {
        if (source.maps[map])
            glUniform1i(glGetUniformLocation(program, ("map" + std::to_string(map)).c_str()), map);
    }
    ++g_graphicsCounters.programsCompiled;
    return {program, source.maps};
}

}  // namespace

bool ProgramCache::ByteOrder::operator()(const Recipe& left, const Recipe& right) const
{
    // The order itself means nothing, but it must be consistent, and a single differing byte makes
    // another key.
    return std::memcmp(&left, &right, sizeof(Recipe)) < 0;
}

ProgramCache::~ProgramCache()
{
    for (const auto& [text, program] : m_byText)
        glDeleteProgram(program.name);
}

const Program& ProgramCache::Get(const Recipe& recipe)
{
    // Compares the recipe just as it was given, leftovers included, so a run of like draws skips
    // the clean-up and both lookups.
    if (m_lastProgram && std::memcmp(&recipe, &m_lastRecipe, sizeof(Recipe)) == 0)
        return *m_lastProgram;

    const Recipe key = WithoutLeftovers(recipe);
    // A recipe that is new gets a null entry, and the reference lets the line below fill it in
    // place.
    const Program*& program = m_byRecipe[key];
    if (!program)
        program = &GetByText(key);
    m_lastRecipe = recipe;
    m_lastProgram = program;
    return *program;
}

const Program& ProgramCache::GetByText(const Recipe& recipe)
{
    const ShaderSource source = GenerateShaders(recipe);
    // Different recipes can generate the same text, and they then share one program.
    const auto [entry, isNew] = m_byText.try_emplace(source.vertex + source.fragment);
    if (isNew)
        entry->second = Link(source);
    return entry->second;
}

}  // namespace host
