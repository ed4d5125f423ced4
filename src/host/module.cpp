#include "host/module.h"

#include <dlfcn.h>

#include "base/drive_path.h"
#include "base/text.h"
#include "host/environment.h"

namespace tellurin::host {

Result<Module> Module::load(std::string_view name) {
    if (!is_valid_file_name(name)) return Error::ModuleNotFound;
    const std::string file_name = to_lower(stem_of(name));
    // A program that carries the library has its entries as its own; loading the file would give the process a second
    // copy of the library, with state of its own.
    if (dlsym(RTLD_DEFAULT, concat("tellurin_carried_", file_name).c_str())) return Module(dlopen(nullptr, RTLD_NOW));
    const std::string file = concat(library_directory(), "/lib", file_name, ".so");
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NODELETE);
    if (!handle) return Error::ModuleNotFound;
    return Module(handle);
}

Result<void*> Module::address_of(std::string_view name) const {
    void* address = dlsym(handle_, std::string(name).c_str());
    if (!address) return Error::EntryNotFound;
    return address;
}

}  // namespace tellurin::host
