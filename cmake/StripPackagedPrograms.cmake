# Run by CPack once the package's files are staged: strips the programs as Debian's dh_strip
# does, symbols and the compiler's .comment and .note sections with them.
foreach(program ${CPACK_BULLRIDE_PROGRAMS})
  set(file "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${program}")
  if(NOT EXISTS "${file}")
    continue() # a build without the window has no bullride-window
  endif()
  execute_process(COMMAND ${CPACK_BULLRIDE_STRIP} --remove-section=.comment
                          --remove-section=.note "${file}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip ${file}")
  endif()
endforeach()
