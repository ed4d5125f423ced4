// SELECT and RUN: the chain of panels and programs that makes up a dialog.
#include "base/dbcs.h"
#include "base/drive_path.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "host/drives.h"
#include "host/module.h"
#include "panel/byte_reader.h"
#include "panel/dialog.h"
#include "panel/services.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

constexpr size_t longest_selection = 256;
constexpr size_t longest_run_text = 123;
constexpr size_t longest_argument_text = 127;
constexpr int exit_modules = 10;

constexpr Code unknown_type = 4;
constexpr Code bad_option = 5;
constexpr Code module_not_found = 95;

enum class Option : char { None = ' ', Exits = 'E', SamePool = 'N', NewSharedPool = 'S' };

struct Selection {
    Option option = Option::None;
    std::string name;
    std::string parameters;

    bool has_type(std::string_view type) const { return extension_of(name) == type; }
};

Code share(Dialog& dialog, std::string_view name, std::string_view value) {
    return dialog.variables.SET_VARIABLE_VALUE(name, value, Pool::Shared);
}

std::optional<Selection> parse_selection(std::string_view text) {
    Selection selection;
    auto word = take_word(text);
    if (word.starts_with('-')) {
        if (word != "-E" && word != "-N" && word != "-S") return std::nullopt;
        selection.option = Option{word[1]};
        word = take_word(text);
    }
    selection.name = word;
    selection.parameters = SKIP_BLANKS(text);
    return selection;
}

Code report_start_failure(Dialog& dialog, host::Error error, std::string_view path) {
    if (error == host::Error::FileNotFound && host::native_path(path).failed_with(host::Error::PathNotFound)) {
        error = host::Error::PathNotFound;
    }
    switch (error) {
    case host::Error::FileNotFound: SET_MESSAGE_BY_ID(dialog, message::program_not_found); break;
    case host::Error::NotEnoughMemory: SET_MESSAGE_BY_ID(dialog, message::no_storage_for_program); break;
    case host::Error::PathNotFound:
        share(dialog, "ZDLG", path);
        SET_MESSAGE_BY_ID(dialog, message::path_not_found);
        break;
    default: return DWL_SEVERE;
    }
    dialog.variables.VDELETE("ZDLG", Pool::Shared);
    return to_number(error);
}

Code dwlload(Dialog& dialog, const std::string& path, const std::vector<std::string>& arguments) {
    const auto status = dialog.programs.run(path, arguments);
    if (!status) return report_start_failure(dialog, status.error(), path);
    if (dialog.end_requested) throw RequestLeft{DWL_SEVERE};
    constexpr int signalled = 128;
    share(dialog, "ZRC", concat(status->signal != 0 ? signalled + status->signal : status->code));
    return DWL_DONE;
}

Code run_command_processor(Dialog& dialog, std::vector<std::string> words) {
    const auto processor = host::variable("COMSPEC");
    if (!processor) return DWL_NOT_FOUND;
    words.insert(words.begin(), "/C");
    return dwlload(dialog, *processor, words);
}

Code run_program(Dialog& dialog, const Selection& selection) {
    const std::string& name = selection.name;
    share(dialog, "ZDLG", name);
    if (name.size() + 1 + selection.parameters.size() > longest_argument_text) return DWL_SEVERE;
    auto arguments = split_arguments(selection.parameters);
    if (selection.has_type(".CMD")) {
        arguments.insert(arguments.begin(), name);
        return run_command_processor(dialog, std::move(arguments));
    }
    const bool is_absolute = drive_of(name) || name.starts_with('\\');
    return dwlload(dialog, is_absolute ? name : join_path(dialog.setting("ZPGMPATH", "DWLPGM"), name), arguments);
}

void drop_levels_after_return(Selections& selections) {
    if (!selections.return_pending || selections.levels.size() <= selections.base) return;
    selections.levels.resize(selections.base + 1);
    selections.return_pending = false;
}

Code show_panel(Dialog& dialog, const Selection& selection) {
    Selections& selections = dialog.selections;
    const bool has_path = DBCS_STRCSPN(selection.name, "/:\\") < selection.name.size();
    if (has_path || selections.levels.size() >= dialog.settings.dialog_levels) {
        SET_MESSAGE_BY_ID(dialog, has_path ? message::path_in_panel_name : message::too_many_levels);
        return DWL_DONE;
    }
    const char option = static_cast<char>(selection.option);
    selections.levels.push_back(selection.option == Option::None ? selection.name
                                                                 : concat('-', option, ' ', selection.name));
    const bool is_first_panel = selections.depth == 1 && selections.levels.size() == 1;

    const Code code = service::DISPLAY(dialog, {{name_in(stem_of(selection.name))}});
    if (code < DWL_QUIT) return code == DWL_PICKED ? code : DWL_DONE;
    share(dialog, "ZSEL", "");
    if (code == DWL_END && is_first_panel) {
        dialog.END_REQUESTED();
    } else if (code != DWL_RETURN) {
        selections.levels.pop_back();
    }
    return code > DWL_RETURN ? code : DWL_DONE;
}

Code USER_EXIT_LOAD(Dialog& dialog, int number, std::string_view path) {
    if (!dialog.selections.started_exits.insert(number).second) return DWL_DONE;
    const std::string name(stem_of(path.substr(path.rfind(' ') + 1)));
    share(dialog, "ZDLG", name);
    const auto module = host::Module::load(name);
    if (!module) return module_not_found;
    const auto initialise = module->entry<DWL_INIT_ROUTINE>("DWLINIT");
    if (!initialise) return DWL_SEVERE;
    dialog.selections.exit_module = name;
    share(dialog, "ZRC", stored_form(Le16{(*initialise)()}));
    return DWL_DONE;
}

Code start_exit_modules(Dialog& dialog) {
    for (int number = 0; number < exit_modules; ++number) {
        const std::string path = dialog.variables.text(concat("ZEX", number), Pool::Shared);
        if (path.empty()) break;
        if (const Code code = USER_EXIT_LOAD(dialog, number, path)) return code;
    }
    return share(dialog, "ZSEL", dialog.variables.text("ZEXSEL", Pool::Shared)) == DWL_DONE ? DWL_DONE : DWL_SEVERE;
}

Code run_in_own_pools(Dialog& dialog, const Selection& selection) {
    Variables& variables = dialog.variables;
    const bool own_function_pool = selection.option != Option::SamePool;
    const bool own_shared_pool = selection.option == Option::NewSharedPool;
    if (own_function_pool) variables.push_function_pool();
    if (own_shared_pool) variables.push_shared_pool();
    const ScopeExit drop([&] {
        if (own_function_pool) variables.drop_function_pool();
        if (own_shared_pool) variables.drop_shared_pool();
    });
    if (own_shared_pool && variables.reset_shared_pool() != DWL_DONE) return DWL_SEVERE;
    return selection.has_type(".PAN") ? show_panel(dialog, selection) : run_program(dialog, selection);
}

Code run_selection(Dialog& dialog, std::string_view given) {
    const std::string text = dialog.alphabet.upper(given);
    if (text.size() > longest_selection) return DWL_SEVERE;
    if (share(dialog, "ZSEL", "") != DWL_DONE || share(dialog, "ZDLG", text) != DWL_DONE) return DWL_SEVERE;
    const auto selection = parse_selection(text);
    if (!selection) return bad_option;
    if (selection->option == Option::Exits) return start_exit_modules(dialog);

    bool known_type = false;
    for (const auto type : {".CMD", ".DLL", ".COM", ".EXE", ".PAN"}) known_type |= selection->has_type(type);
    if (!known_type) {
        SET_MESSAGE_BY_ID(dialog, message::unknown_type);
        return unknown_type;
    }
    const Code code = run_in_own_pools(dialog, *selection);
    drop_levels_after_return(dialog.selections);
    return code;
}

/// Empty when the chain has ended.
std::string next_selection(Dialog& dialog) {
    for (const auto name : {"ZSEL", "ZRET"}) {
        if (std::string text = dialog.variables.text(name, Pool::Shared); !text.empty()) return text;
    }
    Selections& selections = dialog.selections;
    if (selections.levels.size() <= selections.base) return {};
    std::string text = std::move(selections.levels.back());
    selections.levels.pop_back();
    return text;
}

Code run_chain(Dialog& dialog, std::string_view first) {
    if (!first.empty()) {
        if (SKIP_BLANKS(first).empty()) return DWL_SEVERE;
        if (share(dialog, "ZSEL", SKIP_BLANKS(first)) != DWL_DONE) {
            SET_MESSAGE_BY_ID(dialog, message::selection_not_stored);
            return DWL_SEVERE;
        }
    }
    for (std::string text; !(text = next_selection(dialog)).empty();) {
        const Code code = run_selection(dialog, text);
        if (code == module_not_found) SET_MESSAGE_BY_ID(dialog, message::program_not_found);
        // A message that says more is not replaced.
        const bool unexplained = dialog.message.severity != Severity::Error || dialog.message.announced;
        if (code == DWL_SEVERE && unexplained) SET_MESSAGE_BY_ID(dialog, message::selection_failed);
        if (code != DWL_DONE) return code;
    }
    return DWL_DONE;
}

}  // namespace

Code service::SELECT(Dialog& dialog, const Arguments& arguments) {
    Selections& selections = dialog.selections;
    selections.return_pending = false;
    ++selections.depth;
    const ScopeExit restore([&selections, outer_base = std::exchange(selections.base, selections.levels.size())] {
        selections.levels.resize(selections.base);
        selections.base = outer_base;
        selections.return_pending = false;
        --selections.depth;
    });
    const Code code = run_chain(dialog, arguments.rest);
    if (code > DWL_NOT_FOUND) selections.failed = true;
    return code;
}

Code service::RUN(Dialog& dialog, const Arguments& arguments) {
    const std::string command(SKIP_BLANKS(arguments.rest));
    if (command.empty() || command.size() > longest_run_text) return DWL_SEVERE;
    share(dialog, "ZDLG", command);
    return run_command_processor(dialog, {command});
}

}  // namespace tellurin::panel
