// mkpanel SOURCE DIRECTORY           writes the files that the source describes
// mkpanel --embed SOURCE FILE.cpp    writes them as the runtime's built-in members
#include <clocale>
#include <cstdlib>
#include <iostream>

#include "base/text.h"
#include "generator_files/generator_files.h"
#include "mkpanel/builder.h"
#include "mkpanel/source_line.h"
#include "terminal/character_set.h"

namespace tellurin::panel {
namespace {

constexpr uint16_t panel_code_page = 850;

// The source is converted before it is parsed, so that one byte is one character and one column of
// a panel.
std::string in_code_page(std::string_view utf8) {
    // std::mbtowc decodes by the current locale, so without this one it could not be relied on to
    // read UTF-8.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) refuse("the locale C.UTF-8 is missing");
    const terminal::CharacterSet characters(panel_code_page);
    std::string text;
    while (!utf8.empty()) {
        wchar_t character = 0;
        const int length = std::mbtowc(&character, utf8.data(), utf8.size());
        const std::string bytes = character == L'\n' ? "\n" : characters.bytes_of(character);
        // A length of 0 is a zero character and -1 a malformed sequence; both must stop here,
        // before the length is cast and removed.
        if (length <= 0 || bytes.empty()) {
            // The dot stands for the failing character, so that one just after a line break counts
            // to the new line.
            refuse(concat("line ", split(text + '.', '\n').size(), ": code page 850 lacks one of its characters"));
        }
        text += bytes;
        utf8.remove_prefix(static_cast<size_t>(length));
    }
    return text;
}

std::string embedded(const Files& files) {
    std::string code =
        "// Generated from data/panels.\n#include \"panel/built_in.h\"\n\n"
        "std::optional<std::string_view> tellurin::panel::built_in_member(std::string_view name) {\n";
    for (const auto& [name, contents] : files) {
        code += concat("    if (name == \"", name, "\") return std::string_view(\"");
        // Every byte is escaped, so no digit of a following character can be drawn into an escape.
        for (const char byte : contents) code += concat("\\x", hex(static_cast<uint8_t>(byte), 2));
        // The length is passed because the contents may hold zero bytes, which would otherwise end
        // the view early.
        code += concat("\", ", contents.size(), ");\n");
    }
    return code + "    return std::nullopt;\n}\n";
}

void compile(const std::string& source, const std::string& target, bool embed) {
    const auto text = generator::read_file(source);
    if (!text) refuse("it cannot be read");
    // All members are built before the first is written, so a mistake in the source leaves the
    // target untouched.
    const Files files = build_files(in_code_page(*text));
    if (embed) return generator::write_file(target, embedded(files));
    for (const auto& [name, contents] : files) generator::write_file(concat(target, '/', name), contents);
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
        // Source and target are the last two arguments in both forms of the command.
        tellurin::panel::compile(argv[argc - 2], argv[argc - 1], embed);
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << argv[argc - 2] << ": " << failure.what() << '\n';
        return 1;
    }
}
