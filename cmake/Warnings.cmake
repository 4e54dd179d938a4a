# Warnings are errors in our own code; third-party headers come in as SYSTEM.
set(QV2_WARNINGS
  -Wall -Wextra -Wpedantic -Werror
  $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow-uncaptured-local> -Wnon-virtual-dtor -Wold-style-cast -Wcast-qual
  -Wnull-dereference -Wimplicit-fallthrough -Wno-missing-field-initializers)

function(qv2_warnings target)
  target_compile_options(${target} PRIVATE ${QV2_WARNINGS})
endfunction()
