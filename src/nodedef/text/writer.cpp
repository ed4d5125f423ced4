#include <mutex>

#include "nodedef/stored/verb_files.h"
#include "nodedef/stored/verify_state.h"
#include "nodedef/text/text_file.h"

namespace tellurin::ndf {
namespace {

constexpr uint16_t text_file_not_written = 50;

uint16_t not_started(uint16_t code, const CONTROL_INFO& control) {
    control.summary(Apn::TextFileNotWritten);
    return code;
}

/// The value itself is not shown: it may hold line ends, and would forge lines of the log.
void report_unwritable(const Unwritable& value, const KEYWORD_TABLE& keywords, const CONTROL_INFO& control) {
    control.error(Apn::TextFileWriteFailed, {concat("a ", keywords.word(value.statement), " has a value of ",
                                                    keywords.word(value.parameter), " that the file cannot hold")});
}

void report_write_error(const nodedef::CommitFailure& failure, const CONTROL_INFO& control) {
    if (failure.cause == host::Error::DiskFull) return control.error(Apn::TextFileDiskFull);
    control.error(failure.at_close ? Apn::TextFileCloseFailed : Apn::TextFileWriteFailed,
                  {concat(failure.cause, ": ", host::describe(failure.cause))});
}

}  // namespace

uint16_t write_text_file(std::string_view name, const char* keyword_file, Supplied supplied, CONTROL_INFO& control) {
    if (const uint16_t failure = nodedef::set_path_names(&control.host_result)) return not_started(failure, control);
    static std::timed_mutex writers;
    const std::unique_lock turn(writers, host::long_wait(nodedef::turn_timeout));

    auto rewrite = nodedef::Rewrite::begin(nodedef::FileKind::Ndf, name, control);
    if (!rewrite) return not_started(rewrite.error().code, control);
    const auto vocabulary = load_vocabulary(keyword_file, control);
    if (!vocabulary) return not_started(vocabulary.error().code, control);

    const auto text = print_verbs(control, **vocabulary, supplied);
    if (!text) {
        report_unwritable(text.error(), (*vocabulary)->keywords, control);
        return text_file_not_written;
    }
    if (const auto written = rewrite->commit(*text + ctrl_z); !written) {
        report_write_error(written.error(), control);
        return text_file_not_written;
    }
    nodedef::note_source(name, nodedef::FileKind::Ndf, control);
    return 0;
}

}  // namespace tellurin::ndf
