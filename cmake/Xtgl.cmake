# Helpers shared by the libraries and the tests.
include(GoogleTest)

# xtgl_test(NAME SOURCES... LIBS lib...) : one GoogleTest program, each test a CTest case.
# Every program gets tests/private_tmpdir.cpp: its own temporary folder per process.
# Each test is labelled with its library, the folder under tests/ (ctest -L docshare), or
# "libraries" when it lies at the top of tests/.
function(xtgl_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "/.*" "" library "${rel}")
  if(library STREQUAL "")
    set(library libraries)  # a test at the top of tests/, of every library at once
  endif()
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS}
                 ${PROJECT_SOURCE_DIR}/tests/private_tmpdir.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} xtgl_test_server GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${library}"
                                  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
endfunction()

# xtgl_embed(TARGET VAR FILES...) : compiles the files' contents into TARGET as a table
# { name, text } reachable through the function `VAR()` (declared by the caller).
function(xtgl_embed target var)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${var}_embedded.cpp")
  set(deps)
  foreach(f ${ARGN})
    list(APPEND deps "${f}")
  endforeach()
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DVAR=${var} "-DFILES=${ARGN}"
            -P ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
    DEPENDS ${deps} ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()

# xtgl_table_names(TARGET VAR FILES...) : compiles into TARGET the function `VAR()` (declared
# by the caller) answering the names of the tables the SQL FILES create.
function(xtgl_table_names target var)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${var}_tables.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DVAR=${var} "-DFILES=${ARGN}"
            -P ${PROJECT_SOURCE_DIR}/cmake/TableNames.cmake
    DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/TableNames.cmake
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
