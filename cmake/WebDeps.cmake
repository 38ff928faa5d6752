# What the browser build takes in place of the system's libraries: SQLite from its amalgamation
# (put into BULLRIDE_WEB_CACHE at set-up by scripts/web.sh, from the npm registry), built for
# one thread, and glm's headers alone. Every C++ file of the game may throw and catch.
set(BULLRIDE_WEB_CACHE "${CMAKE_SOURCE_DIR}/build-web/cache" CACHE PATH
    "where scripts/web.sh unpacked the SQLite amalgamation")
set(BULLRIDE_SQLITE_DIR "${BULLRIDE_WEB_CACHE}/package/deps/sqlite3")
if(NOT EXISTS "${BULLRIDE_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "no SQLite amalgamation in ${BULLRIDE_SQLITE_DIR}: run ./scripts/web.sh build")
endif()
enable_language(C)
add_library(bullride_sqlite3 STATIC "${BULLRIDE_SQLITE_DIR}/sqlite3.c")
target_compile_definitions(bullride_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                                    SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(bullride_sqlite3 PRIVATE -O2 -w)
target_include_directories(bullride_sqlite3 SYSTEM INTERFACE "${BULLRIDE_SQLITE_DIR}")
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SQLITE3 PROPERTIES INTERFACE_LINK_LIBRARIES bullride_sqlite3)

# glm alone, not the rest of the system's headers, which are not the browser's.
set(glm_include "${CMAKE_BINARY_DIR}/glm-include")
file(MAKE_DIRECTORY "${glm_include}")
if(NOT EXISTS "${glm_include}/glm")
  file(CREATE_LINK /usr/include/glm "${glm_include}/glm" SYMBOLIC)
endif()
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${glm_include}"
                                          INTERFACE_INCLUDE_DIRECTORIES "${glm_include}")

add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fexceptions>)
add_link_options(-fexceptions)
