#include "netini/network_ini.h"

#include <mutex>
#include <set>
#include <string>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "base/text.h"
#include "host/environment.h"

namespace tellurin::netini {
namespace {

constexpr const char* networks_section = "NETWORKDEFS";
constexpr const char* current_section = "CXM";
constexpr const char* current_keyword = "NetworkType";
constexpr uint16_t profile_name_parameter = 2;
constexpr size_t max_profile_name = 12;
constexpr size_t max_network_type = 15;
constexpr size_t searched_path_length = 511;
/// The product's directory, behind the drive on which PATH finds it.
constexpr std::string_view product_directory = R"(:\TLLIB)";
/// The drive when PATH does not lead to the product.
constexpr char default_drive = 'C';

/// A block does not say whose its texts are, and no entry frees one. So ours last, one copy of each.
const char* lasting_text(std::string text) {
    static std::mutex mutex;
    static std::set<std::string> texts;
    const std::lock_guard lock(mutex);
    return texts.insert(std::move(text)).first->c_str();
}

char product_drive() {
    const std::string path = to_upper(host::variable("PATH").value_or("").substr(0, searched_path_length));
    size_t colon = path.find(concat(product_directory, ';'));
    if (colon == npos) colon = path.find(concat(product_directory, ' '));
    if (colon == npos && path.ends_with(product_directory)) colon = path.size() - product_directory.size();
    return colon == npos || colon == 0 ? default_drive : path[colon - 1];
}

/// Empty when there is none.
std::string first_network_type(PROT_HANDLE profile) {
    char names[max_network_type + 1] = "";
    PROTQUERYPROFILESTRING(profile, networks_section, nullptr, nullptr, names, sizeof names);
    return names;
}

/// The name becomes a file that is written, so it must stay in the directory of NETWORK.INI.
bool is_plain_file_name(std::string_view name) {
    return DBCS_STRCSPN(name, "\\/:") == name.size() && name.find("..") == npos;
}

/// The block's NETWORK.INI, open until the end of the scope.
class NetworkIni {
public:
    explicit NetworkIni(NETWORK_CONFIG_BLOCK& block) {
        if (!block.network_ini_path) find_network_ini(block);
        handle_ = open_network_ini(block.network_ini_path);
    }
    NetworkIni(const NetworkIni&) = delete;
    NetworkIni& operator=(const NetworkIni&) = delete;
    ~NetworkIni() { PROTCLOSEPROFILE(handle_, 0); }

    /// 0 when it is open.
    uint16_t failure() const { return handle_ < PROT_FIRST_HANDLE ? static_cast<uint16_t>(handle_) : 0; }
    PROT_HANDLE handle() const { return handle_; }

    /// Null when it is absent.
    const char* value(const char* section, const char* keyword) const {
        const char* text = nullptr;
        PROTQUERYPROFILEPTR(handle_, section, keyword, &text);
        return text;
    }

    uint16_t write_and_close() { return PROTCLOSEPROFILE(std::exchange(handle_, 0), 1); }

private:
    PROT_HANDLE handle_;
};

}  // namespace

void find_network_ini(NETWORK_CONFIG_BLOCK& block) {
    block.network_ini_path = lasting_text(concat(product_drive(), product_directory, R"(\NETWORK.INI)"));
}

PROT_HANDLE open_network_ini(const char* path) {
    const PROT_HANDLE profile = PROTOPENPROFILE(0, path);
    if (profile < PROT_FIRST_HANDLE || !first_network_type(profile).empty()) return profile;
    PROTCLOSEPROFILE(profile, 0);
    return LINKBOOK_NO_NETWORKS;
}

uint16_t read_network_type(NETWORK_CONFIG_BLOCK& block) {
    block.network_type = nullptr;
    const NetworkIni file(block);
    if (file.failure()) return file.failure();

    const std::string_view current = c_text(file.value(current_section, current_keyword));
    if (!current.empty() && !current.starts_with(' ')) {
        block.network_type = lasting_text(std::string(current));
        return LINKBOOK_OK;
    }
    block.network_type = lasting_text(first_network_type(file.handle()));
    // If this cannot be written, the next call comes to the same type again.
    write_network_type(block);
    return LINKBOOK_TYPE_DEFAULTED;
}

uint16_t write_network_type(NETWORK_CONFIG_BLOCK& block) {
    if (!block.network_type) return LINKBOOK_UNKNOWN_TYPE;
    NetworkIni file(block);
    if (file.failure()) return file.failure();
    const uint16_t written =
        PROTWRITEPROFILESTRING(file.handle(), current_section, current_keyword, block.network_type);
    return written == PROT_DONE ? file.write_and_close() : written;
}

uint16_t find_connection_profile(NETWORK_CONFIG_BLOCK& block) {
    if (!block.network_type) {
        const uint16_t result = read_network_type(block);
        if (!block.network_type) return result;
    }
    const NetworkIni file(block);
    if (file.failure()) return file.failure();

    block.connection_profile_path = nullptr;
    const char* definition = file.value(networks_section, block.network_type);
    if (!definition) return LINKBOOK_UNKNOWN_TYPE;
    char name[max_profile_name + 1];
    if (PROTQUERYPARAMETER(definition, profile_name_parameter, name, sizeof name) == 0 || !is_plain_file_name(name)) {
        return LINKBOOK_BAD_PROFILE_NAME;
    }
    block.connection_profile_path = lasting_text(DBCS_STRUPR(directory_of(block.network_ini_path)) + name);
    return LINKBOOK_OK;
}

}  // namespace tellurin::netini
