// Build tool: copies a TrueType font with its family renamed.
//
//   rename_font_family <input.ttf> <output.ttf> <family> <new family>
//
// The application embeds its fonts under names of their own so that Qt never mixes them up
// with copies installed on the machine: fontconfig lists both under one family, and which
// file Qt then opens is left to chance (on Debian the Material Icons family also comes as
// WOFF2, which FreeType must decompress before its first glyph).
//
// The name table is rebuilt with the family replaced in the family, full and PostScript names
// (IDs 1, 4, 6 and 16) and appended to the end of the file; the table directory then points
// at it. Nothing else in the font moves.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t read16(const Bytes& data, std::size_t at) {
    if (at + 2 > data.size()) {
        throw std::string("font is truncated");
    }
    return static_cast<std::uint32_t>(data[at] << 8 | data[at + 1]);
}

std::uint32_t read32(const Bytes& data, std::size_t at) {
    return read16(data, at) << 16 | read16(data, at + 2);
}

void write16(Bytes& data, std::size_t at, std::uint32_t value) {
    data[at] = static_cast<unsigned char>(value >> 8);
    data[at + 1] = static_cast<unsigned char>(value);
}

void write32(Bytes& data, std::size_t at, std::uint32_t value) {
    write16(data, at, value >> 16);
    write16(data, at + 2, value & 0xFFFF);
}

void replaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to) {
    for (std::size_t at = text.find(from); at != std::u16string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::u16string widen(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

std::u16string withoutSpaces(std::u16string text) {
    std::erase(text, u' ');
    return text;
}

// One name string with the family replaced. Platforms 0 (Unicode) and 3 (Windows) store
// UTF-16BE; platform 1 (Macintosh) stores single bytes, of which the names here use ASCII.
Bytes renamed(const Bytes& string, std::uint32_t platform, std::uint32_t nameId,
              const std::string& from, const std::string& to) {
    const bool wide = platform == 0 || platform == 3;
    std::u16string text;
    for (std::size_t i = 0; i + (wide ? 1 : 0) < string.size(); i += wide ? 2 : 1) {
        text += wide ? static_cast<char16_t>(string[i] << 8 | string[i + 1])
                     : static_cast<char16_t>(string[i]);
    }
    // PostScript names have no spaces.
    const bool postScript = nameId == 6;
    replaceAll(text, postScript ? withoutSpaces(widen(from)) : widen(from),
               postScript ? withoutSpaces(widen(to)) : widen(to));
    Bytes out;
    for (char16_t c : text) {
        if (wide) {
            out.push_back(static_cast<unsigned char>(c >> 8));
        }
        out.push_back(static_cast<unsigned char>(c));
    }
    return out;
}

Bytes renameFamily(Bytes font, const std::string& from, const std::string& to) {
    const std::uint32_t tableCount = read16(font, 4);
    std::size_t entry = 0;
    for (std::uint32_t i = 0; i < tableCount; ++i) {
        const std::size_t at = 12 + 16 * static_cast<std::size_t>(i);
        if (read32(font, at) == 0x6E616D65) { // 'name'
            entry = at;
        }
    }
    if (entry == 0) {
        throw std::string("font has no name table");
    }
    const std::size_t table = read32(font, entry + 8);
    const std::uint32_t count = read16(font, table + 2);
    const std::size_t strings = table + read16(font, table + 4);

    Bytes records;
    Bytes storage;
    bool found = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = table + 6 + 12 * static_cast<std::size_t>(i);
        const std::uint32_t platform = read16(font, record);
        const std::uint32_t nameId = read16(font, record + 6);
        const std::size_t start = strings + read16(font, record + 10);
        const std::size_t length = read16(font, record + 8);
        if (start + length > font.size()) {
            throw std::string("name record outside the font");
        }
        Bytes string(font.begin() + static_cast<std::ptrdiff_t>(start),
                     font.begin() + static_cast<std::ptrdiff_t>(start + length));
        if (nameId == 1 || nameId == 4 || nameId == 6 || nameId == 16) {
            Bytes changed = renamed(string, platform, nameId, from, to);
            found = found || (nameId == 1 && changed != string);
            string = std::move(changed);
        }
        if (storage.size() > 0xFFFF || string.size() > 0xFFFF) {
            throw std::string("name table too large");
        }
        const std::size_t at = records.size();
        records.insert(records.end(), font.begin() + static_cast<std::ptrdiff_t>(record),
                       font.begin() + static_cast<std::ptrdiff_t>(record + 12));
        write16(records, at + 8, static_cast<std::uint32_t>(string.size()));
        write16(records, at + 10, static_cast<std::uint32_t>(storage.size()));
        storage.insert(storage.end(), string.begin(), string.end());
    }
    if (!found) {
        throw std::string("family \"" + from + "\" not found");
    }

    Bytes name(6);
    write16(name, 2, count);
    write16(name, 4, static_cast<std::uint32_t>(6 + records.size()));
    name.insert(name.end(), records.begin(), records.end());
    name.insert(name.end(), storage.begin(), storage.end());

    font.resize((font.size() + 3) / 4 * 4);
    const std::size_t newTable = font.size();
    font.insert(font.end(), name.begin(), name.end());
    font.resize((font.size() + 3) / 4 * 4);
    std::uint32_t checksum = 0;
    for (std::size_t at = newTable; at < font.size(); at += 4) {
        checksum += read32(font, at);
    }
    write32(font, entry + 4, checksum);
    write32(font, entry + 8, static_cast<std::uint32_t>(newTable));
    write32(font, entry + 12, static_cast<std::uint32_t>(name.size()));
    return font;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <input.ttf> <output.ttf> <family> <new family>\n", argv[0]);
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            throw std::string("cannot read ") + argv[1];
        }
        const Bytes font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Bytes out = renameFamily(font, argv[3], argv[4]);
        std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data()),
                   static_cast<std::streamsize>(out.size()));
        if (!file) {
            throw std::string("cannot write ") + argv[2];
        }
    } catch (const std::string& error) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.c_str());
        return 1;
    }
    return 0;
}
