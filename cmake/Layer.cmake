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

# A test program from the given sources, each test case run as its own process by ctest, and the whole
# program once more in one process.
function(qv2_test_program name)
  # OWN_MAIN: the sources bring their own main() (a window test program creates its QApplication there).
  # TIMEOUT: seconds per test case (120 unless given).
  cmake_parse_arguments(T "OWN_MAIN" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    QV2_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QV2_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
  qv2_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${T_TIMEOUT})
  # And the whole program once in one process, in a shuffled but fixed order: state that a test leaves
  # behind for the next fails here, where one process per case would hide it.
  add_test(NAME ${name}.WholeProgramShuffled COMMAND ${name} --gtest_shuffle --gtest_random_seed=7)
  set_tests_properties(${name}.WholeProgramShuffled PROPERTIES TIMEOUT 300)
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
