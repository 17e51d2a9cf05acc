// The PNG encoder: signature, IHDR, one IDAT holding a zlib stream of stored deflate blocks, IEND.
#include "Png.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace levelgen {

namespace {

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void PutBigEndian(std::string& out, uint32_t v) {
    out.push_back(char((v >> 24) & 0xFF));
    out.push_back(char((v >> 16) & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
    out.push_back(char(v & 0xFF));
}

void PutChunk(std::string& out, const char type[5], const std::string& data) {
    PutBigEndian(out, uint32_t(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    PutBigEndian(out, Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

} // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::string EncodePng(const Image& image) {
    // The raw scanlines: a filter byte 0 (none) before every row of RGBA pixels.
    std::string raw;
    raw.reserve(size_t(image.height) * (size_t(image.width) * 4 + 1));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0');
        for (int x = 0; x < image.width; ++x) {
            const Rgba& p = image.at(x, y);
            raw.push_back(char(p.r));
            raw.push_back(char(p.g));
            raw.push_back(char(p.b));
            raw.push_back(char(p.a));
        }
    }

    // zlib: header (deflate, 32K window, no preset dictionary, check bits), stored blocks of at most
    // 65535 bytes (BFINAL on the last, BTYPE 00, LEN, NLEN), then the Adler-32 of the raw data.
    std::string zlib = {char(0x78), char(0x01)};
    size_t pos = 0;
    do {
        const size_t len = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + len == raw.size();
        zlib.push_back(last ? '\1' : '\0');
        zlib.push_back(char(len & 0xFF));
        zlib.push_back(char((len >> 8) & 0xFF));
        zlib.push_back(char(~len & 0xFF));
        zlib.push_back(char((~len >> 8) & 0xFF));
        zlib.append(raw, pos, len);
        pos += len;
    } while (pos < raw.size());
    PutBigEndian(zlib, Adler32(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()));

    std::string header;
    PutBigEndian(header, uint32_t(image.width));
    PutBigEndian(header, uint32_t(image.height));
    header += {char(8), char(6), char(0), char(0), char(0)}; // 8 bits, RGBA, deflate, adaptive, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::filesystem::path& file, const Image& image) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string bytes = EncodePng(image);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace levelgen
