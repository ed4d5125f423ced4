// What profile services tell the outside about their work: error records and the system trace.
#pragma once

#include "profile/failure.h"

namespace tellurin::profile {

/// These do nothing for failures other than the host's. Error records are sent only while the kernel runs.
void REPORT_SERVICE_ERROR(const Failure& failure, uint8_t function);
void RRSERR(const RecordFailure& failure, uint8_t function);

enum class Moment { Entry, Exit };

void trace(const PROFILE_REQUEST& request, Moment moment);
void trace(const RECORD_REQUEST& request, Moment moment);

}  // namespace tellurin::profile
