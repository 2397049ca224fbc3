// Helpers for the particle tests: definition text, tiny PNG, gzip and base64 encoders, a
// throw-away asset folder and a log that keeps its lines.
#pragma once

#include "engine/services.h"
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace particles_test {

// Builds the inputs of the particle tests in memory and puts them where an engine can load them.
// Key and value fragments are joined as strings and wrapped into a whole property list, while an
// embedded picture goes through the encoders in turn, from PNG through gzip to base64 text. The
// asset folder then stores text or bytes under a unique directory that lives as long as its
// object. The log sink copies what the engine reports, so a test can look for a message afterwards
// or check that there was none.
inline std::string plist(std::string_view body)
{
    // The body goes in as it is, neither escaped nor checked, so a caller can also hand over tags
    // that the helpers below cannot write.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                       "<plist version=\"1.0\">\n<dict>\n")
        + std::string(body) + "</dict>\n</plist>\n";
}

inline std::string real(std::string_view key, double value)
{
    // std::to_string prints six decimals: 14.5 / 60 becomes 0.241667, and anything below half a
    // millionth becomes 0.000000. A test that needs a tinier value has to write the tag by hand.
    return "<key>" + std::string(key) + "</key><real>" + std::to_string(value) + "</real>\n";
}

inline std::string integer(std::string_view key, long value)
{
    return "<key>" + std::string(key) + "</key><integer>" + std::to_string(value) + "</integer>\n";
}

inline std::string text(std::string_view key, std::string_view value)
{
    // The value is not escaped, so it must hold no '<' or '&'. Base64 text and plain file names
    // meet that.
    return "<key>" + std::string(key) + "</key><string>" + std::string(value) + "</string>\n";
}

inline std::vector<std::uint8_t> tinyPng(unsigned width, unsigned height)
{
    // libpng's simplified API wants the structure zeroed and its version set before any call.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    // Four bytes a pixel, all 0xff, give opaque white; a 2 by 6 picture takes 48 bytes.
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4, 0xff);
    png_alloc_size_t size = 0;
    // With no output buffer the call only works out the encoded size, which sizes the buffer for
    // the real write below.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("png write failed");
    // The second call stores the number of bytes it really wrote in size, so the buffer is cut to
    // that.
    out.resize(size);
    return out;
}

inline std::vector<std::uint8_t> gzip(std::span<const std::uint8_t> data)
{
    z_stream s {};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream, as the bound depends on its settings. A buffer of
    // at least that size lets one deflate call with Z_FINISH take the whole input, so no loop is
    // needed.
    std::vector<std::uint8_t> out(deflateBound(&s, uLong(data.size())) + 64);
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = uInt(data.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

inline std::string base64(std::span<const std::uint8_t> data)
{
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // Up to three bytes are packed into the top of a 24-bit number, and missing ones stay
        // zero. The single byte 0x4d gives 0x4d0000, whose first two 6-bit groups are 19 and 16,
        // so the output is "TQ==".
        std::uint32_t n = std::uint32_t(data[i]) << 16;
        if (i + 1 < data.size())
            n |= std::uint32_t(data[i + 1]) << 8;
        if (i + 2 < data.size())
            n |= data[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < data.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempAssets {
public:
    TempAssets()
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable string
        // and is copied to m_root only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "particles_test_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
    }
    ~TempAssets()
    {
        // The overload taking an error code reports a failed removal there instead of throwing,
        // which a destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    // A copy would delete the same folder a second time, perhaps while the other object still uses
    // it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    [[nodiscard]] std::string root() const { return m_root.string(); }
    void write(const std::string& name, std::span<const std::uint8_t> bytes) const
    {
        // The name may contain folders, such as "fx/spark.png", which are created on the way. It
        // must be relative, since joining an absolute path would drop m_root.
        auto path = m_root / name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the caller goes on to load it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void write(const std::string& name, std::string_view text) const
    {
        write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

private:
    std::filesystem::path m_root;
};

// The engine gets only a pointer to this sink, so the tests declare it before the engine and it
// outlives it.
class RecordingLog : public engine::LogSink {
public:
    void logLine(std::string_view line) override { lines.emplace_back(line); }
    // Finds the piece anywhere within a single line; text spread over two lines does not match.
    [[nodiscard]] bool has(std::string_view piece) const
    {
        for (const auto& l : lines) {
            if (l.find(piece) != std::string::npos)
                return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

}
