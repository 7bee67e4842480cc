# Runs GENERATOR on the folder DISC, unless STAMP shows that the very same program has already done so.

file(SHA256 ${GENERATOR} digest)
if(EXISTS ${STAMP} AND EXISTS ${DISC})
    file(READ ${STAMP} last_digest)
endif()
if(NOT digest STREQUAL "${last_digest}")
    file(REMOVE ${STAMP})
    file(MAKE_DIRECTORY ${DISC})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${GENERATOR} ${DISC}
        COMMAND_ERROR_IS_FATAL ANY)
endif()
file(WRITE ${STAMP} ${digest})
