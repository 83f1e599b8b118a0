# Each library's headers are included by the name of its folder, the layer
# ("groups/pointgroup.hpp", "core/error.hpp", "tests/support/process.hpp").
# The folder is reached through a link of its own in the build tree, so a
# target sees the headers of the targets it links and of no other: an
# include of a layer above fails to compile.
#   ombrivax_layer(target PUBLIC|PRIVATE name)
function(ombrivax_layer target visibility name)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  endif()
  target_include_directories(${target} ${visibility} ${root})
endfunction()
