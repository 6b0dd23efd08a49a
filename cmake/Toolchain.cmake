# Compiler settings, and the two functions that every target is made with.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
# Without NDEBUG glm checks every index into a vector or matrix, which keeps its operator[] out of line.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# glm's arithmetic is templates several calls deep, which GCC at -O2 leaves out of line in most callers: a
# matrix times a vector cost a thousand instructions where inlined it takes thirty.
add_compile_definitions(GLM_FORCE_INLINE)

# Options are passed as designated initialisers that name only what differs from the default.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12 warns falsely about std::string assignment and concatenation (its bug 105329).
add_compile_options(-Wno-restrict -Wno-stringop-overflow)
include_directories(${PROJECT_SOURCE_DIR})

# A build of its own for the address and undefined-behaviour checkers: any fault they find stops the run.
option(PELQUIN_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(PELQUIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Under the sanitizers GCC 12 warns of array bounds that the code keeps to.
  add_compile_options(-Wno-array-bounds)
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Relative paths in the cache's keys let every checkout on a machine share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# The standard headers, glm and fmt are parsed once for the whole tree.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_link_libraries(precompiled PRIVATE fmt::fmt)
target_precompile_headers(precompiled PRIVATE
  <algorithm> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional>
  <span> <stdexcept> <string> <string_view> <unordered_map> <variant> <vector>
  <fmt/core.h> <glm/glm.hpp>)

# A static library of every .cpp file under the given folders, a main.cpp aside.
function(pelquin_library name)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources} ${CMAKE_BINARY_DIR}/precompiled.cpp)
  target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# A program in the build folder's root.
function(pelquin_program name)
  add_executable(${name} ${ARGN})
  target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()
