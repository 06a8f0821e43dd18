# Build conventions shared by every folder: libraries, test discovery, benchmarks.

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# torq_library(<name> SOURCES ... [PUBLIC libs...] [PRIVATE libs...] [QT_PCH])
# A static library whose headers are included from the repository root
# ("platform/db/cursor.h"). QT_PCH precompiles the common Qt headers.
function(torq_library name)
  cmake_parse_arguments(A "QT_PCH" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC} PRIVATE ${A_PRIVATE})
  if(A_QT_PCH)
    target_precompile_headers(${name} REUSE_FROM torq_qt_pch)
  endif()
endfunction()

# The test programs that never open a database: they run once.
set(TORQ_NO_DATABASE_TESTS torq_value torq_expr torq_mail torq_text)

# torq_tests(<library> [extra libs...])
# Every tests/*_test.cpp of the calling folder becomes one test program whose
# cases CTest runs one by one; tests/*_slow_test.cpp go to a second program
# labelled "slow". Tests run headless.
function(torq_tests lib)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/*.cpp)
  set(fast "")
  set(slow "")
  foreach(f IN LISTS all)
    if(f MATCHES "_slow_test\\.cpp$")
      list(APPEND slow ${f})
    else()
      list(APPEND fast ${f})
    endif()
  endforeach()
  foreach(kind fast slow)
    if(NOT ${kind})
      continue()
    endif()
    if(kind STREQUAL "fast")
      set(exe ${lib}_tests)
    else()
      set(exe ${lib}_slow_tests)
    endif()
    add_executable(${exe} ${${kind}} ${helpers})
    target_link_libraries(${exe} PRIVATE ${lib} ${ARGN} torq_test_main)
    target_precompile_headers(${exe} REUSE_FROM torq_test_pch)
    # One label per program: the library's name, or "slow". Discovered
    # tests take their properties as one flat list, so a value holding a
    # list (two labels, two environment entries) would be split apart; the
    # test main sets QT_QPA_PLATFORM itself when the environment does not.
    set(label ${lib})
    if(kind STREQUAL "slow")
      set(label slow)
    endif()
    gtest_discover_tests(${exe}
      NO_PRETTY_VALUES
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${label} TIMEOUT 900)
    # Programs whose tests reach the table engine run a second time on the
    # database server ("pg." names, label "postgres", or "slow" for the slow
    # ones); the run's server is named by TORQ_TEST_PG (see torq.sh).
    if(NOT lib IN_LIST TORQ_NO_DATABASE_TESTS)
      set(pglabel postgres)
      if(kind STREQUAL "slow")
        set(pglabel slow)
      endif()
      gtest_discover_tests(${exe}
        TEST_PREFIX "pg."
        NO_PRETTY_VALUES
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "TORQ_TEST_BACKEND=postgres" LABELS ${pglabel} TIMEOUT 900)
    endif()
  endforeach()
endfunction()

# torq_benchmark(<name> SOURCES ... LIBS ... [SMALL args...]): a program that
# prints its figures as "key: value" lines. Built with everything else, run
# at full size by "./torq.sh bench". The test run starts it too, at its small
# size (TORQ_BENCH_SMALL=1, and the SMALL arguments), as the test
# "bench.<name>" labelled "bench": a benchmark that no longer runs fails the
# run. A sanitizer build has no benchmarks: its timings would mean nothing.
function(torq_benchmark name)
  if(TORQ_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;SMALL" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} PostgreSQL::PostgreSQL)
  set_property(GLOBAL APPEND PROPERTY TORQ_BENCHMARKS ${name})
  add_test(NAME bench.${name} COMMAND ${name} ${A_SMALL}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(bench.${name} PROPERTIES
    LABELS bench TIMEOUT 300
    ENVIRONMENT "TORQ_BENCH_SMALL=1;QT_QPA_PLATFORM=offscreen")
endfunction()
