# The browser build's libraries: Debian's sources built for WebAssembly by scripts/build-web-libs, whose
# prefixes arrive in CMAKE_PREFIX_PATH (and CMAKE_FIND_ROOT_PATH, since emscripten's toolchain looks
# nowhere else). They take the native build's target names, so the layers link them alike.
if(NOT CMAKE_PREFIX_PATH)
  message(FATAL_ERROR "the web build needs the prefixes printed by scripts/build-web-libs in CMAKE_PREFIX_PATH: "
                      "build it with `make web`")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})

# emscripten's sysroot has an SDL2 config of its own, for its downloading port: ours is named first.
foreach(prefix ${CMAKE_PREFIX_PATH})
  if(EXISTS ${prefix}/lib/cmake/SDL2/SDL2Config.cmake)
    set(SDL2_DIR ${prefix}/lib/cmake/SDL2)
  endif()
endforeach()
if(NOT SDL2_DIR)
  message(FATAL_ERROR "no SDL2 built for the web in CMAKE_PREFIX_PATH")
endif()

find_package(SQLite3 REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)

# Static SDL libraries come as their -static targets only.
foreach(lib SDL2 SDL2_ttf SDL2_image)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# The header-only libraries, copied apart from /usr/include.
find_path(DRILLVILLE_GLM_DIR glm/glm.hpp REQUIRED)
find_path(DRILLVILLE_JSON_DIR nlohmann/json.hpp REQUIRED)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${DRILLVILLE_GLM_DIR})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${DRILLVILLE_JSON_DIR})

# OpenAL is emscripten's own, over WebAudio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)

# Standard headers emscripten's libc++ lacks (web/compat).
# Its coroutines are still the experimental ones, which clang 14 warns it will drop in LLVM 15.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game catches exceptions in a few places (a level file that does not parse, say): emscripten's
# exceptions are turned on for every file and the link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
