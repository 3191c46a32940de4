# Runs PROG with ARGS (comma-separated) and checks its exit status against
# STATUS and, when STDERR is given, its standard error (trailing white
# space stripped) against that regular expression.  With PIPE_FROM_SELF,
# PROG's standard input is the output of "PROG --emit", through a pipe.
string(REPLACE "," ";" args "${ARGS}")
if(PIPE_FROM_SELF)
  execute_process(COMMAND ${PROG} --emit COMMAND ${PROG} ${args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
else()
  execute_process(COMMAND ${PROG} ${args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
string(STRIP "${err}" err)
message("${out}")
if(NOT rc STREQUAL "${STATUS}")
  message(FATAL_ERROR "${PROG} ${args}: exit status ${rc}, expected ${STATUS}\nstderr: ${err}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "${PROG} ${args}: stderr\n  ${err}\ndoes not match\n  ${STDERR}")
endif()
