#pragma once

#include <map>
#include <string>
#include <vector>

#include "mkpanel/field_draft.h"

namespace tellurin::panel {

/// A panel on its way into a file.
class PanelDraft {
public:
    /// From what follows the name on its first line.
    explicit PanelDraft(SourceLine& line);

    void add_row(std::string_view text);
    void add_statement(std::string_view keyword, SourceLine& line);

    std::string encode();

private:
    void paint(SourceLine& line);
    void add_assignment(SourceLine& line);
    ImageCell& cell(int row, int column);

    uint16_t offset_of(const std::string& field) const;
    std::string encode_image() const;
    std::string encode_header_items() const;
    std::string encode_body();

    PANEL_HEADER header_{};
    Size size_;
    StoredAttribute colour_;
    std::vector<ImageCell> cells_;
    int margin_ = 0;  ///< what the frame takes
    int next_row_ = 0;

    std::vector<FieldDraft> fields_;
    std::vector<uint16_t> offsets_;  ///< of the fields, and of their end
    std::map<std::string, std::string> roles_;
    std::vector<std::string> switch_fields_;
    std::string simple_items_;
    std::string conditions_;
    std::string assignments_;
};

}  // namespace tellurin::panel
