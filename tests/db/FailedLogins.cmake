# Firebird slows failed logins down (see ServerLogins.h): tests that fail logins on purpose must
# not run side by side, whatever test program they live in. They all hold the CTest resource lock
# kv_failed_logins (a plain add_test names it in its RESOURCE_LOCK property).
#
#   kv_lock_failed_logins(TARGET SUITE...)   every discovered test of TARGET in the suites SUITE...
include_guard(GLOBAL)

function(kv_lock_failed_logins target)
  list(JOIN ARGN "|" suites)
  # The tests are known only when CTest reads the discovered list (<target>_TESTS), so the
  # property is set by a script CTest includes after that list.
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_failed_logins.cmake")
  file(WRITE "${script}"
    "set(kv_locked \${${target}_TESTS})\n"
    "list(FILTER kv_locked INCLUDE REGEX \"^(${suites})\\\\.\")\n"
    "if(kv_locked)\n"
    "  set_tests_properties(\${kv_locked} PROPERTIES RESOURCE_LOCK kv_failed_logins)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
