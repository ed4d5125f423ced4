#include "groups/file_transfer.h"

#include "writers/record_writer.h"

namespace tellurin {
namespace {

class FileTransferWriter : public RecordWriter<FILE_TRANSFER_RECORD> {
public:
    FileTransferWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : RecordWriter(change, section, file_transfer::group(section.group),
                       {.most_records = 255, .marks_user_defined = true}) {}

private:
    Msg wrong_kind_message(const FILE_TRANSFER_RECORD&) const override { return Msg::OtherTransferHost; }

    void prepare() override {
        if (!stored() && copy_source().empty()) draft.ascii = YesNo::Yes;
    }
};

}  // namespace

void APPLY_FILE_TRANSFER(ProfileChange& change, const RESPONSE_SECTION& section) {
    FileTransferWriter(change, section).apply();
}

}  // namespace tellurin
