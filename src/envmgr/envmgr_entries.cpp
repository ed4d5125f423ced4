/*
 * Receives the calls of other programs, passes them to the envmgr functions and turns the results
 * into plain return codes. The bodies run inside guarded_entry, which is given the value to fall
 * back on: TLK_SYSTEM_FAILURE, or null for the two functions that hand out pointers. Several
 * pointers are checked here because the entry itself dereferences them; other arguments go on as
 * they came.
 */
#include <tellurin/envmgr.h>

#include "base/drive_path.h"
#include "base/entry.h"
#include "envmgr/errors.h"
#include "envmgr/kernel_link.h"
#include "envmgr/queries.h"
#include "envmgr/requests.h"
#include "envmgr/settings.h"
#include "envmgr/start.h"
#include "formats/tl_ini.h"

using namespace tellurin;
using envmgr::ENVMGR_SHARED_DATA;

namespace {

// The error in the body's Answer is already the code meant for the caller, so only success needs
// translating, to TLK_OK.
template <class Body>
uint16_t answer(Body body) {
    return guarded_entry<uint16_t>(TLK_SYSTEM_FAILURE, [&] {
        const envmgr::Answer<> result = body();
        return result ? TLK_OK : result.error();
    });
}

// Hands out the word's address in the shared data and not a copy, so the caller sees later changes
// through it. The result is null when the data cannot be attached. The cast relies on
// std::atomic<uint16_t> being laid out like a plain word.
volatile uint16_t* shared_word(std::atomic<uint16_t> ENVMGR_SHARED_DATA::*word) {
    return guarded_entry<volatile uint16_t*>(
        nullptr, [word]() -> volatile uint16_t* {
            const auto data = envmgr::attach_shared_data();
            if (!data) return nullptr;
            envmgr::kernel_status(**data);
            return reinterpret_cast<volatile uint16_t*>(&(*data->*word));
        });
}

}  // namespace

volatile uint16_t* _KERNELSTATUS() {
    return shared_word(&ENVMGR_SHARED_DATA::kernel_status);
}

volatile uint16_t* _ERRORDAT() {
    return shared_word(&ENVMGR_SHARED_DATA::error_code);
}

uint16_t TLKKERNELREG(uint16_t flags, char* config_name, const char* parameters) {
    return answer([&] { return envmgr::register_with_kernel(flags, config_name, parameters); });
}

uint16_t TLKACTIVATESERVICE(uint16_t reserved, uint16_t type, void* entries, uint16_t count) {
    return answer([&] { return envmgr::ask_kernel({KernelOperation::Activate, reserved, type, entries, count}); });
}

uint16_t TLKDEACTIVATESERVICE(uint16_t immediate, uint16_t reserved, uint16_t type, void* entries, uint16_t count) {
    // Any nonzero value asks for the immediate form, not just 1.
    const auto operation = immediate != 0 ? KernelOperation::DeactivateNow : KernelOperation::Deactivate;
    return answer([&] { return envmgr::ask_kernel({operation, reserved, type, entries, count}); });
}

uint16_t TLKQUERYSTATUS(uint16_t reserved, uint16_t type, uint16_t* status, char* name) {
    // The lambda dereferences status to pass it by reference, so a null must be turned away first.
    if (!status || !name) return TLK_BAD_PARAMETER;
    return answer([&] { return envmgr::query_status(reserved, type, *status, name); });
}

uint16_t TLKQUERYSERVICES(uint16_t type, uint16_t status_filter, uint32_t, void* records, uint16_t* count) {
    // A null record buffer is accepted when the count is 0, since nothing could be stored in it.
    if (!count || (!records && *count != 0)) return TLK_BAD_PARAMETER;
    return answer([&] { return envmgr::query_services(type, status_filter, records, *count); });
}

uint16_t TLKGETTLPATH(const char* file_name, char* buffer, uint16_t search_flags, uint16_t buffer_size) {
    return guarded_entry<uint16_t>(TLK_SYSTEM_FAILURE, [&]() -> uint16_t {
        if (!buffer) return TLK_BAD_PARAMETER;
        const auto found = envmgr::find_product_file(file_name ? file_name : tl_ini::file_name, search_flags);
        if (!found) return host::code_of(found);

        // With a null file name the search is for tl_ini::file_name, and the caller gets the
        // directory it was found in instead of the full path.
        const std::string_view path = file_name ? *found : directory_of(*found);
        // The closing NUL needs room too: a path of 12 characters fits a buffer of 13 but not one
        // of 12.
        if (path.size() >= buffer_size) return TLK_BUFFER_TOO_SMALL;
        copy_c_text({buffer, buffer_size}, path);
        return TLK_OK;
    });
}

uint16_t TLKDISPLAYERROR(uint16_t code) {
    // A code that has no message also comes back as TLK_SYSTEM_FAILURE.
    return guarded_entry<uint16_t>(TLK_SYSTEM_FAILURE,
                                   [&] { return envmgr::display_error(code) ? TLK_OK : TLK_SYSTEM_FAILURE; });
}
