#include <tellurin/nodedef2.h>

#include "base/entry.h"
#include "nodedef/stored/verb_files.h"
#include "nodedef/stored/verify_state.h"

using namespace tellurin;
using namespace tellurin::nodedef;

namespace {

template <class Body>
uint16_t file_entry(const char* name, const CONTROL_INFO* info, Body body) {
    if (!name || !info) return NODEDEF2_FAILED;
    return guarded_entry<uint16_t>(NODEDEF2_FAILED, body);
}

std::string_view password_text(const char* password) {
    size_t length = 0;
    while (password && length < VerbKey::size() && password[length] != '\0') ++length;
    return {password, length};
}

}  // namespace

uint16_t READ_BINARY_FILE(const char* name, CONTROL_INFO* info) {
    return file_entry(name, info, [&] { return read_binary_file(name, IfMissing::Error, *info); });
}

uint16_t WRITE_BINARY_FILE(const char* name, uint16_t dynamic_update, const char* password, CONTROL_INFO* info) {
    const Update update = dynamic_update ? Update::RunningNodeToo : Update::FileOnly;
    return file_entry(name, info, [&] { return write_binary_file(name, update, password_text(password), *info); });
}

uint16_t READ_SECURITY_FILE(const char* name, CONTROL_INFO* info) {
    return file_entry(name, info, [&] { return read_security_file(name, *info); });
}

uint16_t WRITE_SECURITY_FILE(const char* name, CONTROL_INFO* info) {
    return file_entry(name, info, [&] { return write_security_file(name, *info); });
}

uint16_t SET_SNA_VERIFY_FLAGS(const char* name, CONTROL_INFO* info, uint16_t flags) {
    return file_entry(name, info, [&] { return set_verify_state(name, flags, *info); });
}

uint16_t QUERY_SNA_VERIFY_FLAGS(const char* name, CONTROL_INFO* info, uint16_t* code) {
    VerifyState state = VerifyState::unknown(NODEDEF2_FAILED);
    if (name && info) state = guarded_entry(state, [&] { return query_verify_state(name, *info); });
    if (code) *code = state.code;
    return state.answer;
}
