# A layer is a static library built from every source below its folder.
# Sources are globbed so that parallel work on one layer never edits a shared list.
function(qv2_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(NOT srcs)
    # A layer without sources yet still carries its include paths and dependencies.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${L_DEPS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  qv2_warnings(${name})
endfunction()

# A test program from the given sources. ctest knows it two ways:
# - each test case as its own entry (labelled "single"), to run one case: `ctest -R <case name>`;
# - the whole program in shards of at most QV2_CASES_PER_SHARD cases, each shard one process running its cases
#   in a shuffled but fixed order, so that state a test leaves behind for the next fails there. `make test`
#   and CI run the shards (`-LE single`): every case once, a process per shard rather than per case.
# Test programs are not position-independent: a sanitizer program spends half of its start-up applying the
# relocations of a position-independent one, and ctest starts a test program hundreds of times.
include(CheckPIESupported)
check_pie_supported()
set(QV2_CASES_PER_SHARD 100 CACHE STRING "Test cases per shard process of a test program")
function(qv2_test_program name)
  # OWN_MAIN: the sources bring their own main() (a window test program creates its QApplication there).
  # TIMEOUT: seconds per test case (120 unless given).
  cmake_parse_arguments(T "OWN_MAIN" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    QV2_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QV2_CORPUS_DIR="${QV2_CORPUS_DIR}")
  qv2_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS single)
  # The shards, made when ctest reads the tests: the discovery above has listed the cases in ${name}_TESTS.
  set(shards ${CMAKE_CURRENT_BINARY_DIR}/${name}_shards.cmake)
  file(GENERATE OUTPUT ${shards} CONTENT "\
list(LENGTH ${name}_TESTS cases)
math(EXPR shards \"(\${cases} + ${QV2_CASES_PER_SHARD} - 1) / ${QV2_CASES_PER_SHARD}\")
if(shards LESS 1)
  set(shards 1)
endif()
foreach(shard RANGE 1 \${shards})
  math(EXPR index \"\${shard} - 1\")
  add_test(${name}.Shuffled\${shard} [==[$<TARGET_FILE:${name}>]==] --gtest_shuffle --gtest_random_seed=7)
  set_tests_properties(${name}.Shuffled\${shard} PROPERTIES TIMEOUT 600
    ENVIRONMENT \"GTEST_TOTAL_SHARDS=\${shards};GTEST_SHARD_INDEX=\${index}\")
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${shards})
endfunction()

# A test program per folder of tests/: every source below the folder.
function(qv2_test_folder name)
  cmake_parse_arguments(T "OWN_MAIN" "TIMEOUT" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(own_main "")
  if(T_OWN_MAIN)
    set(own_main OWN_MAIN)
  endif()
  set(timeout "")
  if(T_TIMEOUT)
    set(timeout TIMEOUT ${T_TIMEOUT})
  endif()
  qv2_test_program(${name} ${own_main} ${timeout} SOURCES ${srcs} DEPS ${T_DEPS})
endfunction()
