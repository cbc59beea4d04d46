# Settings shared by every target of the project, through one INTERFACE library.
add_library(umbrak_common INTERFACE)
target_compile_features(umbrak_common INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(umbrak_common INTERFACE -Wall -Wextra -Wpedantic)
if(UMBRAK_WERROR)
    target_compile_options(umbrak_common INTERFACE -Werror)
endif()
if(UMBRAK_SANITIZE)
    target_compile_options(umbrak_common INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(umbrak_common INTERFACE -fsanitize=address,undefined)
endif()
if(UMBRAK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "UMBRAK_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    target_compile_options(umbrak_common INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(umbrak_common INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(umbrak_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
target_include_directories(umbrak_common INTERFACE ${PROJECT_SOURCE_DIR}/src)

# Stricter warnings for the Qt-free code (what the core-only build compiles: model, astro, trace,
# the page arithmetic, the picture helper, the fuzz targets and the core tests). Qt's own headers
# would drown code built on them in these, so each core target takes them privately and they
# never reach a target that includes Qt. Clang's -Wconversion also reports changes of sign,
# which g++ leaves to -Wsign-conversion: turned off so that both compilers check the same.
add_library(umbrak_core_warnings INTERFACE)
target_compile_options(umbrak_core_warnings INTERFACE -Wshadow -Wnon-virtual-dtor
    -Woverloaded-virtual -Wold-style-cast -Wnull-dereference -Wconversion
    $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>)

# The version, written once in project(), reaches the code through one generated header:
# #include "version.h". The program file's version has four parts (5.3.0 gives 5.3.0.0).
if(PROJECT_VERSION_TWEAK STREQUAL "")
    set(UMBRAK_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
else()
    set(UMBRAK_FILE_VERSION ${PROJECT_VERSION})
endif()
configure_file(${PROJECT_SOURCE_DIR}/src/version.h.in ${CMAKE_BINARY_DIR}/generated/version.h @ONLY)
target_include_directories(umbrak_common INTERFACE ${CMAKE_BINARY_DIR}/generated)
