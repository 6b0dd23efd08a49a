# The `content` target: bakes data/ into one flat folder, build/content, with a rule for each file there.

set(content_dir ${CMAKE_BINARY_DIR}/content)
set(content_files "")

function(bake_rule kind name)
  set(output ${content_dir}/${name})
  add_custom_command(OUTPUT ${output} COMMAND bake ${kind} ${output} ${ARGN}
                     DEPENDS bake ${ARGN} COMMENT "Baking ${name}" VERBATIM)
  set(content_files ${content_files} ${output} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
list(FILTER data_files INCLUDE REGEX "\\.(svg|sound|json|xml|csv|txt)$")
foreach(source IN LISTS data_files)
  cmake_path(GET source FILENAME name)
  cmake_path(GET source STEM LAST_ONLY stem)
  if(DEFINED source_of_${name})
    message(FATAL_ERROR "Content is addressed by name alone, so these two clash:\n"
                        "  ${source_of_${name}}\n  ${source}")
  endif()
  set(source_of_${name} ${source})

  if(name MATCHES "\\.svg$")
    bake_rule(sheet ${stem}.sheet ${source})
  elseif(name MATCHES "\\.sound$")
    bake_rule(sounds ${stem}.clips ${source})
  else()
    bake_rule(copy ${name} ${source})
  endif()
endforeach()

find_file(TYPEFACE Dosis-ExtraBold.otf PATHS /usr/share/fonts/opentype/dosis REQUIRED)
bake_rule(font _text.font ${TYPEFACE})

# Deleting a source changes the glob, which brings the build back here.
file(GLOB stale_files ${content_dir}/*)
list(REMOVE_ITEM stale_files ${content_files})
if(stale_files)
  file(REMOVE_RECURSE ${stale_files})
endif()

add_custom_target(content ALL DEPENDS ${content_files})
install(FILES ${content_files} DESTINATION share/pelquin/content)
