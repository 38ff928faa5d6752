# Fuzz targets: each tests/fuzz/Fuzz<Name>.cpp defines LLVMFuzzerTestOneInput.
#
# In every build each target is also linked with a small driver that replays its corpus
# (tests/fuzz/corpus/<name>/) once, as the test fuzz_corpus.<name>: every input that ever broke
# a target stays a regression test, whatever the compiler.
#
# With BULLRIDE_FUZZ the build holds only the fuzz targets, instrumented for clang's libFuzzer
# and the address and undefined-behaviour sanitizers; scripts/fuzz.sh runs them. A compiler
# without libFuzzer skips them with a message.

if(BULLRIDE_FUZZ)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
  set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer")
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
  ]] BULLRIDE_HAS_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(BULLRIDE_HAS_LIBFUZZER)
    set(BULLRIDE_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                 -fno-omit-frame-pointer)
    add_compile_options(-fsanitize=fuzzer-no-link ${BULLRIDE_FUZZ_SANITIZERS})
    add_link_options(${BULLRIDE_FUZZ_SANITIZERS})
  else()
    message(WARNING "fuzz targets skipped: ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} "
                    "has no libFuzzer (build with clang++ for them)")
  endif()
endif()

function(add_fuzz_targets)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/Fuzz*.cpp)
  set(all "")
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    string(REGEX REPLACE "^Fuzz" "" name ${name})
    string(TOLOWER ${name} name)
    set(corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    if(BULLRIDE_FUZZ)
      if(BULLRIDE_HAS_LIBFUZZER)
        add_executable(fuzz_${name} ${source})
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(fuzz_${name} PRIVATE bullride_headless)
        target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz)
        list(APPEND all fuzz_${name})
      endif()
    else()
      add_executable(fuzz_replay_${name} ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
      target_link_libraries(fuzz_replay_${name} PRIVATE bullride_headless)
      target_include_directories(fuzz_replay_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz)
      add_test(NAME fuzz_corpus.${name} COMMAND fuzz_replay_${name} ${corpus})
    endif()
  endforeach()
  if(all)
    add_custom_target(fuzz_targets DEPENDS ${all})
  endif()
endfunction()
