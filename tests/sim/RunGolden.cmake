# Runs one golden script: cmake -DSIM=... -DCASE=dir/NAME -DSCRATCH=dir -P RunGolden.cmake
#
# With ZUNEKO_UPDATE_GOLDEN=1 in the environment it takes what the driver did
# as the expected: it rewrites NAME.out, and NAME.err, NAME.exit and the files
# of NAME.after/ where the case has them (NAME.exit also where the status is
# no longer 0), says which it rewrote and passes. Review them with git diff.
set(update "$ENV{ZUNEKO_UPDATE_GOLDEN}")
foreach(var SIM CASE SCRATCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunGolden.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/run")
if(IS_DIRECTORY "${CASE}.before")
  file(COPY "${CASE}.before/" DESTINATION "${SCRATCH}/run")
endif()

execute_process(COMMAND "${SIM}" "${CASE}.sim"
                WORKING_DIRECTORY "${SCRATCH}/run"
                OUTPUT_FILE "${SCRATCH}/stdout"
                ERROR_FILE "${SCRATCH}/stderr"
                RESULT_VARIABLE status)

# The differences, as diff shows them: printed as they are (a FATAL_ERROR
# message would rewrap them into paragraphs).
set(failures "")
set(rewritten "")
macro(compare expected actual what)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${expected}" "${actual}" RESULT_VARIABLE differs)
  if(differs AND update)
    file(COPY_FILE "${actual}" "${expected}")
    list(APPEND rewritten "${expected}")
  elseif(differs)
    string(APPEND failures "${what} differs from ${expected}:\n")
    execute_process(COMMAND diff -u "${expected}" "${actual}" OUTPUT_VARIABLE shown ERROR_QUIET)
    string(APPEND failures "${shown}\n")
  endif()
endmacro()

set(expected_status 0)
if(EXISTS "${CASE}.exit")
  file(STRINGS "${CASE}.exit" expected_status LIMIT_COUNT 1)
endif()
if(NOT "${status}" STREQUAL "${expected_status}" AND update AND "${status}" MATCHES "^[0-9]+$")
  if("${status}" STREQUAL "0")
    file(REMOVE "${CASE}.exit")
  else()
    file(WRITE "${CASE}.exit" "${status}\n")
  endif()
  list(APPEND rewritten "${CASE}.exit")
elseif(NOT "${status}" STREQUAL "${expected_status}")
  file(READ "${SCRATCH}/stderr" err)
  string(APPEND failures "exit status ${status}, expected ${expected_status}\nstderr:\n${err}\n")
endif()
compare("${CASE}.out" "${SCRATCH}/stdout" "standard output")
if(EXISTS "${CASE}.err")
  compare("${CASE}.err" "${SCRATCH}/stderr" "standard error")
endif()
if(IS_DIRECTORY "${CASE}.after")
  file(GLOB_RECURSE after_files RELATIVE "${CASE}.after" "${CASE}.after/*")
  foreach(f IN LISTS after_files)
    if(NOT EXISTS "${SCRATCH}/run/${f}")
      string(APPEND failures "file ${f} was not written\n")
    else()
      compare("${CASE}.after/${f}" "${SCRATCH}/run/${f}" "file ${f}")
    endif()
  endforeach()
endif()

foreach(f IN LISTS rewritten)
  message(NOTICE "rewrote ${f}")
endforeach()
if(failures)
  cmake_path(GET CASE FILENAME name)
  cmake_path(GET CASE PARENT_PATH folder)
  cmake_path(GET folder FILENAME folder)
  message(NOTICE "${failures}If the new output is right, take it as the expected (in the build folder):\n"
                 "  ZUNEKO_UPDATE_GOLDEN=1 ctest -R sim.${folder}/${name}\n")
  message(FATAL_ERROR "sim.${folder}/${name}: the driver did not do what the case's files expect (above)")
endif()
