// mkpanel SOURCE DIRECTORY           writes the files that the source describes
// mkpanel --embed SOURCE FILE.cpp    writes them as the runtime's built-in members
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/text.h"
#include "mkpanel/builder.h"
#include "mkpanel/source_line.h"
#include "terminal/character_set.h"

namespace tellurin::panel {
namespace {

constexpr uint16_t panel_code_page = 850;

std::string read_source(const std::string& path) {
    std::ifstream file(path);
    if (!file) refuse("it cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string in_code_page(std::string_view utf8) {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) refuse("the locale C.UTF-8 is missing");
    const terminal::CharacterSet characters(panel_code_page);
    std::string text;
    while (!utf8.empty()) {
        wchar_t character = 0;
        const int length = std::mbtowc(&character, utf8.data(), utf8.size());
        const std::string bytes = character == L'\n' ? "\n" : characters.bytes_of(character);
        if (length <= 0 || bytes.empty()) {
            refuse(concat("line ", split(text + '.', '\n').size(), ": code page 850 lacks one of its characters"));
        }
        text += bytes;
        utf8.remove_prefix(static_cast<size_t>(length));
    }
    return text;
}

void write(const std::string& path, const std::string& contents) {
    std::ofstream file(path, std::ios::binary);
    file << contents;
    file.close();
    if (!file) refuse(concat(path, " cannot be written"));
}

std::string embedded(const Files& files) {
    std::string code =
        "// Generated from data/panels.\n#include \"panel/built_in.h\"\n\n"
        "std::optional<std::string_view> tellurin::panel::built_in_member(std::string_view name) {\n";
    for (const auto& [name, contents] : files) {
        code += concat("    if (name == \"", name, "\") return std::string_view(\"");
        for (const char byte : contents) code += concat("\\x", hex(static_cast<uint8_t>(byte), 2));
        code += concat("\", ", contents.size(), ");\n");
    }
    return code + "    return std::nullopt;\n}\n";
}

void compile(const std::string& source, const std::string& target, bool embed) {
    const Files files = build_files(in_code_page(read_source(source)));
    if (embed) return write(target, embedded(files));
    for (const auto& [name, contents] : files) write(concat(target, '/', name), contents);
}

}  // namespace
}  // namespace tellurin::panel

int main(int argc, char** argv) {
    const bool embed = argc == 4 && std::string_view(argv[1]) == "--embed";
    if (argc != 3 && !embed) {
        std::cerr << "usage: mkpanel SOURCE DIRECTORY\n       mkpanel --embed SOURCE FILE.cpp\n";
        return 1;
    }
    try {
        tellurin::panel::compile(argv[argc - 2], argv[argc - 1], embed);
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << argv[argc - 2] << ": " << failure.what() << '\n';
        return 1;
    }
}
