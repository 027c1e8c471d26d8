# cmake -DBUILD=dir -DSOURCE=dir -DWORK=dir -DGENERATOR=name [-DFLAGS=...] -P RunConsumer.cmake
# Installs the framework from BUILD into WORK/prefix, builds the consumer project in SOURCE
# against that prefix alone and runs it; fails on any step or on an unexpected output.
file(REMOVE_RECURSE "${WORK}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}/prefix")
foreach(header common/Global.h db/access/FIBDatabase.h ui/messages/qt/KomQtPresenter.h)
  if(NOT EXISTS "${WORK}/prefix/include/orvana/${header}")
    message(FATAL_ERROR "header ${header} not installed")
  endif()
endforeach()
run(${CMAKE_COMMAND} -S "${SOURCE}" -B "${WORK}/build" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${WORK}/prefix" "-DCMAKE_CXX_FLAGS=${FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build "${WORK}/build")
run("${WORK}/build/consumer")
string(STRIP "${out}" out)
if(NOT out STREQUAL "3 Tak 3.0.11 qt")
  message(FATAL_ERROR "unexpected output of the consumer: '${out}'")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "consumer: ${out}")
