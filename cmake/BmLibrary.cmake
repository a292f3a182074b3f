# bm_export_headers(<target> <folder>)
# Lets the target's users include "<folder>/X.h" and nothing else of the
# source tree: each library's include root holds a link to its own folder
# only, so a layer can reach just the libraries it links. <folder> may be a
# subfolder ("filing/core"): only that part of the tree is exported.
function(bm_export_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  # A build folder made before the library's folder was split holds a link
  # to the whole folder where the subfolder's parent now goes.
  if(IS_SYMLINK ${parent})
    file(REMOVE ${parent})
  endif()
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
