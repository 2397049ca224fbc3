# Runs a JVM host test (MAIN, by default test.JvmHostTest) with -Xcheck:jni and fails it when the
# JVM ran into any JNI misuse, or printed REFUSE when that is given:
# the checks print WARNING lines rather than stopping the program, so the output is searched.
# The whole output goes to LOG; the console gets it without the game's own log lines (thousands of
# them in the long runs), which the test reads itself where it needs them.
if(NOT DEFINED MAIN)
    set(MAIN test.JvmHostTest)
endif()
# PRELOAD, when set, is the AddressSanitizer runtime of a sanitized build: it is preloaded into the
# JVM (and the JVMs the test starts), which then runs with the sanitizer's SIGSEGV handler left out
# (the JVM raises and handles that signal itself) and without the leak check at exit (its tracer
# cannot stop a JVM's threads); the leak checks are the other tests' work.
set(environment "")
if(PRELOAD)
    set(environment ${CMAKE_COMMAND} -E env LD_PRELOAD=${PRELOAD}
        ASAN_OPTIONS=handle_segv=0:detect_leaks=0:halt_on_error=1)
endif()
execute_process(
    COMMAND ${environment} ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_DIR} -Dletterhunt.assets=${ASSETS}
        -Dletterhunt.archive=${ASSETS}.zip "-Dletterhunt.adUnit=${AD_UNIT}" -cp ${CLASSES} ${MAIN}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out
    RESULT_VARIABLE status)
file(WRITE ${LOG} "${out}")
string(REGEX REPLACE "\nletterhunt: [^\n]*" "" shown "\n${out}")
message("${shown}\n(the whole output: ${LOG})")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the JVM host test exited with ${status}")
endif()
if(DEFINED REFUSE AND out MATCHES "${REFUSE}")
    message(FATAL_ERROR "the output holds \"${REFUSE}\"")
endif()
if(out MATCHES "WARNING")
    message(FATAL_ERROR "-Xcheck:jni printed a WARNING line")
endif()
if(NOT out MATCHES "\n[0-9]+ passed, 0 failed")
    message(FATAL_ERROR "the JVM host test printed no \"N passed, 0 failed\" summary")
endif()
