#pragma once

#include <tellurin/siteproc.h>

#include "base/text.h"
#include "formats/workstation_items.h"
#include "host/drives.h"
#include "host/files.h"
#include "profile/builder.h"
#include "profile/client.h"
#include "support/sandbox.h"
#include "support/scripted_terminal.h"

namespace tellurin::testing {

inline ProfileBuilder configuration(std::string_view description, WorkstationLevel type = WorkstationLevel::Standalone,
                                    PROFILE_LEVEL level = current_profile_level) {
    ProfileBuilder builder(level);
    builder.put_item(WORKSTATION_ITEM{.comment = ProfileComment::padded(description), .level = type});
    builder.put_item(SERVICE_LOAD_ITEM{});
    return builder;
}

/// A product directory with the configurations ALPHA and BETA, a caller's context, and a user who follows a script.
class FileProcedures : public Sandbox {
protected:
    using Key = terminal::KeyCode;

    FileProcedures() {
        put(settings_file, "TLDefaultCFG=ALPHA\r\n");
        put(R"(C:\TLLIB\ALPHA.CFG)", configuration("The first").bytes());
        put(R"(C:\TLLIB\BETA.CFG)", configuration("A server", WorkstationLevel::Server).bytes());
        for (const char* file : {"LUPROF.DAT", "OVKCFG.DAT", "OVKCFGT.DAT", "VERBKEYS.CTL"})
            put(concat("C:\\TLLIB\\", file), *host::read_data_file(file));
        EXPECT_TRUE(host::make_directory(R"(C:\VNT)"));  // where the system keeps its profiles
        for (const char* list : {"PATH", "DPATH"}) host::set_variable(list, R"(C:\TLLIB)");
        EXPECT_TRUE(host::enter_directory(R"(C:\TLLIB)"));
    }

    /// Runs the procedure, whose boxes and dialogs must take the whole script. Closes what it has opened.
    uint16_t open(std::string_view given_name = {}, std::string_view given_directory = {}) {
        copy_c_text(name, given_name);
        copy_c_text(directory, given_directory);
        user->then([](const auto& screen) { ADD_FAILURE() << "the script ends here:\n" << screen.text(); });
        ZANOPEN(&context);
        EXPECT_EQ(user->steps_left(), 1u);
        user = ScriptedTerminal::install();

        EXPECT_EQ(context.profile_handle != 0, context.result == ZAN_DONE && !context.choose_only);
        if (context.profile_handle != 0) {
            EXPECT_TRUE(Profile(context.profile_handle).close());
        }
        return context.result;
    }

    /// The screen shows each of the texts, and none of those that start with "!".
    ScriptedTerminal& sees(std::vector<std::string> texts) const {
        return user->then([texts](const terminal::Screen& screen) {
            for (const std::string& text : texts) {
                const bool unwanted = text.starts_with('!');
                EXPECT_EQ(screen.text().find(text.substr(unwanted)) == std::string::npos, unwanted) << text << '\n'
                                                                                                    << screen.text();
            }
        });
    }

    /// Nobody holds the file, not even for reading.
    static bool is_closed(std::string_view file) {
        return static_cast<bool>(host::File::open(file, {host::Access::Write, host::Sharing::DenyAll}));
    }

    static constexpr const char* settings_file = R"(C:\TLLIB\TL.INI)";

    char name[ZAN_PATH_LENGTH] = "";
    char directory[ZAN_PATH_LENGTH] = "";
    FILE_PROC_CONTEXT context{.open_mode = PROFILE_OPEN_SHARED_UPDATE,
                              .name_buffer = name,
                              .directory_buffer = directory,
                              .workstation_type = ZAN_STANDALONE,
                              .second_setting = ZAN_SETTING_BASIC};
    std::shared_ptr<ScriptedTerminal> user = ScriptedTerminal::install();
};

}  // namespace tellurin::testing
