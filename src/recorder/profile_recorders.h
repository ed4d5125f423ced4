// The recorders of the profile groups. Each writes the definitions that one request asks for.
#pragma once

#include "recorder/recording_output.h"

namespace tellurin {

class CfgFile;

/// What the recorders read from and write to.
struct ProfileRecording {
    const CfgFile& config;
    RecordingOutput& output;
};

using ProfileRecorder = RecordResult(ProfileRecording& recording, const RESPONSE_SECTION& request);

ProfileRecorder RECORD_WORKSTATION;
ProfileRecorder RECORD_3270_CONNECT;
ProfileRecorder RECORD_EMULATOR_SESSION;
ProfileRecorder RECORD_EMULATOR_COLORS;
ProfileRecorder RECORD_FILE_TRANSFER;
ProfileRecorder RECORD_KEYBOARD;
ProfileRecorder RECORD_SDLC_DLC;
ProfileRecorder RECORD_LAN_DLC;
ProfileRecorder RECORD_TWINAX_DLC;
ProfileRecorder RECORD_X25_DLC;
ProfileRecorder RECORD_IDLC_DLC;
ProfileRecorder RECORD_X25_LINK;
ProfileRecorder RECORD_X25_LINK_PVC;
ProfileRecorder RECORD_X25_LDIR;
ProfileRecorder RECORD_X25_RDIR;
ProfileRecorder RECORD_X25_ROUTE;
ProfileRecorder RECORD_SRPI_SVRBASE;
ProfileRecorder RECORD_SRPI_SERVER;
ProfileRecorder RECORD_ACDI_PORT;
ProfileRecorder RECORD_ACDI_REDIRECT;
ProfileRecorder RECORD_ACDI_SPECIAL_CHARACTERS;
ProfileRecorder RECORD_CLIENT_SERVER_CONNECTION;

}  // namespace tellurin
