# The hardening Debian builds its own packages with (dpkg-buildflags with hardening=+all on
# Debian 12), for every program and test of a plain build, so the tests run what is shipped:
# position-independent executables, a stack protector, checked string and memory calls
# (fortify, which needs the optimiser), format strings checked, and the relocations resolved
# at start and then made read-only (relro, bindnow).
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
