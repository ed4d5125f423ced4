// Opening and rewriting the files of a configuration. Each takes the name as a caller gave it, and reports its own
// failure; the caller passes the code on.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cfgutil/control_info.h"
#include "host/file.h"
#include "nodedef/file_names.h"

namespace tellurin::nodedef {

struct OpenFailure {
    uint16_t code;         ///< the library's result: 20 to 24 the name, 30 to 34 the open, 53 to 55 the old contents
    bool missing = false;  ///< the file does not exist, as opposed to being busy or unreadable
};

template <class T>
using Opened = Result<T, OpenFailure>;

/// The code of a name that cannot be made the name of a file of that kind.
uint16_t bad_name_code(FileKind kind);

/// How a file that does not exist is reported. A warning sets `warning_seen`. Any other failure is an error.
enum class IfMissing { Error, Warning };

/// These open for reading. A missing node-definitions file is always a warning.
Opened<host::File> OPEN_NDF_TEXT_FILE(std::string_view name, CONTROL_INFO& control);
Opened<host::File> OPEN_CFG_READ(std::string_view name, CONTROL_INFO& control);
Opened<host::File> OPEN_CF2_FILE(std::string_view name, IfMissing if_missing, CONTROL_INFO& control);
Opened<host::File> OPEN_SEC_FILE(std::string_view name, IfMissing if_missing, CONTROL_INFO& control);

/// The contents of the keyword control file; for a null name, of VERBKEYS.CTL along DPATH or in the data directory.
Opened<std::string> OPEN_KEYWORD_FILE(const char* name, CONTROL_INFO& control);

struct CommitFailure {
    host::Error cause;
    bool at_close = false;  ///< everything had been written
};

using Committed = Result<void, CommitFailure>;

/// New contents for the node-definitions file, the binary node-verb file or the security file. Until `commit` has
/// succeeded the old file is untouched, however the process ends, and other writers are kept away from it.
class Rewrite {
public:
    /// `kind` is Ndf, Cf2 or Sec; the last two are kept from other users.
    static Opened<Rewrite> begin(FileKind kind, std::string_view name, CONTROL_INFO& control);

    /// The file gets a later time than the other two have, and a binary node-verb file an earlier one than any change
    /// made afterwards can get. Call it once. A failure is not reported: each writer has its own message and code.
    Committed commit(std::string_view contents);

    const std::string& file_name() const;

    Rewrite(Rewrite&&) noexcept;
    ~Rewrite();

private:
    struct State;

    explicit Rewrite(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace tellurin::nodedef
