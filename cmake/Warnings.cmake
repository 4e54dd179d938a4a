# Warnings are errors in our own code; third-party headers come in as SYSTEM.
set(QV2_WARNINGS
  -Wall -Wextra -Wpedantic -Werror
  $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow-uncaptured-local> -Wnon-virtual-dtor -Wold-style-cast -Wcast-qual
  -Wnull-dereference -Wimplicit-fallthrough -Wno-missing-field-initializers)

# GCC 12's flow warnings at -O2 and above fire inside its own library headers once they are inlined into our
# code (std::string concatenation as overlapping copies, stream buffers as null): known false positives of that
# release. In optimised builds those headers are read first, with the warnings off (gcc12_library_headers.h),
# so that what remains is ours: still warnings, not errors, so that `make run` builds; CI fails on any.
# The sanitizer build keeps them as errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND QV2_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-error=restrict -Wno-error=null-dereference
       -Wno-error=stringop-overflow -Wno-error=array-bounds -Wno-error=maybe-uninitialized>
       $<$<AND:$<NOT:$<CONFIG:Debug>>,$<COMPILE_LANGUAGE:CXX>>:-include ${CMAKE_CURRENT_LIST_DIR}/gcc12_library_headers.h>)
endif()

function(qv2_warnings target)
  target_compile_options(${target} PRIVATE ${QV2_WARNINGS})
endfunction()
