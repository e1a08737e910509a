# The browser build's libraries as the targets the desktop build finds on the system, from
# the prefix scripts/web-deps makes (ROPELINE_WEB_PREFIX): its static libraries and its copies
# of the header-only ones. Nothing of the machine's own headers or libraries is used.
if(NOT ROPELINE_WEB_PREFIX OR NOT EXISTS "${ROPELINE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "ROPELINE_WEB_PREFIX must name the prefix scripts/web-deps printed (make web does this)")
endif()
set(prefix "${ROPELINE_WEB_PREFIX}")

function(ropeline_web_target name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES;LIBRARIES;DEFINES")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBRARIES}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

ropeline_web_target(PkgConfig::SDL2 INCLUDES "${prefix}/include" "${prefix}/include/SDL2" LIBRARIES "${prefix}/lib/libSDL2.a")
ropeline_web_target(PkgConfig::SDL2_TTF INCLUDES "${prefix}/include/SDL2"
  LIBRARIES "${prefix}/lib/libSDL2_ttf.a" "${prefix}/lib/libfreetype.a")
ropeline_web_target(PkgConfig::SDL2_MIXER INCLUDES "${prefix}/include/SDL2" LIBRARIES "${prefix}/lib/libSDL2_mixer.a")
ropeline_web_target(SQLite::SQLite3 INCLUDES "${prefix}/include" LIBRARIES "${prefix}/lib/libsqlite3.a")
ropeline_web_target(glm::glm INCLUDES "${prefix}/include")
ropeline_web_target(nlohmann_json::nlohmann_json INCLUDES "${prefix}/include")
ropeline_web_target(CLI11::CLI11 INCLUDES "${prefix}/include")
# spdlog and its fmt, header-only.
ropeline_web_target(spdlog::spdlog INCLUDES "${prefix}/include" DEFINES SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
