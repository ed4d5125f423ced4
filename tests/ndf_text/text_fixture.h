#pragma once

#include "base/text.h"
#include "host/environment.h"
#include "host/files.h"
#include "nodedef/text/parser.h"
#include "nodedef/text/printer.h"
#include "probe/probe.h"
#include "support/sandbox.h"

namespace tellurin::testing {

using Numbers = std::vector<int>;

/// A configuration in memory, the shipped keywords, and the messages that were logged.
class NdfText : public Sandbox {
protected:
    static std::string shipped_keywords() { return host::read_data_file("VERBKEYS.CTL").value(); }

    /// A file that has each of the 26 statements and each parameter.
    static std::string sample() {
        return host::read_native_file(source_file("tests/ndf_text/every_statement.ndf")).value();
    }

    /// Replaces the verbs.
    bool parse(std::string_view text) {
        control.clear();
        return ndf::PARSE_NDF(text, vocabulary, control);
    }

    std::string print(ndf::Supplied supplied = ndf::Supplied::LeftOut) const {
        const auto text = ndf::print_verbs(control, vocabulary, supplied);
        return text ? *text : concat("refused: ", vocabulary.keywords.word(text.error().parameter));
    }

    template <class Verb>
    Verb& first() {
        Verb* verb = control.verbs<Verb>().first();
        if (!verb) throw std::runtime_error("no such verb; the log has: " + contents(probe::default_log));
        return *verb;
    }

    /// Each verb's change state and bytes, in the order of the lists.
    std::vector<std::string> bodies() const {
        std::vector<std::string> all;
        for (size_t list = 0; list < configuration_list_count; ++list) {
            for (const VERB_HEADER& header : control.verbs(static_cast<VerbList>(list))) {
                all.push_back(concat(header.change_state, ':', hex_bytes(body_bytes(header))));
            }
        }
        return all;
    }

    /// The numbers logged since the last call, less those that only say where. `log` keeps the texts.
    Numbers take_messages() {
        log = contents(probe::default_log);
        put(probe::default_log, "");
        Numbers numbers;
        for (size_t at = log.find("APN"); at != std::string::npos; at = log.find("APN", at + 1)) {
            const int number = std::stoi(log.substr(at + 3, 4));
            if (number < 403 || number > 405) numbers.push_back(number);
        }
        return numbers;
    }

    CONTROL_INFO control;
    ndf::Vocabulary vocabulary = ndf::LOAD_KEYWORD_TABLE(shipped_keywords(), control).value();
    std::string log;
};

}  // namespace tellurin::testing
