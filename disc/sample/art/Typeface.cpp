/*
 * Opens the typeface's two files through FreeType and wraps them as Cairo faces. The first call to
 * Typeface opens both, whichever weight it asks for, and later calls return the same pointers.
 */
#include "disc/sample/art/Typeface.h"

#include <cairo-ft.h>

#include <stdexcept>
#include <string>

namespace disc {
namespace {

cairo_font_face_t* Open(const char* path)
{
    // Shared by both faces and initialised just once.
    static FT_Library library = nullptr;
    FT_Face face = nullptr;
    if ((!library && FT_Init_FreeType(&library) != 0) || FT_New_Face(library, path, 0, &face) != 0)
        throw std::runtime_error(std::string("cannot read the typeface ") + path);
    return cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
}

}  // namespace

cairo_font_face_t* Typeface(Weight weight)
{
    static cairo_font_face_t* const medium = Open(TYPEFACE_MEDIUM);
    static cairo_font_face_t* const bold = Open(TYPEFACE_BOLD);
    return weight == Weight::Bold ? bold : medium;
}

}  // namespace disc
