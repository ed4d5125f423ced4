// Writes the template profile and the profile of default records from their source in data/profiles.
#include <iostream>
#include <stdexcept>

#include "generator_files/generator_files.h"
#include "shipped_profiles.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkprofile TEMPLATE DEFAULTS\n";
        return 2;
    }
    try {
        const auto profiles = tellurin::shipped_profiles();
        tellurin::generator::write_file(argv[1], profiles.new_configuration.bytes());
        tellurin::generator::write_file(argv[2], profiles.defaults.bytes());
    } catch (const std::exception& error) {
        std::cerr << "mkprofile: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
