// Writes the modem data file from its source in data/modems.
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "formats/acdi_items.h"
#include "generator_files/generator_files.h"

namespace {

using tellurin::MODEM_RECORD;

// A line is a country code and a word, such as "49 plain". A code that is no number stays 0, and
// one above 65535 stops the reading before the word; both are refused.
MODEM_RECORD record_of(const std::string& line) {
    uint16_t country_code = 0;
    std::string delay;
    std::istringstream(line) >> country_code >> delay;
    if (country_code == 0 || (delay != "plain" && delay != "restricted")) throw std::runtime_error("bad line: " + line);

    MODEM_RECORD record{.country_code = country_code};
    tellurin::set_flag(record.answer_rules, MODEM_RECORD::PlainAnswerDelay, delay == "plain");
    return record;
}

void convert(const std::string& source_path, const std::string& target_path) {
    std::ifstream source(source_path);
    if (!source) throw std::runtime_error(source_path + " cannot be read");
    std::string bytes;
    for (std::string line; std::getline(source, line);) {
        // The records follow one another without a header or separator, in the order of the
        // source.
        if (!line.empty() && line[0] != '#') bytes += tellurin::text_of(tellurin::bytes_of(record_of(line)));
    }
    // Writing waits until each line has been accepted, so a bad line leaves the old target
    // untouched.
    tellurin::generator::write_file(target_path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong call returns 2, a failed conversion 1.
    if (argc != 3) {
        std::cerr << "usage: mkmodems SOURCE TARGET\n";
        return 2;
    }
    try {
        convert(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "mkmodems: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
