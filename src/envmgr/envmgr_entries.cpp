#include <tellurin/envmgr.h>

#include "base/drive_path.h"
#include "base/entry.h"
#include "envmgr/errors.h"
#include "envmgr/settings.h"
#include "formats/tl_ini.h"

using namespace tellurin;

uint16_t TLKGETTLPATH(const char* file_name, char* buffer, uint16_t search_flags, uint16_t buffer_size) {
    return guarded_entry<uint16_t>(TLK_SYSTEM_FAILURE, [&]() -> uint16_t {
        if (!buffer) return TLK_BAD_PARAMETER;
        const auto found = envmgr::find_product_file(file_name ? file_name : tl_ini::file_name, search_flags);
        if (!found) return host::code_of(found);

        const std::string_view path = file_name ? *found : directory_of(*found);
        if (path.size() >= buffer_size) return TLK_BUFFER_TOO_SMALL;
        copy_c_text({buffer, buffer_size}, path);
        return TLK_OK;
    });
}

uint16_t TLKDISPLAYERROR(uint16_t code) {
    return guarded_entry<uint16_t>(TLK_SYSTEM_FAILURE,
                                   [&] { return envmgr::display_error(code) ? TLK_OK : TLK_SYSTEM_FAILURE; });
}
