// Makes the character names (OVKGC.MSG) and the built-in code-page tables from the C library's character sets.
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>

#include "base/fields.h"
#include "base/message_catalog.h"
#include "codepage/character_ids.h"
#include "generator_files/generator_files.h"
#include "host/charset.h"

namespace tellurin::codepage {
namespace {

// The position in `characters` is the byte value; an empty place is a byte without a character.
struct Page {
    std::string number;
    std::vector<std::optional<char32_t>> characters;
};

std::vector<std::optional<char32_t>> characters_of(const std::string& charset) {
    const auto converter = host::CharsetConverter::open(charset, "UTF-32LE");
    if (!converter) throw std::runtime_error("the C library has no character set " + charset);
    std::vector<std::optional<char32_t>> characters;
    for (size_t byte = 0; byte < byte_values; ++byte) {
        // Each byte is converted alone. One that the character set does not define gives an empty
        // string, from which no `Le32` can be loaded, so its place stays empty. Naming the byte
        // order in "UTF-32LE" makes the result fit `Le32` on any machine.
        const std::string converted = converter->convert(std::string(1, static_cast<char>(byte))).value_or("");
        const auto code = load<Le32>(text_bytes(converted));
        characters.push_back(code ? std::optional<char32_t>(*code) : std::nullopt);
    }
    return characters;
}

std::vector<Page> read_pages(const std::string& path) {
    std::ifstream source(path);
    std::vector<Page> pages;
    for (std::string line; std::getline(source, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        const size_t blank = line.find(' ');
        // The first blank parts the number from the character set: "850 IBM850" gives page 850
        // with the characters of IBM850.
        pages.push_back({line.substr(0, blank), characters_of(std::string(trim(line.substr(blank))))});
    }
    // A source that cannot be opened ends here too, since it yields no lines.
    if (pages.empty()) throw std::runtime_error(path + " names no code page");
    return pages;
}

/// The line controls have fixed ids; the other characters take the free ones in order.
std::map<char32_t, CharacterId> assign_ids(const std::vector<Page>& pages) {
    std::map<char32_t, CharacterId> ids{{0x7F, delete_id}, {0x85, next_line_id}};
    for (size_t i = 0; i < std::size(separator_ids); ++i) ids[first_separator + i] = separator_ids[i];
    // `no_character` counts as taken because the search for free ids starts there.
    std::set<CharacterId> taken{no_character};
    for (const auto& entry : ids) taken.insert(entry.second);

    for (const Page& page : pages) {
        for (const auto& character : page.characters) {
            // `emplace` leaves an existing entry alone, so a character on several pages appears
            // once and a line control keeps its fixed id. `no_character` marks those still waiting
            // for one.
            if (character) ids.emplace(*character, no_character);
        }
    }
    // The map is walked by rising code point, so the same set of characters gets the same ids
    // whatever the order of the pages.
    CharacterId next = no_character;
    for (auto& entry : ids) {
        if (entry.second != no_character) continue;
        while (taken.contains(next)) ++next;
        entry.second = next++;
    }
    // `next` is one past the last id given, so it may equal the limit but not exceed it.
    if (next > most_shipped_names) throw std::runtime_error("too many characters");
    return ids;
}

std::string names_file(const std::map<char32_t, CharacterId>& ids) {
    MessageCatalog names("OVK");
    names.add(no_character, {MessageKind::Data, "NONE"});
    // A character is named after its code point: 0x41 becomes U0041.
    for (const auto& [character, id] : ids) names.add(id, {MessageKind::Data, 'U' + hex(character, 4)});
    return names.encode();
}

// `ids.at` finds each character because the ids were made from these same pages.
std::string table_rows(const std::vector<Page>& pages, const std::map<char32_t, CharacterId>& ids) {
    std::string rows = "// Generated from data/codepages.\n";
    for (const Page& page : pages) {
        rows += concat('{', page.number, ", {");
        for (const auto& character : page.characters)
            rows += concat(character ? ids.at(*character) : no_character, ',');
        rows += "}},\n";
    }
    return rows;
}

}  // namespace
}  // namespace tellurin::codepage

int main(int argc, char** argv) try {
    using namespace tellurin::codepage;
    if (argc != 4) throw std::runtime_error("usage: mkcodepages SOURCE NAMES-FILE TABLES-FILE");
    const auto pages = read_pages(argv[1]);
    const auto ids = assign_ids(pages);
    // Both files must come from one run: the tables hold ids whose names stand only in the names
    // file.
    tellurin::generator::write_file(argv[2], names_file(ids));
    tellurin::generator::write_file(argv[3], table_rows(pages, ids));
    return 0;
} catch (const std::exception& failure) {
    std::cerr << "mkcodepages: " << failure.what() << '\n';
    return 1;
}
