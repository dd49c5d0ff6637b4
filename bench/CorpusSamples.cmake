# Writes the sample objects into a fresh folder and runs corpus_bench on it;
# passes when its last line reports no failure.
#   cmake -DSAMPLE_FILES=... -DCORPUS_BENCH=... -DDIR=... -P CorpusSamples.cmake
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${SAMPLE_FILES}" "${DIR}/in" RESULT_VARIABLE written OUTPUT_QUIET)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "brindle_sample_files failed: ${written}")
endif()
execute_process(COMMAND "${CORPUS_BENCH}" "${DIR}/in" --out "${DIR}/out"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
string(STRIP "${output}" output)
string(REGEX MATCH "[^\n]*$" last "${output}")
if(NOT last MATCHES "^[0-9]+ passed, 0 failed$" OR NOT result EQUAL 0)
  message(FATAL_ERROR "corpus_bench: ${last} (exit ${result})")
endif()

# Every other line is in one of the tool's three forms, and the samples give
# both opened and refused files.
string(REGEX REPLACE "\n[^\n]*$" "" lines "${output}")
string(REPLACE ";" "," lines "${lines}")
string(REPLACE "\n" ";" lines "${lines}")
set(ok 0)
set(refused 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^[^:]+: ok type=[0-9]+ subtype=[0-9]+ images=[0-9]+ open_ms=[0-9]+\\.[0-9][0-9] save_ms=[0-9]+\\.[0-9][0-9] stable=(yes|no)$")
    math(EXPR ok "${ok} + 1")
  elseif(line MATCHES "^[^:]+: refused [^ ].*$")
    math(EXPR refused "${refused} + 1")
  else()
    message(FATAL_ERROR "corpus_bench wrote a line of no known form: ${line}")
  endif()
endforeach()
if(ok EQUAL 0 OR refused EQUAL 0)
  message(FATAL_ERROR "corpus_bench: ${ok} opened and ${refused} refused samples")
endif()

# The samples the save refuses fail with their error, never as a save that
# seems to work.
execute_process(COMMAND "${CORPUS_BENCH}" "${DIR}/in/save-refused"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(output MATCHES ": ok " OR NOT output MATCHES ": error " OR result EQUAL 0)
  message(FATAL_ERROR "corpus_bench saved a sample the save should refuse")
endif()
