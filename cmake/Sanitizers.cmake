# The sanitizer build's programs carry the leak suppressions of tests/lsan_suppressions.txt (memory the
# system's libraries keep for the life of the process), so that a normal exit of any of them (a test program,
# the program itself started by hand) returns 0 without LSAN_OPTIONS. The list is compiled into each
# executable as the runtime's __lsan_default_suppressions().
set(qv2_lsan_list ${PROJECT_SOURCE_DIR}/tests/lsan_suppressions.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qv2_lsan_list})
file(STRINGS ${qv2_lsan_list} qv2_lsan_lines REGEX "^[a-z_]+:")
set(qv2_lsan_text "")
foreach(line ${qv2_lsan_lines})
  string(REPLACE "\\" "\\\\" line "${line}")
  string(REPLACE "\"" "\\\"" line "${line}")
  string(APPEND qv2_lsan_text "    \"${line}\\n\"\n")
endforeach()
set(qv2_lsan_source ${CMAKE_BINARY_DIR}/lsan_default_suppressions.cpp)
file(CONFIGURE OUTPUT ${qv2_lsan_source} CONTENT "\
// Made by cmake/Sanitizers.cmake from tests/lsan_suppressions.txt: do not edit.
extern \"C\" __attribute__((used, visibility(\"default\"))) const char* __lsan_default_suppressions() {
    return
@qv2_lsan_text@        \"\";
}
" @ONLY)
add_library(qv2_lsan_defaults OBJECT ${qv2_lsan_source})
link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:qv2_lsan_defaults>")
