# The kinds of target this project has. The build tree is laid out like an installation (bin, lib, share/tellurin), so
# that everything runs from there.

# Every program finds the libraries in ../lib, and every library finds the others beside it, in the build tree as after
# installing. Built with the installed search path, nothing in the build tree looks in the current directory, as an
# emptied search path would. A library's search path spells the same directory as its program's does, so that the
# loader looks into it once, not once for each spelling.
set(CMAKE_INSTALL_RPATH $ORIGIN/../lib)
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(TELLURIN_DATA_DIR ${PROJECT_BINARY_DIR}/share/tellurin)
set(TELLURIN_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${TELLURIN_DATA_DIR} ${TELLURIN_GENERATED_DIR})
include_directories(${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src ${TELLURIN_GENERATED_DIR})

# Everything that is shipped: libraries, programs and data files.
add_custom_target(product ALL)

# Adds each directory below `parent` that has a CMakeLists.txt.
function(tellurin_add_subdirectories parent)
    cmake_path(ABSOLUTE_PATH parent NORMALIZE)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list ${lists})
        cmake_path(GET list PARENT_PATH directory)
        add_subdirectory(${directory})
    endforeach()
endfunction()

# A program may carry the shipped libraries that it uses instead of loading them: see tellurin_program. Each of
# these libraries then also has a static twin, <name>_carried, and each link to a shipped library names the twin
# wherever the program that is being linked carries its libraries.
function(_tellurin_links out)
    set(links)
    foreach(link ${ARGN})
        if(link MATCHES "^[A-Za-z0-9_]+$")
            set(carries "$<AND:$<BOOL:$<TARGET_PROPERTY:TELLURIN_CARRIES_LIBRARIES>>,$<TARGET_EXISTS:${link}_carried>>")
            # The whole of the twin, so that the entries that are looked up by name are there.
            set(link "$<IF:${carries},$<LINK_LIBRARY:WHOLE_ARCHIVE,${link}_carried>,${link}>")
        endif()
        list(APPEND links "${link}")
    endforeach()
    set(${out} "${links}" PARENT_SCOPE)
endfunction()

# All of the following take: name SOURCES file... LINKS target...

# Code that is linked into libraries, programs and tests.
function(tellurin_static_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    _tellurin_links(links ${ARG_LINKS})
    target_link_libraries(${name} PUBLIC ${links})
endfunction()

# Ships a shared library that was declared by other means.
function(tellurin_runtime_library name)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib INSTALL_RPATH $ORIGIN)
    add_dependencies(product ${name})
    install(TARGETS ${name} EXPORT Tellurin LIBRARY DESTINATION lib)
endfunction()

# A shipped library, lib/lib<name>.so. It exports what its own SOURCES define with TELLURIN_EXPORT, and nothing else.
function(tellurin_shared_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES})
    _tellurin_links(links ${ARG_LINKS})
    target_link_libraries(${name} PRIVATE ${links})
    target_link_options(${name} PRIVATE LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/entries-only.map)
    target_include_directories(${name} INTERFACE $<INSTALL_INTERFACE:include>)
    tellurin_runtime_library(${name})
    set_property(GLOBAL APPEND PROPERTY TELLURIN_SHIPPED_LIBRARIES ${name})
endfunction()

# The static twin of each shipped library, for the programs that carry them; called once every library has all of
# its sources. A twin holds a mark, tellurin_carried_<file name>, by which loading the library by name finds that the
# program carries it.
function(tellurin_carried_libraries)
    get_property(libraries GLOBAL PROPERTY TELLURIN_SHIPPED_LIBRARIES)
    foreach(name ${libraries})
        get_target_property(directory ${name} SOURCE_DIR)
        get_target_property(sources ${name} SOURCES)
        list(TRANSFORM sources PREPEND ${directory}/ REGEX "^[^/$]")
        get_target_property(file_name ${name} OUTPUT_NAME)
        if(NOT file_name)
            set(file_name ${name})
        endif()
        set(mark ${TELLURIN_GENERATED_DIR}/carried/${name}.cpp)
        file(CONFIGURE OUTPUT ${mark} CONTENT
             "// The program that holds this carries lib${file_name}.so.\nextern \"C\" __attribute__((visibility(\"default\"))) const char tellurin_carried_${file_name} = 1;\n")
        add_library(${name}_carried STATIC EXCLUDE_FROM_ALL ${sources} ${mark})
        set_target_properties(${name}_carried PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/carried)
        get_target_property(links ${name} LINK_LIBRARIES)
        if(links)
            target_link_libraries(${name}_carried PUBLIC ${links})
        endif()
        get_target_property(dependencies ${name} MANUALLY_ADDED_DEPENDENCIES)
        if(dependencies)
            add_dependencies(${name}_carried ${dependencies})
        endif()
    endforeach()
endfunction()

function(_tellurin_executable name directory)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    _tellurin_links(links ${ARG_LINKS})
    target_link_libraries(${name} PRIVATE ${links})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${directory})
endfunction()

# Lets a program carry the shipped libraries that it uses, all but the host's, instead of loading them: a program
# that is run for each change of a configuration then spends little of its time in being loaded. It offers their
# entries as its own, for loading them by name.
function(tellurin_carry_libraries name)
    set_target_properties(${name} PROPERTIES TELLURIN_CARRIES_LIBRARIES ON ENABLE_EXPORTS ON)
    target_link_options(${name} PRIVATE LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/entries-only.map)
endfunction()

# A shipped program, bin/<name>; with CARRIES, one that carries its libraries. It names the C++ library before the
# product's libraries, so that the loader, which binds the C++ library's many references to itself at every start,
# finds them in the first library it looks into.
function(tellurin_program name)
    cmake_parse_arguments(ARG "CARRIES" "" "" ${ARGN})
    _tellurin_executable(${name} bin ${ARG_UNPARSED_ARGUMENTS})
    if(ARG_CARRIES)
        tellurin_carry_libraries(${name})
    endif()
    target_link_options(${name} PRIVATE LINKER:--push-state,--no-as-needed -lstdc++ LINKER:--pop-state)
    add_dependencies(product ${name})
    install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# An example, bin/<name>: built with the product, but not installed.
function(tellurin_example_program name)
    _tellurin_executable(${name} bin ${ARGN})
    add_dependencies(product ${name})
endfunction()

# A generator that runs during the build.
function(tellurin_tool name)
    _tellurin_executable(${name} generators ${ARGN})
endfunction()

# A GoogleTest program. Each of its tests runs in a process of its own.
function(tellurin_test name)
    _tellurin_executable(${name} tests ${ARGN})
    target_link_libraries(${name} PRIVATE test_support test_main)
    gtest_discover_tests(${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 300)
endfunction()

# A program that tests start; they find it with test_program("<name>").
function(tellurin_test_program name)
    _tellurin_executable(${name} tests ${ARGN})
endfunction()

function(tellurin_benchmark name)
    _tellurin_executable(${name} bench ${ARGN})
    target_link_libraries(${name} PRIVATE benchmark::benchmark_main)
endfunction()

# Shipped data files, share/tellurin/<file>, made by a command: name FILES file... COMMAND word... DEPENDS input...
function(tellurin_generated_data name)
    cmake_parse_arguments(ARG "" "" "FILES;COMMAND;DEPENDS" ${ARGN})
    list(TRANSFORM ARG_FILES PREPEND ${TELLURIN_DATA_DIR}/)
    add_custom_command(OUTPUT ${ARG_FILES} COMMAND ${ARG_COMMAND} DEPENDS ${ARG_DEPENDS}
                       WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} VERBATIM)
    add_custom_target(${name} DEPENDS ${ARG_FILES})
    add_dependencies(product ${name})
endfunction()

# A data file that is shipped as it stands in the source tree.
function(tellurin_plain_data file)
    configure_file(${file} ${TELLURIN_DATA_DIR}/ COPYONLY)
endfunction()
