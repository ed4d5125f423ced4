#include "callers/installer/command_line.h"

#include "base/text.h"

namespace tellurin::installer {

const std::string_view usage_line =
    "usage: tlsetup [--root DIR] [--no-window] [--workstation 1|2|3] [--log FILE] RESPONSE-FILE\n";

const std::string_view help_text = R"(
Applies a response file, verifies the configuration and files it in the product directory.
RESPONSE-FILE is a native path or a drive path such as 'C:\RSP\SITE.RSP'.

  --root DIR         the directory that holds the drives; drive C: is DIR/C
                     (default: $TELLURIN_ROOT, else ~/.local/share/tellurin)
  --no-window        show no progress, and leave the terminal to the user exits
  --workstation N    1 standalone, 2 server, 3 client
                     (default: TLWORKSTATIONTYPE, else the installed type, else 1)
  --log FILE         write the whole run log to this native file
  --help             show this text

The key of a locked configuration is taken from TELLURIN_KEY.

Exit status: 0 done, 1 done with warnings, 2 errors, 3 stopped,
4 stopped while changing the configuration, 64 wrong command line.
)";

namespace {

bool takes_value(std::string_view option) {
    return option == "--root" || option == "--log" || option == "--workstation";
}

Result<void, UsageError> set_value(Options& options, std::string_view option, std::string_view value) {
    if (value.empty()) return UsageError{concat(option, " needs a value")};
    if (option == "--root") options.root = value;
    if (option == "--log") options.log = value;
    if (option == "--workstation") {
        if (value != "1" && value != "2" && value != "3") return UsageError{"--workstation takes 1, 2 or 3"};
        options.workstation = value.front() - '0';
    }
    return {};
}

}  // namespace

Result<Options, UsageError> parse_command_line(std::span<char* const> arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::string_view option = argument.substr(0, argument.find('='));
        if (argument == "--help" || argument == "-h") return Options{.help = true};

        if (argument == "--no-window") {
            options.window = false;
        } else if (takes_value(argument)) {
            TRY(set_value(options, option, ++i < arguments.size() ? arguments[i] : ""));
        } else if (takes_value(option)) {
            TRY(set_value(options, option, argument.substr(option.size() + 1)));
        } else if (argument.starts_with('-')) {
            return UsageError{concat("there is no option ", argument)};
        } else if (options.response_file.empty()) {
            options.response_file = argument;
        } else {
            return UsageError{"name only one response file"};
        }
    }
    if (options.response_file.empty()) return UsageError{"name a response file"};
    return options;
}

}  // namespace tellurin::installer
