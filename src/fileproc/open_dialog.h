// The dialog in which the user walks the drives and picks or types a configuration.
#pragma once

#include <optional>

#include "fileproc/config_opener.h"
#include "weftdlg/dialog.h"

namespace tellurin::fileproc {

class OpenDialog {
public:
    OpenDialog(FILE_PROC_CONTEXT& context, const Choice& offered);

    /// Stays until a configuration is open and, in that mode, made the default. Nothing when it is cancelled.
    std::optional<OpenedConfig> run();

private:
    struct Listing {
        std::vector<std::string> configurations;
        std::vector<std::string> directories;
    };

    weft::Verdict OPEN_DIALOG_PROC(weft::ItemId item, weft::Effect effect);
    weft::Verdict confirm();
    Result<> open_chosen();

    Choice READ_DIALOG_FIELDS() const;
    void SHOW_SELECTED_CONFIG();
    void ENTER_LIST_DIRECTORY();
    Result<> enter_directory(std::string_view directory);
    host::Result<Listing> FIND_LIST_NAMES(std::string_view directory) const;
    void show_listing(std::string_view directory, const Listing& listing);
    void follow_name_field();

    bool chooses_default() const { return context_.mode == ZAN_CHOOSE_DEFAULT; }

    FILE_PROC_CONTEXT& context_;
    const weft::ItemId name_;
    const weft::ItemId description_;
    const weft::ItemId ok_;
    weft::Dialog dialog_;
    std::vector<std::string> destinations_;  ///< where each row of the directory list leads
    std::optional<OpenedConfig> opened_;
};

}  // namespace tellurin::fileproc
