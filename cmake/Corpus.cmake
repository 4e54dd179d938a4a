# The module corpus that tests, fuzz runs and benchmarks read: real modules kept outside the project, in
# ../shared/corpus beside the checkout (for a git worktree, beside its main checkout). Without it those tests
# are skipped and say so. -DQV2_CORPUS_DIR=<folder> names another place.
if(NOT DEFINED QV2_CORPUS_DIR)
  set(qv2_corpus ${PROJECT_SOURCE_DIR}/../shared/corpus)
  if(NOT IS_DIRECTORY ${qv2_corpus})
    execute_process(COMMAND git rev-parse --path-format=absolute --git-common-dir
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE qv2_git_common
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE qv2_git_status)
    if(qv2_git_status EQUAL 0 AND IS_DIRECTORY ${qv2_git_common}/../../shared/corpus)
      get_filename_component(qv2_corpus ${qv2_git_common}/../../shared/corpus ABSOLUTE)
    endif()
  endif()
  get_filename_component(qv2_corpus ${qv2_corpus} ABSOLUTE)
  set(QV2_CORPUS_DIR ${qv2_corpus} CACHE PATH "The module corpus (real modules) the tests and benchmarks read")
endif()
if(NOT IS_DIRECTORY ${QV2_CORPUS_DIR})
  message(STATUS "No module corpus at ${QV2_CORPUS_DIR}: the tests that read it will be skipped")
endif()
