#include "nodedef/config_files.h"

#include <algorithm>

#include "base/drive_path.h"
#include "cfgutil/data_files.h"
#include "formats/keyword_table.h"
#include "host/exit_list.h"
#include "nodedef/file_names.h"

namespace tellurin::nodedef {
namespace {

using namespace std::chrono_literals;

struct Failure {
    Apn message;
    uint16_t code;
};

/// How each kind of file is named, and what is said when it cannot be had.
struct Opener {
    FileKind kind;
    FileKinds allowed;
    Failure bad_name;
    Failure not_opened;
    Apn missing_warning;
    Failure old_file_unreadable;
    Apn interrupted;
};

using enum FileKind;

constexpr Opener openers[] = {
    {Ndf,
     {Ndf},
     {Apn::BadTextFileName, 20},
     {Apn::TextFileNotOpened, 30},
     Apn::TextFileNotOpened,
     {Apn::OldTextFileUnreadable, 53},
     Apn::TextFileWriteInterrupted},
    {Ctl, {Ctl}, {Apn::BadKeywordFileName, 21}, {Apn::KeywordFileNotOpened, 31}},
    {Cf2,
     {Ndf, Cf2},
     {Apn::BadBinaryFileName, 22},
     {Apn::BinaryFileNotOpened, 32},
     Apn::BinaryFileMissing,
     {Apn::OldBinaryFileUnreadable, 54},
     Apn::BinaryFileWriteInterrupted},
    {Cfg, {Ndf, Cfg}, {Apn::BadProfileName, 23}, {Apn::ProfileNotOpened, 33}},
    {Sec,
     {Ndf, Cfg, Sec},
     {Apn::BadSecurityFileName, 24},
     {Apn::SecurityFileNotOpened, 34},
     Apn::SecurityFileMissing,
     {Apn::OldSecurityFileUnreadable, 55},
     Apn::SecurityFileWriteInterrupted},
};

const Opener& opener_for(FileKind kind) {
    return *std::find_if(std::begin(openers), std::end(openers), [&](const Opener& row) { return row.kind == kind; });
}

Opened<std::string> name_for(const Opener& opener, std::string_view name, const CONTROL_INFO& control) {
    if (auto file_name = make_file_name(name, opener.allowed, opener.kind)) return *std::move(file_name);
    control.error(opener.bad_name.message, {name});
    return OpenFailure{opener.bad_name.code};
}

OpenFailure refuse_open(const Opener& opener, host::Error error, IfMissing if_missing, CONTROL_INFO& control) {
    const bool missing = host::is_missing(error);
    if (missing && if_missing == IfMissing::Warning) {
        control.warning(opener.missing_warning, {error});
        control.warning_seen = true;
    } else {
        control.error(opener.not_opened.message, {error});
    }
    return {opener.not_opened.code, missing};
}

}  // namespace

uint16_t bad_name_code(FileKind kind) {
    return opener_for(kind).bad_name.code;
}

namespace {

Opened<host::File> open_for_reading(FileKind kind, std::string_view name, IfMissing if_missing, CONTROL_INFO& control) {
    const Opener& opener = opener_for(kind);
    auto file = host::File::open(TRY(name_for(opener, name, control)));
    if (!file) return refuse_open(opener, file.error(), if_missing, control);
    return *std::move(file);
}

/// Later than the times of the configuration's files, so that the later write has the later time, yet behind the clock
/// that dates files, so that an edit made right after it, by any program, has a later time still. Only when another
/// file is dated ahead of that clock does this lie ahead of it too; then the stamps in the profile's header tell an
/// edit.
host::Timestamp next_time_for(std::string_view file_name) {
    host::Timestamp time = host::now() - host::file_clock_lag;
    for (const FileKind kind : {Ndf, Sec, Cf2}) {
        const auto info = host::file_info(with_extension(file_name, extension_for(kind)));
        if (info) time = std::max<host::Timestamp>(time, info->modified + 1us);
    }
    return time;
}

host::Result<> write_dated(host::FileHandle file, std::string_view file_name, std::string_view contents) {
    TRY(file.write(contents));
    return file.set_modified(next_time_for(file_name));
}

}  // namespace

Opened<host::File> OPEN_NDF_TEXT_FILE(std::string_view name, CONTROL_INFO& control) {
    return open_for_reading(Ndf, name, IfMissing::Warning, control);
}

Opened<host::File> OPEN_CFG_READ(std::string_view name, CONTROL_INFO& control) {
    return open_for_reading(Cfg, name, IfMissing::Error, control);
}

Opened<host::File> OPEN_CF2_FILE(std::string_view name, IfMissing if_missing, CONTROL_INFO& control) {
    return open_for_reading(Cf2, name, if_missing, control);
}

Opened<host::File> OPEN_SEC_FILE(std::string_view name, IfMissing if_missing, CONTROL_INFO& control) {
    return open_for_reading(Sec, name, if_missing, control);
}

Opened<std::string> OPEN_KEYWORD_FILE(const char* name, CONTROL_INFO& control) {
    const Opener& opener = opener_for(Ctl);
    const std::string file_name =
        name ? TRY(name_for(opener, name, control))
             : search_dpath(keyword_file_name).value_or(concat(data_directory(), keyword_file_name));
    auto contents = host::read_file(file_name);
    if (contents) return *std::move(contents);
    control.error(opener.not_opened.message, {opener.not_opened.code});
    return OpenFailure{opener.not_opened.code, host::is_missing(contents.error())};
}

struct Rewrite::State {
    State(const Opener& opener, std::string name, host::Replacement begun, uint16_t display_flags)
        : file_name(std::move(name)), replacement(std::move(begun)), interruption([this, &opener, display_flags] {
              if (!replacement) return;
              replacement.reset();
              display_message(MessageType::Error, opener.interrupted, {}, display_flags);
          }) {}

    std::string file_name;
    std::optional<host::Replacement> replacement;
    host::ExitRoutine interruption;
};

Rewrite::Rewrite(std::unique_ptr<State> state) : state_(std::move(state)) {}
Rewrite::Rewrite(Rewrite&&) noexcept = default;
Rewrite::~Rewrite() = default;

const std::string& Rewrite::file_name() const {
    return state_->file_name;
}

Opened<Rewrite> Rewrite::begin(FileKind kind, std::string_view name, CONTROL_INFO& control) {
    const Opener& opener = opener_for(kind);
    std::string file_name = TRY(name_for(opener, name, control));

    // What cannot be read may hold definitions that the caller has never seen.
    if (const auto old_file = host::File::open(file_name); !old_file && !host::is_missing(old_file.error())) {
        control.error(opener.old_file_unreadable.message, {old_file.error()});
        return OpenFailure{opener.old_file_unreadable.code};
    }

    auto replacement =
        host::Replacement::begin(file_name, kind == Ndf ? host::Privacy::Normal : host::Privacy::OwnerOnly);
    if (!replacement) return refuse_open(opener, replacement.error(), IfMissing::Error, control);
    return Rewrite(
        std::make_unique<State>(opener, std::move(file_name), *std::move(replacement), control.display_flags));
}

Committed Rewrite::commit(std::string_view contents) {
    const host::SignalHold hold;
    if (!state_->replacement) return CommitFailure{host::Error::InvalidHandle};
    host::Replacement replacement = *std::exchange(state_->replacement, std::nullopt);

    const host::Result<> written = write_dated(replacement.file(), state_->file_name, contents);
    if (!written) return CommitFailure{written.error()};
    if (const host::Result<> closed = replacement.commit(); !closed) return CommitFailure{closed.error(), true};
    return {};
}

}  // namespace tellurin::nodedef
