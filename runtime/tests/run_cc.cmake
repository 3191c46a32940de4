# Compiles SRC with the compiler CC the way a user compiles translated code,
# with warnings as errors, runs the program and compares its output with
# SRC.out (its standard error must stay empty).  MODE says how it links:
#   sanitize   the library sources compiled in, under ASan and UBSan;
#   buildtree  -I<RT>/include and the built archive LIB;
#   install    installs the runtime component of BUILD under OUT/prefix and
#              uses the flags pkg-config gives for xlt;
#   cxx        SRC is C++ (the header must compile as C++), linked with LIB.
set(strict -Wall -Wextra -pedantic -Werror)
file(MAKE_DIRECTORY ${OUT})
set(exe ${OUT}/prog)
file(GLOB rt_sources ${RT}/src/*.c)

if(MODE STREQUAL "sanitize")
  set(cmd ${CC} -std=c99 ${strict} -g -fsanitize=address,undefined
      -fno-sanitize-recover=all -I${RT}/include ${SRC} ${rt_sources} -o ${exe} -lm)
elseif(MODE STREQUAL "buildtree")
  set(cmd ${CC} ${strict} -I${RT}/include ${SRC} ${LIB} -o ${exe})
elseif(MODE STREQUAL "cxx")
  set(cmd ${CC} ${strict} -I${RT}/include ${SRC} ${LIB} -o ${exe})
elseif(MODE STREQUAL "install")
  find_program(PKG_CONFIG pkg-config)
  if(NOT PKG_CONFIG)
    message("SKIPPED: no pkg-config")
    return()
  endif()
  set(prefix ${OUT}/prefix)
  file(REMOVE_RECURSE ${prefix})
  execute_process(COMMAND ${CMAKE} --install ${BUILD} --component xlt_runtime --prefix ${prefix}
    RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install into ${prefix} failed")
  endif()
  set(cmd ${CMAKE} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig
      sh -c "${CC} ${SRC} -o ${exe} $(pkg-config --cflags --libs xlt)")
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()

execute_process(COMMAND ${cmd} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  string(REPLACE ";" " " shown "${cmd}")
  message(FATAL_ERROR "compile failed: ${shown}\n${out}${err}")
endif()

execute_process(COMMAND ${exe} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
  WORKING_DIRECTORY ${OUT})
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "${exe}: exit status ${rc}\n${err}")
endif()
get_filename_component(dir ${SRC} DIRECTORY)
get_filename_component(base ${SRC} NAME_WE)
file(READ ${dir}/${base}.out expected)
if(NOT out STREQUAL expected)
  file(WRITE ${OUT}/actual.out "${out}")
  message(FATAL_ERROR "output differs from ${dir}/${base}.out; got ${OUT}/actual.out:\n${out}")
endif()
