/*
 * Offers the recorder as a plain C call: the configuration and response file are required, while a
 * null model file or keyword list leaves that part of the order at its default.
 */
#include <tellurin/respdrv.h>

#include "base/entry.h"
#include "recorder/recording_run.h"

using namespace tellurin;

uint16_t RECORD(const char* configuration, const char* response_file, const char* model_file, const char* keywords,
                uint16_t call_type) {
    if (!configuration || !response_file) return RECORD_FAILED;
    RecordOrder order{.configuration = configuration, .target = response_file, .call_type = call_type};
    if (model_file) order.model_file = model_file;
    if (keywords) order.keywords = keywords;
    return guarded_entry<uint16_t>(RECORD_FAILED, [&] { return record_configuration(order); });
}
