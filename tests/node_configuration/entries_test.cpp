#include <tellurin/cfgkit.h>
#include <tellurin/nodedef.h>
#include <tellurin/nodedef2.h>

#include <functional>

#include "small_verbs.h"

namespace tellurin::testing {
namespace {

using Entries = ApnSandbox;

// A caller's null pointer, wherever it stands, ends in a result and never in a crash.
TEST_F(Entries, NoneFollowsANullPointer) {
    CONTROL_INFO* none = nullptr;
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"INITIALIZE_CONTROL_INFO", [] { INITIALIZE_CONTROL_INFO(nullptr, 0, 1); }},
        {"FREE_CONTROL_INFO", [] { FREE_CONTROL_INFO(nullptr); }},
        {"GET_VERB_STORAGE", [] { GET_VERB_STORAGE(24, nullptr, 0); }},
        {"FREE_VERB_STORAGE", [] { FREE_VERB_STORAGE(nullptr, 24, nullptr); }},
        {"FREE_VERB_LIST", [] { FREE_VERB_LIST(1, nullptr); }},
        {"FREE_ALL_VERB_STORAGE", [] { FREE_ALL_VERB_STORAGE(nullptr); }},
        {"ENQUEUE_VERB", [] { ENQUEUE_VERB(nullptr, 1, nullptr); }},
        {"DEQUEUE_VERB", [] { DEQUEUE_VERB(nullptr, 1, nullptr); }},
        {"GET_FIRST_VERB", [] { GET_FIRST_VERB(1, nullptr); }},
        {"GET_NEXT_VERB", [] { GET_NEXT_VERB(nullptr); }},
        {"VERB_HEADER_TO_VERB", [] { VERB_HEADER_TO_VERB(nullptr); }},
        {"VERB_TO_VERB_HEADER", [] { VERB_TO_VERB_HEADER(nullptr); }},
        {"GET_APPN_VERB", [] { GET_APPN_VERB(nullptr, 1, 1); }},
        {"FIRST_APPN_VERB", [] { FIRST_APPN_VERB(nullptr, 1); }},
        {"NEXT_APPN_VERB", [] { NEXT_APPN_VERB(nullptr); }},
        {"LAST_APPN_VERB", [] { LAST_APPN_VERB(nullptr, 1, nullptr); }},
        {"QUERY_VERB_INDEX", [] { QUERY_VERB_INDEX(nullptr, 1, nullptr); }},
        {"QUERY_VERB_DESCRIPTION", [] { QUERY_VERB_DESCRIPTION(nullptr, nullptr); }},
        {"QUERY_VERB_DESCRIPTION_SIZE", [] { QUERY_VERB_DESCRIPTION_SIZE(nullptr); }},
        {"CREATE_APPN_VERB", [] { CREATE_APPN_VERB(nullptr, 1, 0, 33, 0, 40, nullptr); }},
        {"ADD_APPN_VERB", [] { ADD_APPN_VERB(nullptr, 1, nullptr, 33, 0, 40, nullptr); }},
        {"COPY_APPN_VERB", [] { COPY_APPN_VERB(nullptr, 1, 1); }},
        {"CHANGE_VERB_SIZE", [] { CHANGE_VERB_SIZE(nullptr, 1, 1, 0, nullptr); }},
        {"SET_VERB_DESCRIPTION", [] { SET_VERB_DESCRIPTION(nullptr, 1, 1, nullptr); }},
        {"VERB_DELETED", [] { VERB_DELETED(nullptr); }},
        {"DELETE_APPN_VERB", [] { DELETE_APPN_VERB(nullptr); }},
        {"REMOVE_DELETED_VERBS", [] { REMOVE_DELETED_VERBS(nullptr, 1); }},
        {"MASK", [] { MASK(nullptr, 8); }},
        {"UNMASK", [] { UNMASK(nullptr, 8); }},
        {"MASK2", [] { MASK2(nullptr, 8); }},
        {"IS_LAN_ADAPTER", [] { IS_LAN_ADAPTER(nullptr, nullptr); }},
        {"IS_LAN_ADAPTER with a name", [] { IS_LAN_ADAPTER("QOXTRNET", nullptr); }},
        {"COMPUTE_SNA_DEST_ADDR", [] { COMPUTE_SNA_DEST_ADDR(nullptr, nullptr, 0, 0, nullptr, nullptr); }},
        {"READ_LANCIA4_FILE", [] { READ_LANCIA4_FILE(nullptr, nullptr); }},
        {"READ_LANCIA_X25_ENTRIES", [] { READ_LANCIA_X25_ENTRIES(nullptr, nullptr); }},
        {"PARSE_LANCIA3_FILE", [] { PARSE_LANCIA3_FILE(nullptr, nullptr, 0, 0, nullptr); }},
        {"READ_NODE_CONFIGURATION", [] { READ_NODE_CONFIGURATION(nullptr, nullptr, 0, 1, 0, nullptr); }},
        {"VERIFY_NODE_CONFIGURATION",
         [] {
             VERIFY_NODE_CONFIGURATION(nullptr, nullptr, nullptr, nullptr, 0, 1, 0, nullptr, nullptr, nullptr, nullptr,
                                       nullptr);
         }},
        {"VERIFY_NODE_CONFIGURATION with a pointer",
         [&] {
             VERIFY_NODE_CONFIGURATION(nullptr, nullptr, nullptr, nullptr, 0, 1, 0, nullptr, nullptr, nullptr, &none,
                                       nullptr);
         }},
        {"READ_NODE_CONFIGURATION with a pointer", [&] { READ_NODE_CONFIGURATION(nullptr, nullptr, 0, 1, 0, &none); }},
        {"UPDATE_NODE_CONFIGURATION",
         [] { UPDATE_NODE_CONFIGURATION(nullptr, nullptr, 0, nullptr, nullptr, nullptr); }},
        {"FREE_NODE_CONFIGURATION", [] { FREE_NODE_CONFIGURATION(1, nullptr); }},
        {"SET_SNA_VERIFY_FLAGS", [] { SET_SNA_VERIFY_FLAGS(nullptr, nullptr, 1); }},
        {"QUERY_SNA_VERIFY_FLAGS", [] { QUERY_SNA_VERIFY_FLAGS(nullptr, nullptr, nullptr); }},
        {"LOAD_KEYWORDS", [] { LOAD_KEYWORDS(nullptr, nullptr); }},
        {"READ_ASCII_FILE", [] { READ_ASCII_FILE(nullptr, nullptr, nullptr); }},
        {"WRITE_ASCII_FILE", [] { WRITE_ASCII_FILE(nullptr, nullptr, 0, nullptr); }},
        {"READ_SECURITY_FILE", [] { READ_SECURITY_FILE(nullptr, nullptr); }},
        {"WRITE_SECURITY_FILE", [] { WRITE_SECURITY_FILE(nullptr, nullptr); }},
        {"READ_BINARY_FILE", [] { READ_BINARY_FILE(nullptr, nullptr); }},
        {"WRITE_BINARY_FILE", [] { WRITE_BINARY_FILE(nullptr, 0, nullptr, nullptr); }},
        {"READ_LANCIA3_FILE", [] { READ_LANCIA3_FILE(nullptr, 0, nullptr); }},
        {"VERIFY_BINARY_FILE", [] { VERIFY_BINARY_FILE(nullptr, nullptr, 0, nullptr); }},
        {"BUILD_DEFAULT_VERB", [] { BUILD_DEFAULT_VERB(nullptr, 0, 0); }},
        {"BUILD_DEFAULT_FILE_VERBS", [] { BUILD_DEFAULT_FILE_VERBS(nullptr); }},
        {"BUILD_DEFAULT_CONN_NETS", [] { BUILD_DEFAULT_CONN_NETS(nullptr); }},
        {"SET_PATH_NAMES", [] { SET_PATH_NAMES(nullptr, nullptr, nullptr); }},
        {"MAKE_FILE_NAME", [] { MAKE_FILE_NAME(nullptr, nullptr, 1, 1, nullptr, nullptr); }},
        {"MAKE_FILE_NAME with a name",
         [] {
             char out[260];
             MAKE_FILE_NAME("A", out, 1, 1, nullptr, nullptr);
         }},
        {"FIND_LINK_NAME", [] { FIND_LINK_NAME(nullptr, nullptr, nullptr); }},
        {"FIND_LINK_NAME with a key", [] { FIND_LINK_NAME("A       ", nullptr, nullptr); }},
        {"FIND_3270_NAU", [] { FIND_3270_NAU(1, nullptr, nullptr, nullptr); }},
        {"FIND_REMOTE_LS", [] { FIND_REMOTE_LS(nullptr, nullptr); }},
        {"FIND_CNOS", [] { FIND_CNOS(nullptr, nullptr, nullptr, nullptr, nullptr); }},
        {"FIND_OCDT_ENTRY_NAME", [] { FIND_OCDT_ENTRY_NAME(nullptr, nullptr); }},
        {"FIND_GW_HOST_POOL_NAU", [] { FIND_GW_HOST_POOL_NAU(1, nullptr, nullptr); }},
        {"CHECK_FOR_GATEWAY_ASSOCIATION", [] { CHECK_FOR_GATEWAY_ASSOCIATION(nullptr, nullptr, 6); }},
        {"MAKE_FQ_NAME", [] { MAKE_FQ_NAME(nullptr, nullptr, nullptr, 8, nullptr); }},
        {"ASCII_FILE_PARSING_ERROR", [] { ASCII_FILE_PARSING_ERROR(nullptr, 400, 0, nullptr, nullptr); }},
        {"ASCII_FILE_VERB_ERROR", [] { ASCII_FILE_VERB_ERROR(nullptr, 400, 154, 0, nullptr, nullptr); }},
        {"SET_FIELD", [] { SET_FIELD(nullptr, 1, 8); }},
        {"SET_STRING", [] { SET_STRING(nullptr, 1); }},
        {"STRING_LENGTH", [] { STRING_LENGTH(nullptr); }},
        {"COPY_FIELD", [] { COPY_FIELD(nullptr, nullptr, 8); }},
        {"COPY_STRING", [] { COPY_STRING(nullptr, nullptr); }},
        {"CONCATENATE_STRING", [] { CONCATENATE_STRING(nullptr, nullptr); }},
        {"COMPARE_FIELD", [] { COMPARE_FIELD(nullptr, nullptr, 8, 0); }},
        {"COMPARE_STRING", [] { COMPARE_STRING(nullptr, nullptr, 0); }},
        {"SCAN_FIELD", [] { SCAN_FIELD(nullptr, 1, 8); }},
        {"SCAN_STRING", [] { SCAN_STRING(nullptr, 1); }},
        {"UPPER_CASE_FIELD", [] { UPPER_CASE_FIELD(nullptr, 8); }},
        {"UPPER_CASE_STRING", [] { UPPER_CASE_STRING(nullptr); }},
        {"MAKE_ASCII_FIELD_STRING", [] { MAKE_ASCII_FIELD_STRING(nullptr, 8, nullptr); }},
        {"ASCII_TO_HEX_FIELD", [] { ASCII_TO_HEX_FIELD(nullptr, nullptr, 8); }},
        {"ASCII_TO_HEX_STRING", [] { ASCII_TO_HEX_STRING(nullptr, nullptr); }},
        {"ASCII_TO_HEX_LONG_STRING", [] { ASCII_TO_HEX_LONG_STRING(nullptr); }},
        {"ASCII_TO_LONG_STRING", [] { ASCII_TO_LONG_STRING(nullptr); }},
        {"HEX_TO_ASCII_FIELD", [] { HEX_TO_ASCII_FIELD(nullptr, nullptr, 8); }},
        {"HEX_TO_ASCII_STRING", [] { HEX_TO_ASCII_STRING(nullptr, nullptr, 8); }},
        {"LONG_TO_ASCII_STRING", [] { LONG_TO_ASCII_STRING(1, nullptr); }},
        {"ASCII_TO_EBCDIC_FIELD", [] { ASCII_TO_EBCDIC_FIELD(nullptr, 8); }},
        {"ASCII_TO_EBCDIC_STRING", [] { ASCII_TO_EBCDIC_STRING(nullptr); }},
        {"EBCDIC_TO_ASCII_FIELD", [] { EBCDIC_TO_ASCII_FIELD(nullptr, 8); }},
        {"EBCDIC_TO_ASCII_STRING", [] { EBCDIC_TO_ASCII_STRING(nullptr); }},
        {"DISPLAY_MESSAGE", [] { DISPLAY_MESSAGE(nullptr, 400, nullptr, 8, 0, 2, nullptr); }},
        {"SET_LOG_FILENAME", [] { SET_LOG_FILENAME(nullptr); }},
        {"INSERT_MESSAGE_ONE_PARM", [] { INSERT_MESSAGE_ONE_PARM(nullptr, nullptr); }},
        {"GET_TEXT_STRING", [] { GET_TEXT_STRING(nullptr, 1005, 0, nullptr, 10); }},
        {"GET_TEXT_STRING_LINE", [] { GET_TEXT_STRING_LINE(nullptr, 1005, 0, nullptr, 10); }},
        {"GET_DATE_TIME", [] { GET_DATE_TIME(nullptr, nullptr, nullptr); }},
        {"LOG_DOS_ERROR", [] { LOG_DOS_ERROR(1, 1, nullptr); }},
        {"OPEN_FILE", [] { OPEN_FILE(nullptr, nullptr, nullptr, 10, nullptr); }},
        {"INHERIT_FILE", [] { INHERIT_FILE(0, nullptr, nullptr, 10, nullptr); }},
        {"READ_FILE", [] { READ_FILE(nullptr, nullptr, 8, nullptr, nullptr); }},
        {"GET_CHAR", [] { GET_CHAR(nullptr, nullptr, nullptr); }},
        {"PUT_CHAR", [] { PUT_CHAR(nullptr, 'a'); }},
        {"WRITE_FILE", [] { WRITE_FILE(nullptr, nullptr, 8, nullptr); }},
        {"FLUSH_FILE", [] { FLUSH_FILE(nullptr, nullptr); }},
        {"SEEK_FILE", [] { SEEK_FILE(nullptr, 0, 0, nullptr); }},
        {"RELEASE_FILE", [] { RELEASE_FILE(nullptr, nullptr); }},
        {"CLOSE_FILE", [] { CLOSE_FILE(nullptr, nullptr); }},
        {"ASCIICLASSVALIDATION", [] { ASCIICLASSVALIDATION(0x303, nullptr, 5, nullptr); }},
        {"SNACLASSVALIDATION", [] { SNACLASSVALIDATION(0x200, nullptr, 5, nullptr); }},
        {"SETDELIMITERVALUES", [] { SETDELIMITERVALUES(nullptr); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(Fork([&] {
                      call();
                      return 0;
                  }).wait(),
                  0)
            << name;
    }
}

}  // namespace
}  // namespace tellurin::testing
