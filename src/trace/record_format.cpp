#include "trace/record_format.h"

#include <tellurin/ovk3ect.h>

#include <algorithm>

#include "base/text.h"
#include "host/module.h"
#include "messages/ovkbind.h"

namespace tellurin::trace {
namespace {

constexpr size_t header_bytes_per_line = 64;
constexpr size_t time_column = 67;
constexpr size_t header_line_width = 78;

constexpr size_t data_bytes_per_line = 16;
constexpr size_t bytes_per_group = 4;
constexpr size_t hex_column = 4;
constexpr size_t picture_column = 46;
constexpr size_t data_line_width = 64;

constexpr std::string_view formatter_module = "OVK3ECT";
constexpr size_t formatter_area_size = 10;

std::string time_text(const RAS_GLOBALS& globals, const TRACE_STAMP& stamp) {
    const auto digits = [](uint8_t value) { return decimal(value < 100 ? value : 0, 2); };
    return concat(digits(stamp.hours), globals.time_separator, digits(stamp.minutes), globals.time_separator,
                  digits(stamp.seconds), globals.decimal_separator, digits(stamp.hundredths));
}

ByteView line_of(ByteView bytes, size_t start, size_t width) {
    return bytes.subspan(start, std::min(width, bytes.size() - start));
}

void add_header_lines(const RAS_GLOBALS& globals, const Record& record, std::string& output) {
    const bool stamped = text_of(bytes_of(record.stamp)) != text_of(bytes_of(no_stamp));
    for (size_t start = 0; start < record.header.size(); start += header_bytes_per_line) {
        std::string line = padded_to(text_of(line_of(record.header, start, header_bytes_per_line)), time_column);
        if (start == 0 && stamped) line += time_text(globals, record.stamp);
        output.append(padded_to(line, header_line_width)).append(crlf);
    }
}

void add_data_line(const DisplayTable& pictures, ByteView bytes, std::string& output) {
    std::string line(data_line_width, ' ');
    line[picture_column - 1] = '<';
    line[picture_column + data_bytes_per_line] = '>';
    for (size_t i = 0; i < bytes.size(); ++i) {
        line.replace(hex_column + 2 * i + i / bytes_per_group, 2, hex(bytes[i], 2));
        line[picture_column + i] = static_cast<char>(pictures[bytes[i]]);
    }
    output.append(line).append(crlf);
}

host::Result<decltype(RECSHAPE)*> formatter_entry() {
    return TRY(host::Module::load(formatter_module)).entry<decltype(RECSHAPE)>("RECSHAPE");
}

Result<> CALL_FORMATTER_ENTRY(ByteView data, std::string& output) {
    const auto entry = formatter_entry();
    if (!entry) {
        probe::trace_failure(message_id(Ovk::TraceServiceFailed), "load its formatter", to_number(entry.error()),
                             formatter_module);
        return {};
    }
    char area[formatter_area_size];
    RECSHAPE_BLOCK block{area, data.data(), sizeof area, static_cast<uint16_t>(data.size())};
    (*entry)(&block);
    if (block.error != RECSHAPE_OK) return Failure{TRACE_FORMATTER_FAILED, block.error};
    output.append(block.output, block.produced_length);
    return {};
}

}  // namespace

Result<> FORMAT_TRACE_RECORD(const Area& area, uint16_t format, const Record& record, std::string& output) {
    if (format == TRACE_AS_BINARY) {
        ByteBuffer chunk(record.length());
        encode(record, chunk);
        output += text_of(chunk);
        return {};
    }
    if (record.type == ChunkType::Raw) return CALL_FORMATTER_ENTRY(record.data, output);

    output += crlf;
    add_header_lines(area.globals(), record, output);
    for (size_t start = 0; start < record.data.size(); start += data_bytes_per_line) {
        add_data_line(area.shared().display_table, line_of(record.data, start, data_bytes_per_line), output);
    }
    return {};
}

}  // namespace tellurin::trace
