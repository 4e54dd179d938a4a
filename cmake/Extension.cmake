# Extension libraries: MODULE libraries named "<name>.qvx" that see only include/ (the SDK) and link no
# project library; they reach the program through its exports. Only their entry points are exported.
#   qv2_extension(<name> OUTPUT_DIR <folder> SOURCES <files...>)
function(qv2_extension name)
  cmake_parse_arguments(E "" "OUTPUT_DIR" "SOURCES" ${ARGN})
  add_library(${name} MODULE ${E_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".qvx"
    C_STANDARD 11 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${E_OUTPUT_DIR})
  set_property(TARGET ${name} PROPERTY INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/include)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
