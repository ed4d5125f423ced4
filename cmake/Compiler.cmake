set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

find_program(CCACHE ccache)
if(CCACHE)
    # With paths relative to the checkout, all checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# Tables leave their rarely used columns out, which is no mistake.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 sees overlapping copies in ordinary std::string concatenation.
    add_compile_options(-Wno-restrict)
    # When it optimises, it also takes the contents of a checked std::optional for uninitialised.
    add_compile_options($<$<CONFIG:Release>:-Wno-maybe-uninitialized>)
endif()
if(TELLURIN_WERROR)
    add_compile_options(-Werror)
endif()

if(TELLURIN_FUZZ)
    # Every library is instrumented, so that the fuzzer is guided through all of them.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(TELLURIN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # The C examples link the libraries, which need the C++ part of UBSan's runtime.
        add_link_options($<$<LINK_LANGUAGE:C>:-fsanitize-link-c++-runtime> $<$<LINK_LANGUAGE:C>:-lstdc++>)
    endif()
else()
    add_link_options(LINKER:--no-undefined)
endif()

# Relative relocations packed as bitmaps: the libraries' tables of pointers then cost a program's start a few pages
# of relocations instead of tens, where the linker and the C library know the form.
include(CheckLinkerFlag)
check_linker_flag(CXX LINKER:-z,pack-relative-relocs TELLURIN_PACKED_RELOCATIONS)
if(TELLURIN_PACKED_RELOCATIONS)
    add_link_options(LINKER:-z,pack-relative-relocs)
endif()
