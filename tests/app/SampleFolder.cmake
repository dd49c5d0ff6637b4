# Writes the sample objects as files into a fresh folder, for the tests
# that take every sample file through the editor.
#   cmake -DSAMPLE_FILES=<brindle_sample_files> -DDIR=<folder> -P SampleFolder.cmake
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${SAMPLE_FILES}" "${DIR}" RESULT_VARIABLE written OUTPUT_QUIET)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "brindle_sample_files failed: ${written}")
endif()
