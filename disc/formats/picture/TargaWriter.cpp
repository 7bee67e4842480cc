/*
 * Writes an uncompressed true-colour Targa image: a little-endian header of 18 bytes, then four
 * bytes a pixel.
 */
#include "disc/formats/picture/TargaWriter.h"

namespace disc {

Bytes WriteTarga(const Image& image)
{
    constexpr int kTrueColor = 2;
    constexpr int kTopToBottom = 0x20;
    constexpr int kAlphaBits = 8;

    ByteWriter out(std::endian::little);
    // The descriptor 0x28 says that rows run downwards, as the loop writes them, with eight alpha
    // bits.
    out.Zeros(2).U8(kTrueColor).PadTo(12).U16(image.Width()).U16(image.Height()).U8(32).U8(kTopToBottom | kAlphaBits);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Color pixel = image.Sample(x, y);
            out.U8(pixel.b).U8(pixel.g).U8(pixel.r).U8(pixel.a);
        }
    }
    return out.Data();
}

}  // namespace disc
