// CAPTURE: writes a response file that reproduces a configuration.

#include <tellurin/respdrv.h>

#include <vector>

#include "host/country.h"
#include "programs/capture/arguments.h"

namespace tellurin::capture {

namespace {

const char* or_null(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

int CAPTURE_MAIN(const std::vector<std::string>& arguments) {
    DBCS_INIT();
    const auto request = PARSE_RECORD_ARGS(arguments);
    if (!request) return RECORD_FAILED;
    return RECORD(request->configuration.c_str(), request->output.c_str(), or_null(request->model),
                  or_null(request->keywords), RECORD_FROM_COMMAND);
}

}  // namespace

}  // namespace tellurin::capture

int main(int argc, char** argv) {
    return tellurin::capture::CAPTURE_MAIN({argv + 1, argv + argc});
}
