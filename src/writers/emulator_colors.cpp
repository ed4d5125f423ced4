#include "groups/emulator_colors.h"

#include "writers/record_writer.h"

namespace tellurin {
namespace {

using emulator_colors::ElementField;

class ColorWriter : public RecordWriter<EMULATOR_COLOR_RECORD> {
public:
    ColorWriter(ProfileChange& change, const RESPONSE_SECTION& section, const RecordGroup<EMULATOR_COLOR_RECORD>& group)
        : RecordWriter(change, section, group, {.marks_user_defined = true}) {}

private:
    Msg wrong_kind_message(const EMULATOR_COLOR_RECORD&) const override { return Msg::ColorsOfOtherEmulator; }

    void check() override {
        for (const ElementField& field : emulator_colors::element_fields) {
            if (const WILDCARD_NODE* given = section().find(field.subkeyword)) store_elements(field, *given);
        }
    }

    void store_elements(const ElementField& field, const WILDCARD_NODE& given) {
        if (given.find(any_index)) return fail(Msg::IndexMissing, field.subkeyword);
        for (const WILDCARD_NODE& element : given.below) {
            const auto parsed = field.parse(element.value, element.index, draft);
            if (parsed) continue;
            fail(parsed.error(), MAKE_INDEXED_KEYWORD_NAME(field.subkeyword, element.index),
                 what_it_takes(parsed.error(), field.codec.rules(), element.value));
        }
    }
};

}  // namespace

void APPLY_3270_COLOR(ProfileChange& change, const RESPONSE_SECTION& section) {
    ColorWriter(change, section, emulator_colors::group_3270).apply();
}

void APPLY_5250_COLOR(ProfileChange& change, const RESPONSE_SECTION& section) {
    ColorWriter(change, section, emulator_colors::group_5250).apply();
}

}  // namespace tellurin
