#pragma once

#include "host/graphics/pipeline/ShaderSource.h"

#include <map>

namespace host {

struct Program {
    uint32_t name = 0;
    std::bitset<kMaxMaps> maps;  ///< Those that it samples, each from the texture unit of the same number.
};

/// Compiles a program for each recipe when it is first drawn with. Recipes that come to the same text share one.
class ProgramCache {
public:
    ProgramCache() = default;
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;
    ~ProgramCache();

    const Program& Get(const Recipe& recipe);

private:
    struct ByteOrder {
        bool operator()(const Recipe& left, const Recipe& right) const;
    };

    const Program& GetByText(const Recipe& recipe);

    std::map<std::string, Program> m_byText;
    std::map<Recipe, const Program*, ByteOrder> m_byRecipe;
    Recipe m_lastRecipe;
    const Program* m_lastProgram = nullptr;
};

}  // namespace host
