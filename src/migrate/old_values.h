// The old keywords and subkeywords with one value that a new name alone does not convert. Their messages name the line
// in `findings.place`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "migrate/migration_state.h"

namespace tellurin::migration {

void convert_model_configuration(MIGRATION_STATE& state, std::string_view value);
void convert_stop_communications(MIGRATION_STATE& state, std::string_view value);
void convert_acdi_api(MIGRATION_STATE& state, std::string_view value);

// These two write into the open group.
void convert_load_services(MIGRATION_STATE& state, std::string_view value);
void convert_field_size(MIGRATION_STATE& state, std::string_view successor, std::string_view ru_size);

// The rest follow the last line of the file.
void FINISH_ACDI_KEYWORDS(MIGRATION_STATE& state, const std::optional<std::string>& redirection,
                          const std::optional<std::string>& netbios_name);
void convert_attach_manager(MIGRATION_STATE& state, std::string_view value);
void write_workstation_settings(MIGRATION_STATE& state);

}  // namespace tellurin::migration
