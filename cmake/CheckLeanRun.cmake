# A headless run and the balance tool must not load the window's libraries.
#   RUNNER  the bullride executable
#   SCRIPT  a scenario script to run headless
foreach(run "--headless;--script;${SCRIPT}" "--balance;--rides;1")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=libs ${RUNNER} ${run}
                  OUTPUT_QUIET ERROR_VARIABLE loaded RESULT_VARIABLE code TIMEOUT 300)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "bullride ${run} exited with ${code}\n${loaded}")
  endif()
  # The loader's own list: without it this check would see nothing at all.
  if(NOT loaded MATCHES "libsqlite3")
    message(FATAL_ERROR "the loader listed no libraries for bullride ${run}:\n${loaded}")
  endif()
  foreach(window SDL2 libGL libEGL libpng libfreetype libasound libX11)
    if(loaded MATCHES "file=[^ ]*${window}")
      message(FATAL_ERROR "bullride ${run} loads ${window}, a library of the window")
    endif()
  endforeach()
endforeach()
