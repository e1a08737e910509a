# The manual page ropeline(6), made from the README's command line: its synopsis (the code
# block under "## Running it headless") and its flags table, each row a tagged paragraph.
# ropeline_man_page(README OUTPUT) writes OUTPUT (roff) at configure time.

# `text` as roff: a backslash and a minus escaped, no line starting with a dot or a quote,
# the README's `code` in bold.
function(ropeline_roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(ropeline_man_page readme output)
  file(STRINGS ${readme} lines ENCODING UTF-8)
  set(section "")
  set(synopsis "")
  set(options "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "## Running it headless")
      set(section synopsis-before)
    elseif(section STREQUAL "synopsis-before" AND line STREQUAL "```")
      set(section synopsis)
    elseif(section STREQUAL "synopsis" AND line STREQUAL "```")
      set(section table-before)
    elseif(section STREQUAL "synopsis")
      string(STRIP "${line}" words)
      ropeline_roff("${words}" words)
      string(APPEND synopsis "${words}\n")
    elseif(section STREQUAL "table-before" AND line STREQUAL "| flag | meaning |")
      set(section table)
    elseif(section STREQUAL "table" AND line MATCHES "^\\|---")
    elseif(section STREQUAL "table" AND line MATCHES "^\\| (.+) \\| (.+) \\|$")
      ropeline_roff("${CMAKE_MATCH_1}" flag)
      ropeline_roff("${CMAKE_MATCH_2}" meaning)
      string(APPEND options ".TP\n${flag}\n${meaning}\n")
    elseif(section STREQUAL "table")
      break()
    endif()
  endforeach()
  if(synopsis STREQUAL "" OR options STREQUAL "")
    message(FATAL_ERROR "The README has no command line for the manual page: ${readme}")
  endif()
  file(WRITE ${output}
    ".TH ROPELINE 6 \"\" \"Ropeline ${PROJECT_VERSION}\" \"Games\"\n"
    ".SH NAME\nropeline \\- an idle game: spinning reels twist rope into rolls\n"
    ".SH SYNOPSIS\n.nf\n${synopsis}.fi\n"
    ".SH DESCRIPTION\n"
    "Reels spin and twist rope into rolls, the rolls sell, and the money buys faster reels,\n"
    "more lines and better rope. Without options the game opens its window; with no display\n"
    "it plays headless.\n"
    ".SH OPTIONS\n${options}"
    ".SH FILES\n.TP\n\\fI~/.local/share/Ropeline/ropeline\\fR\nthe saves (see \\fB\\-\\-data\\-dir\\fR)\n"
    ".TP\n\\fI~/.cache/ropeline\\fR\nthe text atlas a first start makes\n")
endfunction()
