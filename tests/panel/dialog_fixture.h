#pragma once

#include "base/text.h"
#include "mkpanel/builder.h"
#include "panel/dialog.h"
#include "sandbox.h"
#include "scripted_terminal.h"

namespace tellurin::panel {

using namespace std::literals;
using namespace tellurin::testing;
using terminal::function_key;
using terminal::KeyCode;
using ::testing::HasSubstr;
using ::testing::Not;

/// The binary end of a request: 16-bit words and addresses.
template <class... Items>
std::string data(Items... items) {
    std::string bytes = " \xFF";
    const auto add = [&]<class Item>(Item item) {
        if constexpr (std::is_integral_v<Item>) {
            bytes += {static_cast<char>(item), static_cast<char>(item >> 8)};
        } else {
            bytes.append(reinterpret_cast<const char*>(&item), sizeof item);
        }
    };
    (add(items), ...);
    return bytes;
}

/// A dialog in the test's own process, whose user is a script. When that has run out, a display fails with 20.
class DialogTest : public Sandbox {
protected:
    static void install(std::string_view source) {
        for (const auto& [name, bytes] : build_files(source)) put(name, bytes);
    }

    /// A fresh dialog with the panels of the source, and its configuration T if it has one.
    void start(std::string_view source = "") {
        install(concat(source, source.find("config T") == source.npos ? "\nconfig T" : ""));
        dialog.emplace(user);
        ASSERT_TRUE(dialog->start("T.CNF")) << dialog->message.text;
    }

    Code request(std::string_view text, uint16_t convention = DWL_PLAIN, void* data_base = nullptr) {
        return dialog->serve({local_caller(), convention, reinterpret_cast<Address>(data_base)}, text).code;
    }

    std::string get(std::string_view name, Pool pool = Pool::Any) { return dialog->variables.text(name, pool); }
    Code set(std::string_view name, std::string_view value, Pool pool = Pool::Any) {
        return dialog->variables.SET_VARIABLE_VALUE(name, value, pool);
    }

    std::string screen() const { return user->shown().text(); }

    /// These add a look at the screen to the user's script.
    ScriptedTerminal& sees(std::string text) {
        return user->then([text](const Screen& shown) { EXPECT_THAT(shown.text(), HasSubstr(text)); });
    }
    ScriptedTerminal& has_cursor_at(int row, int column) {
        return user->then([=](const Screen& shown) {
            EXPECT_EQ(std::pair(shown.cursor.position.row, shown.cursor.position.column), std::pair(row, column));
        });
    }

    std::shared_ptr<ScriptedTerminal> user = ScriptedTerminal::install();
    std::optional<Dialog> dialog;
};

}  // namespace tellurin::panel
