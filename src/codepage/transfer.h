// The translation of one file transfer's data, block by block.
#pragma once

#include <tellurin/recoder.h>
#include <tellurin/trnscall.h>
#include <tellurin/xfercp.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/dbcs.h"
#include "base/result.h"
#include "codepage/double_byte_pages.h"

namespace tellurin::codepage {

struct Block {
    Side to;
    bool upper_case;
    bool is_last;
    std::string_view input;
    std::span<char> output;  ///< may be the same storage
};

class Transfer {
public:
    /// `command` holds the texts of the command with NULs between them.
    FT_PREPARATION prepare(std::string_view command, uint16_t host_page, uint16_t pc_page);
    FT_TRANSLATION translate(const Block& block);

private:
    using Table = std::array<uint8_t, RECODE_TABLE_SIZE>;
    using Step = Result<void, const FT_ERROR_INFO*>;

    /// What only a double-byte workstation has.
    struct FT_WORK_BLOCK {
        bool double_byte;
        bool explicit_shifts;  ///< the workstation's data marks its double-byte runs itself
        bool keep_case;
        std::vector<LeadByteRange> lead_bytes;
    };

    /// What one block leaves for the next.
    struct Stream {
        Side to;
        Table table;
        std::string unread;
        std::string unwritten;
        bool shifted_out = false;
    };

    /// Notes a failure for the caller, who shows the message.
    const FT_ERROR_INFO* fail(FT_MESSAGE message, uint16_t system_code = 0);
    FT_PREPARATION preparation(uint16_t converts) const;
    bool is_double_byte() const { return work_ && work_->double_byte; }

    Step load_converter();
    Step begin_stream(Side to);
    Step convert(const Block& block);
    Step to_host(std::string_view& input, bool upper_case);
    Step to_workstation(std::string_view& input, bool upper_case);
    Step convert_run(std::string_view& input, size_t length);
    void shift(bool out);

    uint16_t host_page_ = 0;
    uint16_t pc_page_ = 0;
    uint16_t conversion_ = 0;
    FT_ERROR_INFO error_{.kind = FT_ERROR_KIND};
    std::optional<FT_WORK_BLOCK> work_;
    std::optional<Stream> stream_;
    decltype(TRNSDT)* converter_ = nullptr;
};

}  // namespace tellurin::codepage
