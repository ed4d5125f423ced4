#pragma once

#include <string_view>

#include "host/error.h"

namespace tellurin::host {

/// A library loaded by name, "ENVMGR", from the installation and from nowhere else. It stays loaded. In a program that
/// carries the library, it is the program itself.
class Module {
public:
    static Result<Module> load(std::string_view name);

    /// `module.entry<decltype(TLKQUERYSTATUS)>("TLKQUERYSTATUS")`
    template <class Function>
    Result<Function*> entry(std::string_view name) const {
        return reinterpret_cast<Function*>(TRY(address_of(name)));
    }

    /// The same for each load of one library, and for all that the program carries.
    void* handle() const { return handle_; }

private:
    explicit Module(void* handle) : handle_(handle) {}
    Result<void*> address_of(std::string_view name) const;

    void* handle_;
};

}  // namespace tellurin::host
