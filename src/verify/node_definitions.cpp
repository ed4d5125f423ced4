/*
 * Drives the node-definitions library for a verify. verify() tries the text form first, falls back
 * to the binary one when there is no text file, and leaves the definitions in the context. write()
 * later hands those same definitions back to the library to be written. The destructor frees them
 * if the request came without any, so the object must live until the last use of context.node.
 */
#include "verify/node_definitions.h"

#include <tellurin/nodedef2.h>

#include "base/drive_path.h"
#include "host/files.h"
#include "verify/common.h"

namespace tellurin::verify {
namespace {

constexpr size_t password_length = 8;

/// Named the way the node-definitions library names it: the extension starts at the file name's first period.
std::string companion_file(std::string_view config, std::string_view extension) {
    // NODE.A.CFG gives NODE.NDF for the extension .NDF; a name without a period is kept whole.
    const std::string_view name = file_name_of(config);
    return concat(directory_of(config), name.substr(0, name.find('.')), extension);
}

}  // namespace

NodeDefinitions::~NodeDefinitions() {
    // The context must not keep a pointer to definitions that may be freed next.
    context_.node = nullptr;
    // The exchange also clears the pointer in the request, so the caller is not left with a freed
    // one.
    if (owned_ && request_.control_info) FREE_NODE_CONFIGURATION(1, std::exchange(request_.control_info, nullptr));
}

bool NodeDefinitions::verify() {
    if (request_.caller_kind == VERIFY_CALLER_RESPONSE_FILE) SET_PC_PATH_NAMES();

    uint16_t result = read_and_verify(Source::Text);
    if (result == NODEDEF2_TEXT_FILE_UNOPENED) stop_if_present(".NDF");
    if (result == NODEDEF2_NO_TEXT_FILE) {
        delete_orphaned_security_file();
        result = read_and_verify(Source::Binary);
    }
    if (result == NODEDEF2_NO_BINARY_FILE) stop_if_present(".CF2");
    // Having no file of either form counts as success and leaves the header's features untouched;
    // any other failure gives false.
    if (result != NODEDEF2_OK) return result == NODEDEF2_NO_BINARY_FILE;

    context_.node = request_.control_info;
    PROFILE_HEADER& header = context_.header;
    header.application_features |= application_feature::appc;
    set_flag(header.network_features, network_feature::lua, features_ & NODE_HAS_LUA);
    set_flag(header.network_features, network_feature::gateway, features_ & NODE_HAS_GATEWAY);
    return true;
}

uint16_t NodeDefinitions::read_and_verify(Source source) {
    const DIRECTORY_LOOKUP lookup = context_.directories.lookup();
    return VERIFY_NODE_CONFIGURATION(context_.config_name.c_str(), request_.keyword_file, context_.log.path().c_str(),
                                     &lookup, 0, to_number(source), 0, &information_seen_, &warning_seen_, &features_,
                                     &request_.control_info, &context_.header);
}

void NodeDefinitions::stop_if_present(std::string_view extension) {
    const std::string file = companion_file(context_.config_name, extension);
    if (host::exists(file)) context_.log.stop(host_call::open, host::Error::AccessDenied, file);
}

void NodeDefinitions::delete_orphaned_security_file() {
    const std::string security_file = companion_file(context_.config_name, ".SEC");
    const auto deleted = host::delete_file(security_file);
    // It is fine if there was no security file; any other failure to delete it stops the verify.
    if (!deleted && !host::is_missing(deleted.error())) {
        context_.log.stop(host_call::remove, deleted.error(), security_file);
    }
}

NodeDefinitions::Written NodeDefinitions::write() {
    // An absent password becomes eight NULs, while a short one is padded to eight characters.
    const std::string password = request_.node_password
                                     ? padded_to(field_text(request_.node_password, password_length), password_length)
                                     : std::string(password_length, '\0');
    // The option word carries the wish in its high byte.
    const auto dynamic_update = static_cast<uint16_t>(request_.update_running_node << 8);
    switch (UPDATE_NODE_CONFIGURATION(context_.config_name.c_str(), context_.log.path().c_str(), dynamic_update,
                                      password.c_str(), context_.node, &context_.header)) {
    case NODEDEF2_OK: return Written::Yes;
    case NODEDEF2_NOT_ALL_APPLIED: return Written::ButNodeNotUpdated;
    default: return Written::No;
    }
}

}  // namespace tellurin::verify
