#include <tellurin/siteproc.h>

#include <algorithm>

#include "base/entry.h"
#include "fileproc/logs.h"
#include "fileproc/open_procedure.h"
#include "fileproc/product.h"
#include "host/country.h"
#include "host/files.h"
#include "host/module.h"

using namespace tellurin;

namespace {

template <class Body>
uint16_t entry(uint16_t on_exception, Body body) {
    return guarded_entry(on_exception, [&] { return DBCS_INIT(), body(); });
}

/// For a body that succeeds or fails.
template <class Body>
uint16_t result_of(Body body) {
    return entry(ZAN_FAILED, [&] { return body() ? ZAN_DONE : ZAN_FAILED; });
}

}  // namespace

void ZANOPEN(FILE_PROC_CONTEXT* context) {
    if (context) context->result = entry(ZAN_FAILED, [context] { return fileproc::open_configuration(*context); });
}

uint16_t ZANCONFIGISACTIVE(const char* name, const char* directory, FILE_PROC_CONTEXT*) {
    return entry(0, [&] { return name && directory && fileproc::is_active_configuration(name, directory); });
}

uint16_t ZANGETFQLOGNAME(uint16_t log_type, char* buffer, const char* directory, uint16_t buffer_size) {
    return result_of([&]() -> fileproc::Result<> {
        if (buffer) std::fill_n(buffer, buffer_size, '\0');
        const std::string name = TRY(fileproc::log_name(log_type, directory));
        if (!buffer || name.size() >= buffer_size)
            return fileproc::traced("fit a name into a buffer", buffer_size, name);
        name.copy(buffer, name.size());
        return {};
    });
}

uint16_t ZANLOGEXISTS(LOG_REQUEST* request) {
    if (!request) return 0;
    char name[ZAN_PATH_LENGTH];
    request->result = ZANGETFQLOGNAME(request->log_type, name, request->directory, sizeof name);
    return entry(
        0, [&] { return request->result == ZAN_DONE && (request->log_type == ZAN_ALL_LOGS || host::exists(name)); });
}

void ZANVIEWLOG(LOG_REQUEST* request) {
    if (request)
        request->result = result_of([request] { return fileproc::view_log(request->log_type, request->directory); });
}

void ZANLOADMODULE(FILE_PROC_CONTEXT* context, const char* module_name, const char* entry_name, ZAN_ENTRY* address,
                   void** module_handle) {
    if (!context) return;
    context->result = result_of([&]() -> fileproc::Result<> {
        if (!module_name || !entry_name || !address || !module_handle) {
            return fileproc::traced("load a module", to_number(host::Error::InvalidParameter));
        }
        *address = nullptr;
        *module_handle = nullptr;
        const auto module = TRY(fileproc::checked(host::Module::load(module_name), "load a module", module_name));
        *module_handle = module.handle();
        *address = TRY(fileproc::checked(module.entry<void()>(entry_name), "find an entry", entry_name));
        return {};
    });
}
