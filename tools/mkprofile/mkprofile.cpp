// Writes the template profile and the profile of default records from their source in data/profiles.
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "shipped_profiles.h"

namespace {

void write(const std::string& path, const tellurin::ProfileBuilder& profile) {
    const std::string bytes = profile.bytes();
    std::ofstream file(path, std::ios::binary);
    if (!(file << bytes).flush()) throw std::runtime_error(path + " cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkprofile TEMPLATE DEFAULTS\n";
        return 2;
    }
    try {
        const auto profiles = tellurin::shipped_profiles();
        write(argv[1], profiles.new_configuration);
        write(argv[2], profiles.defaults);
    } catch (const std::exception& error) {
        std::cerr << "mkprofile: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
