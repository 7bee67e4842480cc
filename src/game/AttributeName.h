#pragma once

#include <cstdio>
#include <string_view>

/// The name of one attribute in a numbered family: AttributeName("note%d%dx", 1, 3) is "note13x".
class AttributeName {
public:
    template <class... Parts>
    explicit AttributeName(const char* format, Parts... parts)
    {
        std::snprintf(m_text, sizeof m_text, format, parts...);
    }

    operator std::string_view() const { return m_text; }

private:
    char m_text[32];
};
