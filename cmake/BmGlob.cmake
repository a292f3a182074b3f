# bm_glob(<var> [RECURSE] [RELATIVE] [IN <folder>] <pattern>...)
# The files (and, without RECURSE, folders) matching each pattern, a pattern
# being a path below <folder> (default: the calling CMakeLists.txt's
# folder), looked for again at each build. The folder's own path is matched
# as it is, never as a pattern: a checkout under a folder whose name holds
# "[", "*" or "?" finds every file all the same. The results are absolute
# paths, or with RELATIVE paths below <folder>, so that a list can be
# filtered on what lies below it and never on where the checkout is.
function(bm_glob var)
  cmake_parse_arguments(PARSE_ARGV 1 G "RECURSE;RELATIVE" "IN" "")
  if(NOT G_IN)
    set(G_IN ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  string(REGEX REPLACE "([][*?])" "[\\1]" literal "${G_IN}")
  set(patterns ${G_UNPARSED_ARGUMENTS})
  list(TRANSFORM patterns PREPEND "${literal}/")
  set(relative)
  if(G_RELATIVE)
    set(relative RELATIVE "${G_IN}")
  endif()
  if(G_RECURSE)
    file(GLOB_RECURSE found ${relative} CONFIGURE_DEPENDS ${patterns})
  else()
    file(GLOB found ${relative} CONFIGURE_DEPENDS ${patterns})
  endif()
  set(${var} ${found} PARENT_SCOPE)
endfunction()
