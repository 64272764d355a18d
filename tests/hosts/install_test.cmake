# Installs BUILD into WORK, builds the example host against that copy with CMake and with pkg-config, and runs it.

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_output expected)
  run(${ARGN})
  if(NOT output MATCHES "${expected}")
    message(FATAL_ERROR "${ARGN} said: ${output}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(prefix ${WORK}/prefix)
set(first_page "^page 1: 5100 x 6600 pixels of 24 bits, [1-9][0-9]* rows with marks\n")
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

run(${CMAKE_COMMAND} -S ${EXAMPLES}/c_host -B example -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build example)
expect_output(${first_page} example/page_sizes ${EXAMPLES}/showcase.pcl .)

set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run(pkg-config --cflags --libs kvx)
separate_arguments(flags UNIX_COMMAND "${output}")
run(cc -std=c11 -Wall -Wextra -Werror -include kvx/vgx.h ${EXAMPLES}/c_host/page_sizes.c ${flags}
    -Wl,-rpath,${prefix}/${LIBDIR} -o page_sizes)
expect_output(${first_page} ./page_sizes ${EXAMPLES}/showcase.pcl .)

expect_output("prefix/share/kvx/fonts" ${prefix}/bin/kvx-print --help)
expect_output("TrueType" ${prefix}/bin/kvx-font --help)

file(REMOVE_RECURSE ${WORK})
