#pragma once
// A minimal PNG encoder for the level generator's tile images and previews: 8-bit RGBA, no filtering,
// the image data in uncompressed ("stored") deflate blocks. The files are bigger than a real encoder's
// but every image viewer, Tiled and SDL_image read them, and the bytes depend on nothing but the pixels.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A width x height picture, row-major from the top-left.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    Image(int w, int h, Rgba fill = {}) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    Rgba& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    const Rgba& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The complete PNG file of the image.
std::string EncodePng(const Image& image);

// Writes EncodePng(image) to file; false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const Image& image);

// CRC-32 (the polynomial of PNG and zlib) and Adler-32 of a byte range; exposed for the encoder's checks.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size);

} // namespace levelgen
