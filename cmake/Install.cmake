# The host finds programs and data from where it was loaded, so an installation has exactly these directories and may be
# moved as a whole.
include(CMakePackageConfigHelpers)

install(DIRECTORY include/tellurin DESTINATION include)
install(DIRECTORY ${TELLURIN_DATA_DIR} DESTINATION share)

# find_package(Tellurin) gives Tellurin::respdrv, Tellurin::profsvc and so on.
install(EXPORT Tellurin NAMESPACE Tellurin:: FILE TellurinConfig.cmake DESTINATION lib/cmake/Tellurin)
write_basic_package_version_file(TellurinConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TellurinConfigVersion.cmake DESTINATION lib/cmake/Tellurin)
