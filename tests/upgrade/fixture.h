#pragma once

#include <tellurin/liftcfg.h>

#include "base/text.h"
#include "host/environment.h"
#include "host/files.h"
#include "support/older_configuration.h"
#include "support/sandbox.h"

namespace tellurin::testing {

/// The product's files, as far as an upgrade needs them, and an old configuration in a directory with a period.
class Upgrade : public Sandbox {
protected:
    static constexpr const char* product = R"(C:\TLLIB)";
    static constexpr const char* home = R"(C:\CFG.OLD)";

    Upgrade() { reset(); }

    static void reset() {
        clear_drive();
        put(R"(C:\TLLIB\TL.INI)", "");
        for (const char* name : {"LUPROF.DAT", "OVKCFG.DAT", "OVKCFGT.DAT", "VERBKEYS.CTL"}) {
            put(concat(product, '\\', name), host::read_data_file(name).value());
        }
        ASSERT_TRUE(host::make_directory(R"(C:\VNT)"));  // where the system keeps its profiles
        ASSERT_TRUE(host::make_directory(home));
        host::set_variable("DPATH", product);
    }

    static std::string file(std::string_view extension) { return concat(home, R"(\OLD)", extension); }
    static void put_old(const OlderConfiguration& old) { put(file(".CFG"), old.profile().bytes()); }
    static std::string log() { return contents(R"(C:\TLLIB\UPGRADE.LOG)"); }

    uint16_t lift(UPGRADE_CONTROL_BLOCK given = {}) {
        name = file(".CFG");
        block = given;
        block.configuration = name.data();
        LIFTCFG(&block);
        return block.result;
    }

    uint16_t lift(const OlderConfiguration& old) {
        put_old(old);
        return lift();
    }

    /// What upgrades have left in the product directory.
    static std::vector<std::string> copies() {
        std::vector<std::string> names;
        for (const auto& found : host::find_files(R"(C:\TLLIB\OVK0*)").value_or({})) names.push_back(found.name);
        return names;
    }

    std::string name;
    UPGRADE_CONTROL_BLOCK block{};
};

}  // namespace tellurin::testing
