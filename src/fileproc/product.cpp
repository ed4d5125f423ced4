#include "fileproc/product.h"

#include <tellurin/envmgr.h>
#include <tellurin/siteproc.h>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "formats/kernel_status.h"
#include "host/shared_segment.h"

namespace tellurin::fileproc {
namespace {

bool kernel_is_running() {
    uint16_t status = TLK_KERNEL_STOPPED;
    char name[sizeof(TLK_SERVICE_STATUS::name) + 1] = {};
    return TLKQUERYSTATUS(0, TLK_KERNEL, &status, name) == TLK_OK && status == TLK_KERNEL_RUNNING;
}

}  // namespace

Result<std::string> directory_or_product(const char* directory) {
    if (directory) return std::string(directory);
    char found[ZAN_PATH_LENGTH];
    const uint16_t code = TLKGETTLPATH(nullptr, found, TLK_SEARCH_PATH | TLK_SEARCH_DPATH, sizeof found);
    if (code != TLK_OK) return traced("find the product directory", code);
    return std::string(found);
}

bool is_active_configuration(std::string_view name, std::string_view directory) {
    if (!kernel_is_running()) return false;
    const auto segment = host::SharedSegment::open(KERNEL_STATUS_SEGMENT::segment_name, sizeof(KERNEL_STATUS_SEGMENT));
    if (!segment) return false;
    const auto kernel = segment->as<KERNEL_STATUS_SEGMENT>();
    return DBCS_STRICMP(join_path(directory, name), join_path(kernel.active_directory(), kernel.active_name())) == 0;
}

}  // namespace tellurin::fileproc
