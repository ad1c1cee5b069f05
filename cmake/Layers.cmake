# The layers of the code are static libraries, one per source folder. Each
# gets an include folder of its own in the build tree, holding a link to its
# source folder only; a library inherits the include folders of the layers
# it links. So a layer's sources see their own headers and those of the
# layers below, and an include of a higher layer's header fails to compile.

set(TESSARY_LAYER_INCLUDES ${CMAKE_BINARY_DIR}/layer-includes)

# Gives `target` the include folder of the source folder `folder`.
function(tessary_layer_includes target folder)
  set(root ${TESSARY_LAYER_INCLUDES}/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# tessary_add_layer(name [below]): the library tessary_<name> from the
# sources of the folder <name>, linking the library of the layer below.
function(tessary_add_layer name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp ${CMAKE_SOURCE_DIR}/${name}/*.h)
  add_library(tessary_${name} STATIC ${sources})
  tessary_layer_includes(tessary_${name} ${name})
  if(ARGC GREATER 1)
    target_link_libraries(tessary_${name} PUBLIC tessary_${ARGV1})
  endif()
  target_compile_options(tessary_${name} PRIVATE -Wall -Wextra)
endfunction()
